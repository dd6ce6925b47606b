#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "ui/AudioBackend.h"

class QSoundEffect;

namespace dana::ui {

// Qt Multimedia playback: WAV clips on QSoundEffect (decoded once, started without delay,
// a few idle players kept per clip for reuse), every other format (Ogg Vorbis music and long
// effects) on QMediaPlayer with a QAudioOutput. Problems are logged once each: a missing clip
// file once per clip, a playback failure once per backend.
class QtAudioBackend : public IAudioBackend {
 public:
  QtAudioBackend();
  ~QtAudioBackend() override;

  std::unique_ptr<IAudioVoice> CreateVoice(const QString& clip, bool loop,
                                           std::function<void()> onFinished) override;
  void Preload(const QString& clip) override;
  bool IsAvailable() const override { return true; }

  // Shared with the voices, which may outlive a call but never the backend's owner.
  struct State {
    QHash<QString, std::vector<QSoundEffect*>> idleEffects;
    QSet<QString> warnedClips;
    // Clips that could not be decoded. Qt keeps the failed sample in its cache, and a new
    // QSoundEffect of the same source then stays "loading" for ever, so they are refused.
    QSet<QString> failedClips;
    bool warnedPlayback = false;
    void WarnPlayback(const QString& clip, const QString& why);
    ~State();
  };

 private:
  bool CheckClip(const QString& clip);
  QSoundEffect* TakeEffect(const QString& clip);

  std::shared_ptr<State> state_;
};

}  // namespace dana::ui
