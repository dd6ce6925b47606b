/*
 * Exercises audio playback in two settings: with no output device, where the service must stay
 * usable after a single warning, and with a real device, where clips run to their end. The
 * device-free tests go through AudioManager and move the fixture's clock by hand. The device tests
 * create voices straight from QtAudioBackend and let qWaitFor run the event loop until the end
 * callbacks arrive. Both count reports in the fixture's warnings list.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "AudioTestFixture.h"
#include "engine/Assets.h"
#include "ui/AudioQtBackend.h"

namespace dana::ui::testing {
namespace {

using AudioWithoutDevice = AudioFixture;

TEST_F(AudioWithoutDevice, PlaysNothingAndWarnsOnceWithoutFailing) {
  // The probe returns false, which forces the no-device path even on a machine that has speakers.
  AudioManager* audio = StartWith(CreateDefaultAudioBackend([] { return false; }));
  // An ASSERT, because the next line indexes warnings[0].
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("No audio output"), std::string::npos);
  EXPECT_FALSE(audio->IsAudioAvailable());

  for (int round = 0; round < 3; ++round) {
    audio->PlayClickSFX();
    audio->PlayThinkingSFX();
    audio->PlayCorrectAnswerSFX();
    audio->PlayEmojiSFX("sounds/bubbleSFX.wav");
    audio->PlayCustomSFX("sounds/missing.wav", 1);
    audio->SetMusic(SFX{engine::AssetPath("sounds/menuMusic.ogg"), 1});
    // The rounds set 0, 0.2 and 0.4, so the last value is the one expected in saved below.
    audio->SetSFXVolume(0.2f * round);
    clock.Advance(0.5);
  }
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(audio->StoppableCount(), 0u);
  EXPECT_FALSE(audio->IsMusicPlaying());
  EXPECT_FLOAT_EQ(saved["sfx_volume"], 0.4f);  // the volumes still work and are stored
}

// Whatever this machine has: the default backend never fails and says at most one thing.
TEST_F(AudioWithoutDevice, TheDefaultBackendStartsOnAnyMachine) {
  QElapsedTimer timer;
  timer.start();
  AudioManager* audio = StartWith(nullptr);
  EXPECT_LT(timer.elapsed(), 5000);  // no waiting on an absent sound server
  audio->PlayClickSFX();
  clock.Advance(0.1);
  EXPECT_LE(warnings.size(), 1u);
  // Exactly one of the two holds: audio is available and nothing was said, or it is not and a
  // warning says so.
  EXPECT_EQ(warnings.empty(), audio->IsAudioAvailable());
}

// Real playback, only where an audio output exists (developer machines; CI has none).
class QtBackendWithDevice : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    // A skip in SetUp keeps the test body from running, but TearDown still runs, so the base SetUp
    // has to come first.
    if (!HasAudioOutput()) GTEST_SKIP() << "no audio output on this machine";
  }
};

TEST_F(QtBackendWithDevice, ClipsPlayToTheirEndAndLoopsKeepGoing) {
  QtAudioBackend backend;
  // The callbacks capture this by reference, so it is declared before the voices and outlives
  // them.
  int finished = 0;
  auto wav = backend.CreateVoice(engine::AssetPath("sounds/clickSFX.wav"), false, [&] { ++finished; });
  // The looping clip (1.7 s) is shorter than the Ogg one-shot (2.6 s): it must have wrapped.
  auto ogg = backend.CreateVoice(engine::AssetPath("sounds/farCarPassbySFX.ogg"), false, [&] { ++finished; });
  auto loop =
      backend.CreateVoice(engine::AssetPath("sounds/closeBikePassbySFX.ogg"), true, [&] { ++finished; });
  ASSERT_TRUE(wav && ogg && loop);
  for (auto* v : {wav.get(), ogg.get(), loop.get()}) {
    v->SetVolume(0.1f);
    v->Play();
    EXPECT_TRUE(v->IsPlaying());
  }
  // The one-shots account for both counts. Eight seconds leaves ample room for the 2.6 s clip, and
  // the next check rules out that the loop supplied one of the two.
  EXPECT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 8000));
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_FALSE(wav->IsPlaying());
  loop->Stop();
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_TRUE(warnings.empty());
}

TEST_F(QtBackendWithDevice, AMissingClipIsReportedOnceAndPlaysNothing) {
  QtAudioBackend backend;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(backend.CreateVoice("/no/such/clip.wav", false, {}), nullptr);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(QtBackendWithDevice, AnUndecodableClipEndsAtOnceAndIsReportedOnce) {
  QTemporaryDir dir;
  const QString bad = dir.filePath("bad.wav");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("this is not a wave file");
  // Closing flushes the text to disk before the backend opens the same path.
  file.close();

  QtAudioBackend backend;
  backend.Preload(bad);
  for (int i = 0; i < 3; ++i) {
    bool ended = false;
    auto voice = backend.CreateVoice(bad, false, [&] { ended = true; });
    // Both outcomes are allowed: no voice at all, or a voice that ends soon after Play. The
    // warning count must be one either way.
    if (!voice) continue;  // found bad while preloading
    voice->Play();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 3000)) << "play " << i;
  }
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(QtBackendWithDevice, AVoiceDestroyedFromItsOwnEndIsSafe) {
  QtAudioBackend backend;
  // Declared before it is assigned so the callback can capture it by reference and destroy the
  // voice while that voice is still reporting its end.
  std::unique_ptr<IAudioVoice> voice;
  voice = backend.CreateVoice(engine::AssetPath("sounds/clickSFX.wav"), false, [&] { voice.reset(); });
  ASSERT_TRUE(voice);
  voice->Play();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !voice; }, 5000));
  // The pooled player is reused for the next play of the clip.
  auto again = backend.CreateVoice(engine::AssetPath("sounds/clickSFX.wav"), false, {});
  ASSERT_TRUE(again);
  again->Play();
  EXPECT_TRUE(again->IsPlaying());
}

}  // namespace
}  // namespace dana::ui::testing
