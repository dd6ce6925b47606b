/*
 * Checks AudioManager against a fake backend that records voices and a clock stepped by hand, so
 * loudness can be compared frame by frame. A voice's volume is the product of a channel volume,
 * the clip's own level and the overall volume; channels ease toward their targets on clock ticks,
 * while the overall volume applies at once. One-shots may overlap, music and reactions hold one
 * voice at a time, and stoppable effects are found by their clip. Tests start the service, call
 * it, step the clock if easing matters, then read the recorded voices and the saved map.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <cmath>
#include <functional>
#include <limits>

#include "AudioTestFixture.h"
#include "engine/Event.h"
#include "ui/UiSound.h"

namespace dana::ui::testing {
namespace {

// One frame at 60 per second. At this step 3 × 1/60 = 0.05, so a channel closes 5% of its gap per
// frame.
constexpr double kFrame = 1.0 / 60.0;

// Where a channel stands after `frames` frames of `dt`, each closing min(1, 3 dt) of the gap.
double Expected(double from, double to, double dt, int frames) {
  // The remaining gap shrinks by the same factor each frame: from 1 to 0 over 20 frames of 1/60 s
  // gives 0.95^20, about 0.36. For dt 0.5 the share is capped at 1, so the channel lands on the
  // target in one frame instead of overshooting.
  return to + (from - to) * std::pow(1.0 - std::min(1.0, 3.0 * dt), frames);
}

using AudioVolumes = AudioFixture;

TEST_F(AudioVolumes, FirstStartSetsAllThreeToOneAndStoresThem) {
  AudioManager* audio = Start();
  EXPECT_EQ(audio->GetMusicVolume(), 1.0f);
  EXPECT_EQ(audio->GetSFXVolume(), 1.0f);
  EXPECT_EQ(audio->GetGlobalVolume(), 1.0f);
  // Comparing the whole map also fails on a missing or an extra key. The defaults are written at
  // start, before any setter is called.
  EXPECT_EQ(saved, (std::map<QString, float>{{"music_volume", 1}, {"sfx_volume", 1}, {"global_volume", 1}}));
  EXPECT_FALSE(audio->IsEasing());
}

TEST_F(AudioVolumes, StoredVolumesComeBackAfterARestartWithoutASweep) {
  AudioManager* audio = Start();
  audio->SetMusicVolume(0.3f);
  audio->SetSFXVolume(0.6f);
  audio->SetGlobalVolume(0.8f);
  EXPECT_EQ(saved, (std::map<QString, float>{
                       {"music_volume", 0.3f}, {"sfx_volume", 0.6f}, {"global_volume", 0.8f}}));

  // The pointer is taken again because the restarted service is the one to use from here on.
  audio = Restart();
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(audio->GetSFXVolume(), 0.6f);
  EXPECT_FLOAT_EQ(audio->GetGlobalVolume(), 0.8f);
  // The channels start where the user left them: a muted music is not heard at start.
  EXPECT_FLOAT_EQ(audio->MusicChannelVolume(), 0.3f);
  EXPECT_FLOAT_EQ(audio->SfxChannelVolume(), 0.6f);
  EXPECT_FALSE(audio->IsEasing());
  // Loading stored volumes must not register a frame callback, since there is no gap to ease.
  EXPECT_EQ(clock.CallbackCount(), 0u);
}

TEST_F(AudioVolumes, DamagedStoredValuesAreReadSafely) {
  struct Case {
    const char* name;
    std::map<QString, float> stored;
    float music, sfx, global;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Values outside 0 to 1 are clamped, so 1.7 reads as 1 and -0.2 as 0. A NaN or an absent key
  // falls back to 1, and one damaged key does not affect the others.
  const Case cases[] = {
      {"out of range", {{"music_volume", 1.7f}, {"sfx_volume", -0.2f}, {"global_volume", 0.5f}}, 1, 0, 0.5f},
      {"not a number", {{"music_volume", nan}, {"sfx_volume", 0.4f}, {"global_volume", nan}}, 1, 0.4f, 1},
      {"only the music key", {{"music_volume", 0.25f}}, 0.25f, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saved = c.stored;
    AudioManager* audio = Restart();
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), c.music);
    EXPECT_FLOAT_EQ(audio->GetSFXVolume(), c.sfx);
    EXPECT_FLOAT_EQ(audio->GetGlobalVolume(), c.global);
  }
}

TEST_F(AudioVolumes, SettersClampAndRefuseNotANumber) {
  AudioManager* audio = Start();
  audio->SetSFXVolume(1.5f);
  EXPECT_EQ(audio->GetSFXVolume(), 1.0f);
  audio->SetMusicVolume(-1.0f);
  EXPECT_EQ(audio->GetMusicVolume(), 0.0f);
  EXPECT_EQ(saved["music_volume"], 0.0f);
  // Drops earlier warnings so that the count below belongs to the NaN call alone.
  warnings.clear();
  // NaN compares false against both limits, so a plain clamp would let it through. The setter has
  // to refuse it, keep the previous value, leave the stored one alone and warn.
  audio->SetGlobalVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(audio->GetGlobalVolume(), 1.0f);
  EXPECT_EQ(saved["global_volume"], 1.0f);
  EXPECT_EQ(warnings.size(), 1u);
}

// The easing, per frame, against the closed form of "close min(1, 3 × frame time) of the gap".
TEST_F(AudioVolumes, ChannelsEaseTowardTheirTargetEachFrame) {
  struct Case {
    double dt;
    int frames;
  };
  // The steps close 5%, 10%, 30% and, capped, 100% of the gap per frame. For example, three frames
  // of 0.1 s leave 0.7^3 = 0.343, so the effects stand at 0.343 and the music at 0.2 + 0.8 ×
  // 0.343, about 0.474.
  const Case cases[] = {{kFrame, 1}, {kFrame, 5}, {kFrame, 20}, {1.0 / 30.0, 7}, {0.1, 3}, {0.5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dt " << c.dt << ", " << c.frames << " frames");
    saved.clear();  // every case from a first start: channels at 1
    AudioManager* audio = Restart();
    audio->SetSFXVolume(0.0f);
    audio->SetMusicVolume(0.2f);
    for (int i = 0; i < c.frames; ++i) clock.Tick(c.dt);
    EXPECT_NEAR(audio->SfxChannelVolume(), Expected(1, 0, c.dt, c.frames), 1e-5);
    // The reaction channel has the same target as the effects channel, so SetSFXVolume moves both.
    EXPECT_NEAR(audio->EmojiChannelVolume(), Expected(1, 0, c.dt, c.frames), 1e-5);
    EXPECT_NEAR(audio->MusicChannelVolume(), Expected(1, 0.2, c.dt, c.frames), 1e-5);
  }
}

TEST_F(AudioVolumes, LoweringTheEffectsFadesAPlayingEffectInsteadOfCuttingIt) {
  AudioManager* audio = Start();
  audio->SetGlobalVolume(0.5f);
  audio->clickSFX.Volume = 0.8f;
  audio->PlayClickSFX();
  auto click = backend->Live(audio->clickSFX.Clip).at(0);
  EXPECT_FLOAT_EQ(click->volume, 1.0f * 0.8f * 0.5f);  // channel × clip level × overall

  audio->SetSFXVolume(0.0f);
  EXPECT_FLOAT_EQ(click->volume, 0.4f);  // nothing changes before the next frame
  clock.Tick(kFrame);
  // One frame leaves 0.95 of the channel, so the voice drops from 0.4 to 0.38.
  EXPECT_NEAR(click->volume, Expected(1, 0, kFrame, 1) * 0.4, 1e-5);
  // At 60 frames a second this makes 21 frames in all, leaving 0.95^21, about 0.34, of 0.4. That
  // is roughly 0.136, under the 0.16 limit checked below.
  clock.Advance(1.0 / 3.0);
  EXPECT_GT(click->volume, 0.0f);  // about a third of a second: still audible, much lower
  EXPECT_LT(click->volume, 0.4f * 0.4f);
  EXPECT_TRUE(click->playing);
}

TEST_F(AudioVolumes, TheFrameCallbackExistsOnlyWhileAChannelMoves) {
  AudioManager* audio = Start();
  audio->PlayClickSFX();
  audio->SetMusic(audio->thinkingSFX);
  EXPECT_EQ(clock.CallbackCount(), 0u);  // playing alone never wakes the frame loop

  audio->SetMusicVolume(0.5f);
  EXPECT_TRUE(audio->IsEasing());
  EXPECT_EQ(clock.CallbackCount(), 1u);
  audio->SetSFXVolume(0.5f);  // a second change joins the same callback
  EXPECT_EQ(clock.CallbackCount(), 1u);

  // Closing a share of the gap only approaches the target, so the exact comparisons below need a
  // final snap onto it. That snap is also what lets the callback be removed.
  clock.Advance(3.0);
  EXPECT_FALSE(audio->IsEasing());
  EXPECT_EQ(clock.CallbackCount(), 0u);
  EXPECT_EQ(audio->MusicChannelVolume(), 0.5f);  // settled exactly on the target
  EXPECT_EQ(audio->SfxChannelVolume(), 0.5f);
}

TEST_F(AudioVolumes, TheOverallVolumeAppliesAtOnce) {
  AudioManager* audio = Start();
  audio->SetMusic(SFX{audio->thinkingSFX.Clip, 1});
  audio->PlayClickSFX();
  audio->SetGlobalVolume(0.25f);
  // No tick happens in this test: music and effect must already carry 0.25 when the setter
  // returns.
  EXPECT_FALSE(audio->IsEasing());
  for (const auto& voice : backend->Live())
    EXPECT_FLOAT_EQ(voice->volume, 0.25f) << voice->clip.toStdString();
}

TEST_F(AudioVolumes, EffectsFactorZeroSilencesEffectsWhileMusicPlaysOn) {
  AudioManager* audio = Start();
  audio->SetMusic(SFX{audio->thinkingSFX.Clip, 1});
  audio->PlayStoppableSFX(audio->thinkingSFX);
  audio->PlayEmojiSFX(audio->bubbleSFX.Clip);

  // The factor multiplies the user's effects volume to form the channels' target, here 1 × 0. It
  // is neither stored nor reported by GetSFXVolume.
  audio->OverrideSFXVolume(0.0f);
  clock.Advance(3.0);
  EXPECT_EQ(audio->SfxChannelVolume(), 0.0f);
  EXPECT_EQ(audio->EmojiChannelVolume(), 0.0f);
  EXPECT_EQ(audio->MusicChannelVolume(), 1.0f);
  auto live = backend->Live();
  // The indexes below rely on creation order: music, then the stoppable effect, then the reaction.
  // All three stay alive, because a volume of 0 does not stop a voice.
  ASSERT_EQ(live.size(), 3u);
  EXPECT_TRUE(live[0]->loop);  // the music
  EXPECT_EQ(live[0]->volume, 1.0f);
  EXPECT_EQ(live[1]->volume, 0.0f);        // the stoppable effect
  EXPECT_EQ(live[2]->volume, 0.0f);        // the reaction
  EXPECT_EQ(audio->GetSFXVolume(), 1.0f);  // the user's own volume is untouched
  EXPECT_EQ(saved["sfx_volume"], 1.0f);

  // Someone else speaking: 0.2. Repeating the same factor every frame keeps nothing awake.
  audio->OverrideSFXVolume(0.2f);
  clock.Advance(3.0);
  EXPECT_FLOAT_EQ(audio->SfxChannelVolume(), 0.2f);
  // An unchanged factor leaves no gap to ease, so it must not register the callback again.
  for (int i = 0; i < 5; ++i) audio->OverrideSFXVolume(0.2f);
  EXPECT_EQ(clock.CallbackCount(), 0u);
}

using AudioEffects = AudioFixture;

TEST_F(AudioEffects, EachOperationPlaysItsSlotOnceAtTheSlotsLevel) {
  struct Case {
    const char* slot;
    std::function<void(AudioManager&)> play;
  };
  // Pairs each slot name with the call that should play it. The bubble entry is a lambda because
  // its method takes a level with a default value, which a member pointer cannot supply.
  const Case cases[] = {
      {"clickSFX", &AudioManager::PlayClickSFX},
      {"closePanelSFX", &AudioManager::PlayClosePanelSFX},
      {"closePanelOutsideSFX", &AudioManager::PlayClosePanelOutsideSFX},
      {"menuTabClickSFX", &AudioManager::PlayMenuNavigationSFX},
      {"bubbleSFX", [](AudioManager& a) { a.PlayBubbleSFX(); }},
      {"chatNotificationSFX", &AudioManager::PlayChatNotificationSFX},
      {"chatMessageRecieveSFX", &AudioManager::PlayChatMessageRecieveSFX},
      {"chatMessageSentSFX", &AudioManager::PlayChatMessageSentSFX},
      {"openItemSFX", &AudioManager::PlayOpenItemsSFX},
      {"startGameSFX", &AudioManager::PlayPressPlaySFX},
      {"systemNotificatinSFX", &AudioManager::PlaySystemNotificationSFX},
      {"correctAnswerSFX", &AudioManager::PlayCorrectAnswerSFX},
      {"incorrectAnswerSFX", &AudioManager::PlayIncorrectAnswerSFX},
      {"timeOutSFX", &AudioManager::PlayTimeOutSFX},
      {"waitingForAnswerSFX", &AudioManager::PlayWaitingForAnswerSFX},
      {"thinkingSFX", &AudioManager::PlayThinkingSFX},
      {"matchButtonSFX", &AudioManager::PlayInMatchButtonSFX},
      {"onStartMyTurnSFX", &AudioManager::PlayStartMyTurnSFX},
      {"notMyTurnSFX", &AudioManager::PlayNotMyTurnSFX},
      {"rank1WinSFX", &AudioManager::PlayRank1WinSFX},
      {"otherRanksWinSFX", &AudioManager::PlayOtherRanksWinSFX},
      {"farCarPassbySFX", &AudioManager::PlayFarCarPassbySFX},
      {"closeCarPassbySFX", &AudioManager::PlayCloseCarPassbySFX},
      {"closeCarPassby2SFX", &AudioManager::PlayCloseCarPassby2SFX},
      {"closeBikePassbySFX", &AudioManager::PlayCloseBikePassbySFX},
  };
  // A slot added to the service without a row here fails at this line, so the table cannot fall
  // behind.
  ASSERT_EQ(std::size(cases), AudioManager::Slots().size());
  AudioManager* audio = Start();
  audio->SetSFXVolume(0.5f);
  // Lets the channel settle at 0.5 first. With the slot level 0.6 the expected volume is 0.3,
  // which differs from what either factor alone would give.
  clock.Advance(3.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // A clip of the test's own per slot, so that no two slots share one.
    ASSERT_TRUE(audio->SetSlot(c.slot, QStringLiteral("/sounds/%1.wav").arg(c.slot), 0.6f));
    // The voices list keeps ended voices too, so a play is recognised by growth of exactly one.
    const std::size_t before = backend->voices.size();
    c.play(*audio);
    ASSERT_EQ(backend->voices.size(), before + 1);
    const auto& voice = backend->voices.back();
    EXPECT_EQ(voice->clip, QStringLiteral("/sounds/%1.wav").arg(c.slot));
    EXPECT_FALSE(voice->loop);
    EXPECT_EQ(voice->plays, 1);
    EXPECT_FLOAT_EQ(voice->volume, 0.5f * 0.6f);
  }
}

TEST_F(AudioEffects, EverySlotHasAShippedClipByDefault) {
  AudioManager* audio = Start();
  for (const auto& info : AudioManager::Slots()) {
    // The slot is a pointer to member, so this reads that slot's value in the running service.
    const SFX& sfx = audio->*info.slot;
    EXPECT_TRUE(sfx.HasClip() && QFileInfo::exists(sfx.Clip)) << info.name;
    EXPECT_TRUE(backend->preloaded.contains(sfx.Clip)) << info.name;
  }
}

TEST_F(AudioEffects, ASlotWithoutAClipPlaysNothing) {
  AudioManager* audio = Start();
  ASSERT_TRUE(audio->SetSlot("clickSFX", ""));
  audio->PlayClickSFX();
  audio->PlayCustomSFX(QString(), 1);
  audio->PlayEmojiSFX(QString());
  audio->PlayStoppableSFX(SFX{});
  // The slot call, the custom call, the reaction and the stoppable call must all stop before
  // asking the backend for a voice.
  EXPECT_TRUE(backend->voices.empty());

  // A misspelt slot name is refused with false and a warning, so the mistake does not pass
  // unnoticed.
  EXPECT_FALSE(audio->SetSlot("clikSFX", "sounds/clickSFX.wav"));
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AudioEffects, BubbleAndCustomLevelsMultiply) {
  AudioManager* audio = Start();
  audio->bubbleSFX.Volume = 0.5f;
  audio->PlayBubbleSFX(0.4f);
  // Slot level 0.5 times the call's 0.4 gives 0.2; the channel and overall volumes are both 1.
  EXPECT_FLOAT_EQ(backend->voices.back()->volume, 0.2f);
  audio->PlayCustomSFX("sounds/coinSFX.wav", 0.7f);
  // A relative path is resolved into the assets folder, whereas the absolute paths used in other
  // tests reach the backend unchanged.
  EXPECT_TRUE(backend->voices.back()->clip.endsWith("assets/sounds/coinSFX.wav"));
  EXPECT_FLOAT_EQ(backend->voices.back()->volume, 0.7f);
}

TEST_F(AudioEffects, OneShotsOverlapAndAreDroppedWhenTheyEnd) {
  AudioManager* audio = Start();
  audio->PlayClickSFX();
  audio->PlayClickSFX();
  auto clicks = backend->Live(audio->clickSFX.Clip);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_TRUE(clicks[0]->playing && clicks[1]->playing);
  // Simulates a clip reaching its end. The service must release that voice and leave the other
  // click of the same clip alone.
  FakeAudioBackend::Finish(clicks[0]);
  EXPECT_TRUE(clicks[0]->destroyed);
  EXPECT_FALSE(clicks[1]->destroyed);
}

TEST_F(AudioEffects, ReactionChannelPlaysOneClipAtATime) {
  AudioManager* audio = Start();
  audio->PlayEmojiSFX("sounds/bubbleSFX.wav");
  auto first = backend->voices.back();
  audio->PlayEmojiSFX("sounds/coinSFX.wav");
  // The handle from the fake stays readable after the service lets the voice go, which is how
  // destroyed can be checked.
  EXPECT_TRUE(first->destroyed);
  EXPECT_TRUE(backend->voices.back()->playing);
  audio->PlayEmojiSFX("");  // no clip: nothing happens, the last one plays on
  EXPECT_FALSE(backend->voices.back()->destroyed);
}

TEST_F(AudioEffects, PopupWidgetSoundsPlayThroughTheServiceWhileItLives) {
  AudioManager* audio = Start();
  const std::pair<UiSound, QString> cases[] = {
      {UiSound::Click, audio->clickSFX.Clip},
      {UiSound::ClosePanel, audio->closePanelSFX.Clip},
      {UiSound::ClosePanelOutside, audio->closePanelOutsideSFX.Clip},
      {UiSound::MenuNavigation, audio->menuTabClickSFX.Clip},
  };
  for (const auto& [sound, clip] : cases) {
    // A free function with no service argument: it has to find the running instance itself.
    PlayUiSound(sound);
    EXPECT_EQ(backend->voices.back()->clip, clip);
  }
  // From here on audio points to a destroyed object and must not be used.
  AudioManager::DestroyInstance();
  PlayUiSound(UiSound::Click);  // nothing left to play it: silently nothing
}

using AudioStoppable = AudioFixture;

TEST_F(AudioStoppable, ThinkingTwiceLeavesOneCopyPlaying) {
  AudioManager* audio = Start();
  audio->PlayThinkingSFX();
  audio->PlayThinkingSFX();
  // The second call replaces the first copy. Without that, repeated calls would pile up sounds
  // that one stop has to clear.
  EXPECT_EQ(audio->StoppableCount(), 1u);
  auto live = backend->Live(audio->thinkingSFX.Clip);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(live[0], backend->voices.back());  // the new copy, from its start
  EXPECT_TRUE(live[0]->playing);
}

TEST_F(AudioStoppable, AnAnswerOrTimeOutStopsTheThinkingLoopAtOnce) {
  // Couples the method under test with the slot it should play, so the last check can confirm
  // which sound remains.
  struct Case {
    const char* name;
    void (AudioManager::*play)();
    SFX AudioManager::*slot;
  };
  const Case cases[] = {
      {"correct", &AudioManager::PlayCorrectAnswerSFX, &AudioManager::correctAnswerSFX},
      {"incorrect", &AudioManager::PlayIncorrectAnswerSFX, &AudioManager::incorrectAnswerSFX},
      {"time out", &AudioManager::PlayTimeOutSFX, &AudioManager::timeOutSFX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new service per case keeps the previous case's answer sound out of the live count below.
    AudioManager* audio = Restart();
    audio->PlayThinkingSFX();
    auto thinking = backend->voices.back();
    (audio->*c.play)();
    // Checked without a tick: the thinking sound is cut, not faded, and the answer's own sound is
    // the single live voice.
    EXPECT_TRUE(thinking->destroyed);
    EXPECT_EQ(audio->StoppableCount(), 0u);
    EXPECT_EQ(backend->Live().size(), 1u);
    EXPECT_EQ(backend->Live()[0]->clip, (audio->*c.slot).Clip);
  }
}

TEST_F(AudioStoppable, StoppingTouchesOnlyCopiesOfTheSameClip) {
  AudioManager* audio = Start();
  // Copies are matched by clip, so these two differ in path while sharing the same level.
  const SFX a{"/sounds/a.ogg", 1}, b{"/sounds/b.ogg", 1};
  audio->PlayStoppableSFX(a);
  audio->PlayStoppableSFX(a);
  audio->PlayStoppableSFX(b);
  audio->StopStoppableSFX(a);
  EXPECT_TRUE(backend->Live("/sounds/a.ogg").empty());
  EXPECT_EQ(backend->Live("/sounds/b.ogg").size(), 1u);
  EXPECT_EQ(audio->StoppableCount(), 1u);

  // A natural end must also remove the entry, otherwise StoppableCount would keep counting
  // finished voices.
  FakeAudioBackend::Finish(backend->Live("/sounds/b.ogg")[0]);  // ends by itself
  EXPECT_EQ(audio->StoppableCount(), 0u);
  EXPECT_TRUE(backend->Live().empty());
}

TEST_F(AudioStoppable, AStoppableCopyFollowsTheEffectsChannelAtItsOwnLevel) {
  AudioManager* audio = Start();
  audio->thinkingSFX.Volume = 0.5f;
  audio->OverrideSFXVolume(0.0f);  // microphone on: starts silent rather than at full for a frame
  clock.Advance(3.0);
  audio->PlayThinkingSFX();
  auto thinking = backend->voices.back();
  EXPECT_EQ(thinking->volume, 0.0f);
  audio->OverrideSFXVolume(1.0f);
  clock.Tick(kFrame);
  // One frame from 0 toward 1 brings the channel to 0.05, and the slot level 0.5 makes that 0.025.
  EXPECT_NEAR(thinking->volume, Expected(0, 1, kFrame, 1) * 0.5, 1e-5);
  clock.Advance(3.0);
  EXPECT_FLOAT_EQ(thinking->volume, 0.5f);
}

using AudioMusic = AudioFixture;

TEST_F(AudioMusic, SetMusicLoopsTheClipFromItsStart) {
  AudioManager* audio = Start();
  const SFX menu{"/sounds/menu.ogg", 0.8f};
  audio->SetMusic(menu);
  auto first = backend->voices.back();
  EXPECT_TRUE(first->loop);
  EXPECT_TRUE(first->playing);
  // The music channel and overall volume are 1, so the clip's own level 0.8 is what remains.
  EXPECT_FLOAT_EQ(first->volume, 0.8f);
  audio->SetMusic(menu);  // the same clip again restarts it
  EXPECT_TRUE(first->destroyed);
  EXPECT_EQ(backend->Live("/sounds/menu.ogg").size(), 1u);
  audio->SetMusic(SFX{});  // no clip: silence
  EXPECT_TRUE(backend->Live().empty());
  EXPECT_FALSE(audio->IsMusicPlaying());
}

TEST_F(AudioMusic, ASceneChangeStopsTheMusicAtOnceEvenIfTheNextSceneUsesTheSame) {
  // Passed to the service by WatchSceneChanges and owned by the test, so it has to outlive the
  // subscription.
  engine::Event<QString> sceneChanged;
  AudioManager* audio = Start();
  audio->WatchSceneChanges(sceneChanged);
  const SFX menu{"/sounds/menu.ogg", 1};
  audio->SetMusic(menu);
  auto before = backend->voices.back();
  audio->PlayClickSFX();

  sceneChanged.Invoke("Menu");
  EXPECT_TRUE(before->destroyed);
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_EQ(backend->Live().size(), 1u);  // effects are not scene-bound

  audio->SetMusic(menu);  // the next scene's music player
  EXPECT_EQ(backend->Live("/sounds/menu.ogg").at(0)->plays, 1);
  // The second SetMusic must create a new voice that starts from the beginning, not revive the
  // stopped one.
  EXPECT_NE(backend->Live("/sounds/menu.ogg").at(0), before);

  // Destroyed inside the test because the local event dies when the body ends, before TearDown.
  // The service can still unsubscribe from it here.
  AudioManager::DestroyInstance();
  EXPECT_EQ(sceneChanged.SubscriberCount(), 0u);  // unsubscribed with the service
}

TEST_F(AudioMusic, MutedMusicKeepsPlayingSilently) {
  AudioManager* audio = Start();
  audio->SetMusic(SFX{"/sounds/menu.ogg", 1});
  audio->SetMusicVolume(0.0f);
  clock.Advance(3.0);
  // The same voice is followed through mute and unmute. Easing to 0 must not stop it, so raising
  // the volume makes it audible again without a restart.
  auto music = backend->Live("/sounds/menu.ogg").at(0);
  EXPECT_EQ(music->volume, 0.0f);
  EXPECT_TRUE(music->playing);
  audio->SetMusicVolume(1.0f);
  clock.Advance(3.0);
  EXPECT_EQ(music->volume, 1.0f);
}

}  // namespace
}  // namespace dana::ui::testing
