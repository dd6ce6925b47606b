#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ui/AudioBackend.h"

namespace dana::ui::testing {

// What one voice of the fake backend went through.
struct FakeVoice {
  QString clip;
  bool loop = false;
  float volume = -1;  // last level set
  int plays = 0;
  bool playing = false;
  bool destroyed = false;
  std::function<void()> onFinished;
};

// A silent backend that records every voice, so tests see what would play at which level.
class FakeAudioBackend : public IAudioBackend {
 public:
  std::unique_ptr<IAudioVoice> CreateVoice(const QString& clip, bool loop,
                                           std::function<void()> onFinished) override {
    auto record = std::make_shared<FakeVoice>();
    record->clip = clip;
    record->loop = loop;
    record->onFinished = std::move(onFinished);
    voices.push_back(record);
    return std::make_unique<Voice>(record);
  }
  void Preload(const QString& clip) override { preloaded << clip; }
  bool IsAvailable() const override { return true; }

  // The voices not destroyed yet, optionally only those of `clip`.
  std::vector<std::shared_ptr<FakeVoice>> Live(const QString& clip = {}) const {
    std::vector<std::shared_ptr<FakeVoice>> live;
    for (const auto& v : voices) {
      if (!v->destroyed && (clip.isEmpty() || v->clip == clip)) live.push_back(v);
    }
    return live;
  }
  // The clip reaching its end by itself.
  static void Finish(const std::shared_ptr<FakeVoice>& voice) {
    voice->playing = false;
    if (!voice->destroyed && voice->onFinished) voice->onFinished();
  }

  std::vector<std::shared_ptr<FakeVoice>> voices;  // every voice ever made, in order
  QStringList preloaded;

 private:
  class Voice : public IAudioVoice {
   public:
    explicit Voice(std::shared_ptr<FakeVoice> record) : record_(std::move(record)) {}
    ~Voice() override {
      record_->destroyed = true;
      record_->playing = false;
    }
    void SetVolume(float level) override { record_->volume = level; }
    void Play() override {
      ++record_->plays;
      record_->playing = true;
    }
    void Stop() override { record_->playing = false; }
    bool IsPlaying() const override { return record_->playing; }

   private:
    std::shared_ptr<FakeVoice> record_;
  };
};

}  // namespace dana::ui::testing
