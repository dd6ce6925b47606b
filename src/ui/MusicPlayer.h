#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

#include "engine/FrameClock.h"
#include "ui/AudioSfx.h"

namespace dana::ui {

// A scene's music: when the scene starts, AudioManager::SetMusic(music). A scene without a
// MusicPlayer is silent (the music stops at every scene change).
//
//   MusicPlayer { clip: "sounds/menuMusic.ogg"; volume: 0.8 }
//
// It starts on the frame after it was created, so that the scene change (which stops the
// music) comes first however the scene loader orders the two within that frame.
class MusicPlayer : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString clip READ clip WRITE setClip NOTIFY musicChanged)
  Q_PROPERTY(float volume READ volume WRITE setVolume NOTIFY musicChanged)

 public:
  explicit MusicPlayer(QObject* parent = nullptr);
  ~MusicPlayer() override;

  SFX music;

  QString clip() const { return music.Clip; }
  void setClip(const QString& clip);
  float volume() const { return music.Volume; }
  void setVolume(float volume);

  void classBegin() override {}
  void componentComplete() override { StartOnNextFrame(); }

  // Hands the music to the AudioManager now.
  Q_INVOKABLE void Start();
  // Start() on the next frame of the main clock.
  void StartOnNextFrame();

 signals:
  void musicChanged();

 private:
  QPointer<engine::FrameClock> clock_;
  engine::FrameClock::CallbackId pending_ = 0;
};

}  // namespace dana::ui
