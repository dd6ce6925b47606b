/*
 * Holds a scene's clip and volume and passes them to the AudioManager one frame after loading. The
 * setters change the stored values without calling Start().
 */
#include "ui/MusicPlayer.h"

#include "ui/AudioManager.h"

namespace dana::ui {

MusicPlayer::MusicPlayer(QObject* parent) : QObject(parent) {}

MusicPlayer::~MusicPlayer() {
  if (pending_ && clock_) clock_->RemoveFrameCallback(pending_);
}

void MusicPlayer::setClip(const QString& clip) {
  const QString resolved = ResolveClip(clip);
  // Compared after resolving, so two spellings of the same clip raise no change signal.
  if (resolved == music.Clip) return;
  music.Clip = resolved;
  emit musicChanged();
}

void MusicPlayer::setVolume(float volume) {
  volume = ClampLevel(volume);
  if (volume == music.Volume) return;
  music.Volume = volume;
  emit musicChanged();
}

void MusicPlayer::Start() {
  if (auto* audio = AudioManager::Instance()) audio->SetMusic(music);
}

void MusicPlayer::StartOnNextFrame() {
  if (pending_ && clock_) clock_->RemoveFrameCallback(pending_);
  clock_ = &engine::FrameClock::Main();
  pending_ = clock_->AddFrameCallback([this] {
    // Cleared before Start(), since returning false already ends this callback.
    pending_ = 0;
    Start();
    return false;
  });
}

}  // namespace dana::ui
