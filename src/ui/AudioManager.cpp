/*
 * Turns requests for sounds into backend voices and keeps their levels in step with the user's
 * volumes. A request goes through StartVoice, which puts the voice in its channel's list; the
 * voice leaves when it finishes, is stopped or is replaced. Volume setters change only the targets
 * and call EnsureEasing, whose frame callback runs StepVolumes until the channels settle, while
 * the overall volume is applied directly. Nothing sounds before Start, which fills in the backend,
 * store and clock that the constructor was not given.
 */
#include "ui/AudioManager.h"

#include <QFileInfo>
#include <QJSEngine>
#include <algorithm>
#include <cmath>

#include "app/SceneLoader.h"
#include "engine/Assets.h"
#include "ui/UiSound.h"
#include "wire/Log.h"

namespace dana::ui {
namespace {

// A backend that never reports its one-shots as finished must not make the list grow
// without end: past this many, the oldest one-shot of a channel is cut.
constexpr std::size_t kMaxOneShots = 16;

void Warn(const QString& line) {
  wire::Log(wire::LogLevel::Warning, line.toStdString());
}

// Each name is both the key for Slot() and the file stem under sounds/, so its spelling must match
// the file and the layout data, odd spellings included.
constexpr AudioManager::SlotInfo kSlots[] = {
    {"clickSFX", &AudioManager::clickSFX},
    {"closePanelSFX", &AudioManager::closePanelSFX},
    {"closePanelOutsideSFX", &AudioManager::closePanelOutsideSFX},
    {"menuTabClickSFX", &AudioManager::menuTabClickSFX},
    {"bubbleSFX", &AudioManager::bubbleSFX},
    {"chatNotificationSFX", &AudioManager::chatNotificationSFX},
    {"chatMessageSentSFX", &AudioManager::chatMessageSentSFX},
    {"chatMessageRecieveSFX", &AudioManager::chatMessageRecieveSFX},
    {"openItemSFX", &AudioManager::openItemSFX},
    {"startGameSFX", &AudioManager::startGameSFX},
    {"systemNotificatinSFX", &AudioManager::systemNotificatinSFX},
    {"correctAnswerSFX", &AudioManager::correctAnswerSFX},
    {"incorrectAnswerSFX", &AudioManager::incorrectAnswerSFX},
    {"waitingForAnswerSFX", &AudioManager::waitingForAnswerSFX},
    {"thinkingSFX", &AudioManager::thinkingSFX},
    {"farCarPassbySFX", &AudioManager::farCarPassbySFX},
    {"closeCarPassbySFX", &AudioManager::closeCarPassbySFX},
    {"closeCarPassby2SFX", &AudioManager::closeCarPassby2SFX},
    {"closeBikePassbySFX", &AudioManager::closeBikePassbySFX},
    {"matchButtonSFX", &AudioManager::matchButtonSFX},
    {"onStartMyTurnSFX", &AudioManager::onStartMyTurnSFX},
    {"notMyTurnSFX", &AudioManager::notMyTurnSFX},
    {"timeOutSFX", &AudioManager::timeOutSFX},
    {"rank1WinSFX", &AudioManager::rank1WinSFX},
    {"otherRanksWinSFX", &AudioManager::otherRanksWinSFX},
};

}  // namespace

std::span<const AudioManager::SlotInfo> AudioManager::Slots() {
  return kSlots;
}

AudioManager::AudioManager(std::unique_ptr<IAudioBackend> backend, std::unique_ptr<IVolumeStore> store,
                           engine::FrameClock* clock)
    : backend_(std::move(backend)), store_(std::move(store)), clock_(clock) {
  musicSource.loop = true;
  // Defaults are loaded here and not in Start, so slots set between construction and start keep
  // their values.
  LoadSlotDefaults();
}

AudioManager* AudioManager::create(QQmlEngine*, QJSEngine*) {
  AudioManager* audio = Instance();
  // The null backend is filled in by Start.
  if (!audio) audio = Create(nullptr);
  QJSEngine::setObjectOwnership(audio, QJSEngine::CppOwnership);  // the process owns it
  return audio;
}

AudioManager::~AudioManager() {
  // The registered player captures `this`, so it must be gone before the members are. An object
  // that never started has registered none and must not clear someone else's.
  if (started_) SetUiSoundPlayer(nullptr);
  // The frame callback captures `this` too. clock_ is a QPointer and is null if the clock was
  // destroyed first.
  if (frameCallback_ && clock_) clock_->RemoveFrameCallback(frameCallback_);
  // The players go before the backend that made them.
  _sfxSources.clear();
  sfxSource.voices.clear();
  musicSource.voices.clear();
  emojiSfxSource.voices.clear();
  backend_.reset();
}

void AudioManager::LoadSlotDefaults() {
  for (const SlotInfo& info : kSlots) {
    SFX& sfx = this->*info.slot;
    // Resetting first leaves the slot without a clip when neither file exists.
    sfx = {};
    for (const char* ext : {".wav", ".ogg"}) {
      const QString path =
          engine::AssetPath(QStringLiteral("sounds/") + QLatin1String(info.name) + QLatin1String(ext));
      if (QFileInfo::exists(path)) {
        sfx.Clip = path;
        // The first hit wins: with both clickSFX.wav and clickSFX.ogg present, the .wav is used.
        break;
      }
    }
  }
}

SFX* AudioManager::Slot(const QString& name) {
  for (const SlotInfo& info : kSlots) {
    if (name == QLatin1String(info.name)) return &(this->*info.slot);
  }
  return nullptr;
}

bool AudioManager::SetSlot(const QString& name, const QString& clip, float volume) {
  SFX* sfx = Slot(name);
  if (!sfx) {
    Warn(QStringLiteral("AudioManager:: SetSlot:: There is no sound slot named \"%1\".").arg(name));
    return false;
  }
  sfx->Clip = ResolveClip(clip);
  sfx->Volume = ClampLevel(volume);
  // Before the start there may be no backend yet; Start preloads every slot that has a clip by
  // then.
  if (started_ && sfx->HasClip()) backend_->Preload(sfx->Clip);
  return true;
}

void AudioManager::OnSingletonReady() {
  Start();
}

void AudioManager::Start() {
  if (started_) return;
  if (!clock_) clock_ = &engine::FrameClock::Main();
  if (!backend_) backend_ = CreateDefaultAudioBackend();
  if (!store_) store_ = CreateSaveFileVolumeStore();
  // Must be set before LoadVolumes, because EnsureEasing does nothing while it is false.
  started_ = true;
  LoadVolumes();
  if (auto* loader = app::SceneLoader::Instance()) WatchSceneChanges(loader->OnSceneLoaded);
  SetUiSoundPlayer([this](UiSound sound) {
    switch (sound) {
      case UiSound::Click:
        PlayClickSFX();
        break;
      case UiSound::ClosePanel:
        PlayClosePanelSFX();
        break;
      case UiSound::ClosePanelOutside:
        PlayClosePanelOutsideSFX();
        break;
      case UiSound::MenuNavigation:
        PlayMenuNavigationSFX();
        break;
    }
  });
  for (const SlotInfo& info : kSlots) {
    const SFX& sfx = this->*info.slot;
    if (sfx.HasClip()) backend_->Preload(sfx.Clip);
  }
}

void AudioManager::SetVolumeStore(std::unique_ptr<IVolumeStore> store) {
  // LoadVolumes uses store_ without a check, so a null argument becomes an in-memory store.
  store_ = store ? std::move(store) : std::make_unique<MemoryVolumeStore>();
  if (started_) LoadVolumes();
}

void AudioManager::LoadVolumes() {
  // True when no voice exists and no fade is running, so a store replaced during silence also
  // jumps to its levels. With something playing, the channels ease to them instead.
  const bool firstLoad = sfxSource.voices.empty() && musicSource.voices.empty() &&
                         emojiSfxSource.voices.empty() && _sfxSources.empty() && !frameCallback_;
  // The music key alone decides whether this is a first start. If it is absent, all three volumes
  // are written as 1; if it is present, another missing key is read as 1 but not stored.
  if (!store_->LoadVolume(IVolumeStore::kMusicVolumeKey)) {
    // First start: everything at full, and stored.
    StoreVolume(IVolumeStore::kMusicVolumeKey, 1, CurrentMusicVolume);
    StoreVolume(IVolumeStore::kSfxVolumeKey, 1, CurrentSFXVolume);
    StoreVolume(IVolumeStore::kGlobalVolumeKey, 1, CurrentGlobalVolume);
  } else {
    CurrentMusicVolume = ClampLevel(store_->LoadVolume(IVolumeStore::kMusicVolumeKey).value_or(1));
    CurrentSFXVolume = ClampLevel(store_->LoadVolume(IVolumeStore::kSfxVolumeKey).value_or(1));
    CurrentGlobalVolume = ClampLevel(store_->LoadVolume(IVolumeStore::kGlobalVolumeKey).value_or(1));
  }
  if (firstLoad) {
    // Nothing plays yet: the channels start at the stored levels instead of sweeping to them
    // from full (a muted music would otherwise be heard for a moment at every start).
    sfxSource.volume = emojiSfxSource.volume = TargetOf(sfxSource);
    musicSource.volume = TargetOf(musicSource);
  }
  // Reaches voices already playing with the new overall volume, which has no easing to carry it.
  ApplyLevels();
  EnsureEasing();
  emit VolumesChanged();
}

// The clamped value is what gets stored. Until a store exists only the field changes, and
// LoadVolumes replaces it at the start.
float AudioManager::StoreVolume(const char* key, float volume, float& field) {
  field = ClampLevel(volume);
  if (store_) store_->StoreVolume(QLatin1String(key), field);
  return field;
}

void AudioManager::SetMusicVolume(float volume) {
  if (std::isnan(volume)) {
    Warn(QStringLiteral("AudioManager:: SetMusicVolume:: Refused a volume that is not a number."));
    return;
  }
  StoreVolume(IVolumeStore::kMusicVolumeKey, volume, CurrentMusicVolume);
  // Only the target has moved so far; sounding voices follow over the next frames.
  EnsureEasing();
  emit VolumesChanged();
}

void AudioManager::SetSFXVolume(float volume) {
  if (std::isnan(volume)) {
    Warn(QStringLiteral("AudioManager:: SetSFXVolume:: Refused a volume that is not a number."));
    return;
  }
  StoreVolume(IVolumeStore::kSfxVolumeKey, volume, CurrentSFXVolume);
  EnsureEasing();
  emit VolumesChanged();
}

void AudioManager::SetGlobalVolume(float volume) {
  if (std::isnan(volume)) {
    Warn(QStringLiteral("AudioManager:: SetGlobalVolume:: Refused a volume that is not a number."));
    return;
  }
  StoreVolume(IVolumeStore::kGlobalVolumeKey, volume, CurrentGlobalVolume);
  ApplyLevels();  // the overall volume applies at once
  emit VolumesChanged();
}

void AudioManager::OverrideSFXVolume(float mul) {
  // std::clamp lets NaN through, and a NaN target never compares as settled, so the frame callback
  // would run forever.
  if (std::isnan(mul)) return;
  mul = std::clamp(mul, 0.0f, 1.0f);
  // Callers may repeat the same factor every frame; this return makes that cost nothing.
  if (mul == _mulSFXVolume) return;
  _mulSFXVolume = mul;
  EnsureEasing();
}

// The channel is recognised by its address, so pass the member itself and never a copy. Effects
// and reactions share one target: a user volume of 0.5 with a factor of 0.2 gives 0.1.
float AudioManager::TargetOf(const Channel& channel) const {
  if (&channel == &musicSource) return CurrentMusicVolume;
  return CurrentSFXVolume * _mulSFXVolume;
}

bool AudioManager::StepVolumes(double frameTime) {
  // Capping the share at 1 makes a long frame land on the target instead of overshooting: 0.5 s
  // would give 1.5. A frame of 0.1 s gives 0.3, so a fade from 1 to 0 goes 1, 0.7, 0.49.
  const float share = static_cast<float>(std::clamp(frameTime * kEasingRate, 0.0, 1.0));
  bool moving = false;
  for (Channel* channel : {&sfxSource, &musicSource, &emojiSfxSource}) {
    const float target = TargetOf(*channel);
    channel->volume += (target - channel->volume) * share;
    // Closing a share of the gap may never reach the target exactly, so the last step is a snap;
    // without it the callback would keep the frame loop awake.
    if (std::abs(target - channel->volume) <= kSettleGap) {
      channel->volume = target;
    } else {
      moving = true;
    }
  }
  ApplyLevels();
  return moving;
}

void AudioManager::ApplyLevels() {
  const float overall = CurrentGlobalVolume;
  for (Channel* channel : {&sfxSource, &musicSource, &emojiSfxSource}) {
    // A channel at 0.5, a clip level of 0.8 and an overall volume of 0.5 give the player 0.2.
    for (Voice& voice : channel->voices) voice.player->SetVolume(channel->volume * voice.level * overall);
  }
  // Stoppable effects follow the effects channel.
  for (Voice& voice : _sfxSources) voice.player->SetVolume(sfxSource.volume * voice.level * overall);
}

void AudioManager::EnsureEasing() {
  // One callback serves all channels. A running one needs no restart after a volume change, since
  // StepVolumes reads the targets afresh each frame.
  if (frameCallback_ || !started_ || !clock_) return;
  const bool settled = std::abs(TargetOf(sfxSource) - sfxSource.volume) <= kSettleGap &&
                       std::abs(TargetOf(emojiSfxSource) - emojiSfxSource.volume) <= kSettleGap &&
                       std::abs(TargetOf(musicSource) - musicSource.volume) <= kSettleGap;
  if (settled) {
    // Too close to move: take the targets now rather than waking the frame loop.
    sfxSource.volume = TargetOf(sfxSource);
    emojiSfxSource.volume = TargetOf(emojiSfxSource);
    musicSource.volume = TargetOf(musicSource);
    ApplyLevels();
    return;
  }
  frameCallback_ = clock_->AddFrameCallback([this] {
    const bool moving = StepVolumes(clock_->UnscaledDelta());
    // Clearing the id as the callback ends lets the next EnsureEasing register a new one.
    if (!moving) frameCallback_ = 0;
    return moving;
  });
}

// Returns nullptr when nothing could be started. Otherwise the pointer leads into `list` and holds
// only until that list next changes.
AudioManager::Voice* AudioManager::StartVoice(std::vector<Voice>& list, const QString& clip, float level,
                                              bool loop, float channelVolume) {
  if (!started_ || clip.isEmpty()) return nullptr;
  const std::uint64_t id = ++nextVoiceId_;
  // The callback carries an id and not a pointer, because voices move in memory when their vector
  // grows or loses an element.
  auto player = backend_->CreateVoice(clip, loop, [this, id] { OnVoiceFinished(id); });
  if (!player) return nullptr;
  // The level is set before Play so that the clip does not begin at the player's own default.
  player->SetVolume(channelVolume * level * CurrentGlobalVolume);
  list.push_back(Voice{id, clip, level, std::move(player)});
  Voice& voice = list.back();
  voice.player->Play();
  return &voice;
}

// An id is in at most one list, so the search stops at the first hit. One whose voice has already
// been removed matches nothing and is ignored.
void AudioManager::OnVoiceFinished(std::uint64_t id) {
  auto drop = [id](std::vector<Voice>& list) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Voice& v) { return v.id == id; });
    if (it == list.end()) return false;
    list.erase(it);  // destroys the finished player
    return true;
  };
  if (drop(sfxSource.voices) || drop(_sfxSources) || drop(emojiSfxSource.voices)) return;
  drop(musicSource.voices);
}

void AudioManager::PlayOneShot(const SFX& sfx, float factor) {
  if (!sfx.HasClip()) return;
  // Voices are appended, so the first is the oldest: with 16 playing, the next request cuts that
  // one. Stoppable and reaction sounds are kept in other lists and do not count.
  if (sfxSource.voices.size() >= kMaxOneShots) sfxSource.voices.erase(sfxSource.voices.begin());
  // The factor goes into the voice's own level, so later volume changes keep it: a slot at 0.8
  // played with 0.5 stays at 0.4 of the channel.
  StartVoice(sfxSource.voices, sfx.Clip, ClampLevel(sfx.Volume * factor, 0.0f), false, sfxSource.volume);
}

void AudioManager::PlayClickSFX() {
  PlayOneShot(clickSFX);
}
void AudioManager::PlayClosePanelSFX() {
  PlayOneShot(closePanelSFX);
}
void AudioManager::PlayClosePanelOutsideSFX() {
  PlayOneShot(closePanelOutsideSFX);
}
void AudioManager::PlayMenuNavigationSFX() {
  PlayOneShot(menuTabClickSFX);
}
void AudioManager::PlayBubbleSFX(float volume) {
  PlayOneShot(bubbleSFX, volume);
}
void AudioManager::PlayChatNotificationSFX() {
  PlayOneShot(chatNotificationSFX);
}
void AudioManager::PlayChatMessageRecieveSFX() {
  PlayOneShot(chatMessageRecieveSFX);
}
void AudioManager::PlayChatMessageSentSFX() {
  PlayOneShot(chatMessageSentSFX);
}
void AudioManager::PlayOpenItemsSFX() {
  PlayOneShot(openItemSFX);
}
void AudioManager::PlayPressPlaySFX() {
  PlayOneShot(startGameSFX);
}
void AudioManager::PlaySystemNotificationSFX() {
  PlayOneShot(systemNotificatinSFX);
}

void AudioManager::PlayCorrectAnswerSFX() {
  PlayOneShot(correctAnswerSFX);
  // The answer sound is in the one-shot list, so stopping the stoppable copies does not touch it.
  StopStoppableSFX(thinkingSFX);
}

void AudioManager::PlayIncorrectAnswerSFX() {
  PlayOneShot(incorrectAnswerSFX);
  StopStoppableSFX(thinkingSFX);
}

void AudioManager::PlayTimeOutSFX() {
  PlayOneShot(timeOutSFX);
  StopStoppableSFX(thinkingSFX);
}

void AudioManager::PlayWaitingForAnswerSFX() {
  PlayOneShot(waitingForAnswerSFX);
}

void AudioManager::PlayThinkingSFX() {
  // Stopping first keeps repeated calls from stacking copies of the clip.
  StopStoppableSFX(thinkingSFX);
  PlayStoppableSFX(thinkingSFX);
}

void AudioManager::PlayInMatchButtonSFX() {
  PlayOneShot(matchButtonSFX);
}
void AudioManager::PlayStartMyTurnSFX() {
  PlayOneShot(onStartMyTurnSFX);
}
void AudioManager::PlayNotMyTurnSFX() {
  PlayOneShot(notMyTurnSFX);
}
void AudioManager::PlayRank1WinSFX() {
  PlayOneShot(rank1WinSFX);
}
void AudioManager::PlayOtherRanksWinSFX() {
  PlayOneShot(otherRanksWinSFX);
}
void AudioManager::PlayFarCarPassbySFX() {
  PlayOneShot(farCarPassbySFX);
}
void AudioManager::PlayCloseCarPassbySFX() {
  PlayOneShot(closeCarPassbySFX);
}
void AudioManager::PlayCloseCarPassby2SFX() {
  PlayOneShot(closeCarPassby2SFX);
}
void AudioManager::PlayCloseBikePassbySFX() {
  PlayOneShot(closeBikePassbySFX);
}

void AudioManager::PlayCustomSFX(const QString& clip, float volume) {
  PlayOneShot(SFX{ResolveClip(clip), ClampLevel(volume, 0.0f)});
}

// Takes the clip as it stands; unlike the overload above, it does not call ResolveClip.
void AudioManager::PlayCustomSFX(const SFX& sfx) {
  PlayOneShot(sfx);
}

// The voice does not loop: it plays through once and OnVoiceFinished drops it, unless
// StopStoppableSFX removes it earlier. Starting another leaves those already playing alone.
void AudioManager::PlayStoppableSFX(const SFX& sfx) {
  if (!sfx.HasClip()) return;
  StartVoice(_sfxSources, sfx.Clip, ClampLevel(sfx.Volume, 0.0f), false, sfxSource.volume);
}

void AudioManager::StopStoppableSFX(const SFX& sfx) {
  if (!sfx.HasClip()) return;
  // Matching is by clip path, not by slot, so two slots sharing a file stop each other's copies.
  // Erasing a voice destroys its player.
  std::erase_if(_sfxSources, [&](const Voice& voice) { return voice.clip == sfx.Clip; });
}

void AudioManager::PlayEmojiSFX(const QString& clip) {
  const QString resolved = ResolveClip(clip);
  // Returning before the clear lets the current reaction play on when the new clip resolves to
  // nothing.
  if (resolved.isEmpty()) return;
  emojiSfxSource.voices.clear();
  StartVoice(emojiSfxSource.voices, resolved, 1.0f, false, emojiSfxSource.volume);
}

void AudioManager::SetMusic(const SFX& music) {
  // Cleared even when the new music has no clip, for which StartVoice then adds nothing. A request
  // made before the start is not remembered.
  musicSource.voices.clear();
  StartVoice(musicSource.voices, music.Clip, ClampLevel(music.Volume), true, musicSource.volume);
}

void AudioManager::OnActiveSceneChanged() {
  // The channel's volume stays as it is, so the next music begins at the current eased level.
  musicSource.voices.clear();
}

}  // namespace dana::ui
