#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace dana::ui {

// One sound player of the backend: a clip that plays once or loops.
class IAudioVoice {
 public:
  virtual ~IAudioVoice() = default;
  // The final output level, 0..1 (channel, clip level and overall volume already applied).
  virtual void SetVolume(float level) = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

// Where sounds are played. AudioManager keeps every level and rule; a backend only turns
// "this clip at this level" into sound, so tests use a silent recording one.
class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  // A player for `clip` (a resolved path, see ResolveClip), or nullptr when nothing can be
  // played (no device, a missing file). `onFinished` runs on the main thread after a
  // non-looping voice ended by itself, never from inside CreateVoice or Play, and never
  // after the voice was destroyed.
  virtual std::unique_ptr<IAudioVoice> CreateVoice(const QString& clip, bool loop,
                                                   std::function<void()> onFinished) = 0;
  // Loads a clip ahead of its first use so it starts without delay (optional).
  virtual void Preload(const QString& clip) { (void)clip; }
  // False for the silent backend of a machine without an audio output.
  virtual bool IsAvailable() const = 0;
};

// Plays nothing; what a machine without an audio output gets.
class SilentAudioBackend : public IAudioBackend {
 public:
  std::unique_ptr<IAudioVoice> CreateVoice(const QString&, bool, std::function<void()>) override {
    return nullptr;
  }
  bool IsAvailable() const override { return false; }
};

// Chooses Qt Multimedia's FFmpeg media backend unless QT_MEDIA_BACKEND is set (the
// GStreamer one crashes on creating a media player when its plugins are not installed).
// Takes effect only before the first use of Qt Multimedia in the process, so main() calls it
// before anything else touches audio; CreateDefaultAudioBackend calls it too.
void PrepareAudioBackend();

// True when the system has at least one audio output device.
bool HasAudioOutput();

// The Qt Multimedia backend, or, when `hasOutput` says there is no audio output, the silent
// backend and one warning in the log. Never blocks on a missing sound server.
std::unique_ptr<IAudioBackend> CreateDefaultAudioBackend(
    const std::function<bool()>& hasOutput = HasAudioOutput);

}  // namespace dana::ui
