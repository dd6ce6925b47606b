#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/Event.h"
#include "engine/FrameClock.h"
#include "engine/Singleton.h"
#include "ui/AudioBackend.h"
#include "ui/AudioSfx.h"
#include "ui/AudioVolumeStore.h"

class QQmlEngine;
class QJSEngine;

namespace dana::ui {

// The process-wide sound service: named effects played on demand, one looping music
// channel fed by the current scene, a channel for reaction sounds, stoppable effects (the
// thinking loop of a match) and the user's three volumes, stored and applied smoothly.
//
// Levels: a sound plays at channel volume × its clip level × overall volume (stoppable
// copies on the effects channel's volume). The channels' volumes ease toward their targets
// every frame (effects and reactions: CurrentSFXVolume × _mulSFXVolume, music:
// CurrentMusicVolume) by min(1, 3 × frame time) of the remaining gap, the frame time being
// the clock's unscaled delta (a paused game does not freeze a fade); the overall volume (the
// mixer every channel goes through) applies at once. The frame callback exists only while a channel is still
// moving, so an idle client does not wake for sound.
//
// In QML: the singleton `AudioManager` of the Dana module (AudioManager.PlayClickSFX()).
// Main thread only.
class AudioManager : public QObject, public engine::Singleton<AudioManager> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(float CurrentSFXVolume READ GetSFXVolume WRITE SetSFXVolume NOTIFY VolumesChanged)
  Q_PROPERTY(float CurrentMusicVolume READ GetMusicVolume WRITE SetMusicVolume NOTIFY VolumesChanged)
  Q_PROPERTY(float CurrentGlobalVolume READ GetGlobalVolume WRITE SetGlobalVolume NOTIFY VolumesChanged)

 public:
  // Share of the remaining gap a channel's volume closes per second of frame time.
  static constexpr float kEasingRate = 3.0f;
  // A channel this close to its target takes the target and stops moving.
  static constexpr float kSettleGap = 1e-3f;

  struct SlotInfo {
    const char* name;
    SFX AudioManager::*slot;
  };
  // Every sound slot, in declaration order.
  static std::span<const SlotInfo> Slots();

  // Nothing is started before the object becomes the instance (Singleton::Register); the
  // start also makes it the player of the popups' widget sounds (UiSound).
  // nullptr for the defaults: the Qt Multimedia backend (silent without an audio output),
  // the save file for the volumes, FrameClock::Main() for the frames.
  // Deliberately not default-constructible: Qt 6.4 QML would build a second object of a
  // default-constructible singleton type instead of asking create() for the instance.
  explicit AudioManager(std::unique_ptr<IAudioBackend> backend, std::unique_ptr<IVolumeStore> store = nullptr,
                        engine::FrameClock* clock = nullptr);
  ~AudioManager() override;
  // QML's instance: the live one (created with the defaults when there is none yet).
  static AudioManager* create(QQmlEngine*, QJSEngine*);

  // Sound slots (layout data). By default each is assets/sounds/<slot name>.wav (or .ogg)
  // at level 1; a slot whose file is missing has no clip and plays nothing.
  SFX clickSFX, closePanelSFX, closePanelOutsideSFX, menuTabClickSFX, bubbleSFX, chatNotificationSFX,
      chatMessageSentSFX, chatMessageRecieveSFX, openItemSFX, startGameSFX, systemNotificatinSFX,
      correctAnswerSFX, incorrectAnswerSFX, waitingForAnswerSFX, thinkingSFX, farCarPassbySFX,
      closeCarPassbySFX, closeCarPassby2SFX, closeBikePassbySFX, matchButtonSFX, onStartMyTurnSFX,
      notMyTurnSFX, timeOutSFX, rank1WinSFX, otherRanksWinSFX;

  // The slot of that name, or nullptr.
  SFX* Slot(const QString& name);
  // Sets a slot from the layout: `clip` as ResolveClip takes it, `volume` 0..1. False (and a
  // warning) for an unknown slot name.
  Q_INVOKABLE bool SetSlot(const QString& name, const QString& clip, float volume = 1.0f);

  // Effects, each once on the effects channel at its slot's level.
  Q_INVOKABLE void PlayClickSFX();
  Q_INVOKABLE void PlayClosePanelSFX();
  Q_INVOKABLE void PlayClosePanelOutsideSFX();
  Q_INVOKABLE void PlayMenuNavigationSFX();
  Q_INVOKABLE void PlayBubbleSFX(float volume = 1.0f);  // level × volume
  Q_INVOKABLE void PlayChatNotificationSFX();
  Q_INVOKABLE void PlayChatMessageRecieveSFX();
  Q_INVOKABLE void PlayChatMessageSentSFX();
  Q_INVOKABLE void PlayOpenItemsSFX();
  Q_INVOKABLE void PlayPressPlaySFX();
  Q_INVOKABLE void PlaySystemNotificationSFX();
  Q_INVOKABLE void PlayCorrectAnswerSFX();    // then stops the thinking loop
  Q_INVOKABLE void PlayIncorrectAnswerSFX();  // then stops the thinking loop
  Q_INVOKABLE void PlayTimeOutSFX();          // then stops the thinking loop
  Q_INVOKABLE void PlayWaitingForAnswerSFX();
  Q_INVOKABLE void PlayThinkingSFX();  // stoppable: any playing copy stops, a new one starts
  Q_INVOKABLE void PlayInMatchButtonSFX();
  Q_INVOKABLE void PlayStartMyTurnSFX();
  Q_INVOKABLE void PlayNotMyTurnSFX();
  Q_INVOKABLE void PlayRank1WinSFX();
  Q_INVOKABLE void PlayOtherRanksWinSFX();
  Q_INVOKABLE void PlayFarCarPassbySFX();
  Q_INVOKABLE void PlayCloseCarPassbySFX();
  Q_INVOKABLE void PlayCloseCarPassby2SFX();
  Q_INVOKABLE void PlayCloseBikePassbySFX();

  // Any clip once on the effects channel (nothing when the clip is absent).
  Q_INVOKABLE void PlayCustomSFX(const QString& clip, float volume);
  void PlayCustomSFX(const SFX& sfx);

  // A stoppable copy on a player of its own, following the effects channel; stopping stops
  // every stoppable copy of the same clip.
  void PlayStoppableSFX(const SFX& sfx);
  void StopStoppableSFX(const SFX& sfx);

  // On the reaction channel: whatever plays there stops, then `clip` plays.
  Q_INVOKABLE void PlayEmojiSFX(const QString& clip);

  // Sets the music channel's clip and plays it, looping (from its start, also when the
  // same clip was playing). A music without a clip leaves the channel silent.
  void SetMusic(const SFX& music);
  // What the active scene changing does: the music stops at once.
  Q_INVOKABLE void OnActiveSceneChanged();
  // Stops the music whenever `sceneChanged` is raised, for as long as this object lives
  // (one source at a time; a second call replaces the first). The service's start does this
  // with SceneLoader::OnSceneLoaded when a SceneLoader exists by then.
  template <class... A>
  void WatchSceneChanges(engine::Event<A...>& sceneChanged) {
    sceneSubscription_ = sceneChanged.Subscribe([this](const A&...) { OnActiveSceneChanged(); });
  }

  // The user's volumes, 0..1 (clamped; NaN is refused with a warning), stored at once.
  Q_INVOKABLE void SetMusicVolume(float volume);
  Q_INVOKABLE void SetSFXVolume(float volume);
  Q_INVOKABLE void SetGlobalVolume(float volume);
  float GetSFXVolume() const { return CurrentSFXVolume; }
  float GetMusicVolume() const { return CurrentMusicVolume; }
  float GetGlobalVolume() const { return CurrentGlobalVolume; }
  // The factor on every effect (voice chat in a match: 0 while the microphone is on, 0.2
  // while someone speaks, else 1). Cheap when unchanged, so it may be called every frame.
  void OverrideSFXVolume(float mul);
  float SFXVolumeFactor() const { return _mulSFXVolume; }

  // Replaces the volume store and loads the volumes from it as the service's start does.
  void SetVolumeStore(std::unique_ptr<IVolumeStore> store);

  // State, for the settings screen and tests.
  bool IsStarted() const { return started_; }
  bool IsAudioAvailable() const { return backend_ && backend_->IsAvailable(); }
  float SfxChannelVolume() const { return sfxSource.volume; }
  float MusicChannelVolume() const { return musicSource.volume; }
  float EmojiChannelVolume() const { return emojiSfxSource.volume; }
  bool IsEasing() const { return frameCallback_ != 0; }
  std::size_t StoppableCount() const { return _sfxSources.size(); }
  bool IsMusicPlaying() const { return !musicSource.voices.empty(); }
  QString CurrentMusicClip() const {
    return musicSource.voices.empty() ? QString() : musicSource.voices[0].clip;
  }

  // Runs one frame of the volume rules (the frame callback calls it); false once every
  // channel sits at its target.
  bool StepVolumes(double frameTime);

 signals:
  void VolumesChanged();

 protected:
  void OnSingletonReady() override;

 private:
  struct Voice {
    std::uint64_t id = 0;
    QString clip;
    float level = 1;  // the clip's own level (× the extra factor of PlayBubbleSFX)
    std::unique_ptr<IAudioVoice> player;
  };
  struct Channel {
    float volume = 1;  // current, eased
    bool loop = false;
    std::vector<Voice> voices;  // one-shots playing (effects), or the single clip (music, reactions)
  };

  void Start();
  void LoadSlotDefaults();
  void LoadVolumes();
  float StoreVolume(const char* key, float volume, float& field);
  void PlayOneShot(const SFX& sfx, float factor = 1.0f);
  Voice* StartVoice(std::vector<Voice>& list, const QString& clip, float level, bool loop,
                    float channelVolume);
  void OnVoiceFinished(std::uint64_t id);
  float TargetOf(const Channel& channel) const;
  void ApplyLevels();
  void EnsureEasing();

  // The three channels, created when the service starts (all through the overall volume).
  Channel sfxSource, musicSource, emojiSfxSource;
  // The stoppable effects playing, each on a player of its own.
  std::vector<Voice> _sfxSources;
  float CurrentSFXVolume = 1, CurrentMusicVolume = 1, CurrentGlobalVolume = 1;
  float _mulSFXVolume = 1;

  std::unique_ptr<IAudioBackend> backend_;
  std::unique_ptr<IVolumeStore> store_;
  QPointer<engine::FrameClock> clock_;
  engine::FrameClock::CallbackId frameCallback_ = 0;
  engine::Subscription sceneSubscription_;
  std::uint64_t nextVoiceId_ = 0;
  bool started_ = false;
};

}  // namespace dana::ui
