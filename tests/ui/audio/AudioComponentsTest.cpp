/*
 * Loads small QML scenes from strings and checks that their sound elements reach AudioManager.
 * Clicks are raised by invoking the button's signal, and music starts are driven by ticking the
 * fixture's clock. The results are read from the fake backend's list of created voices, where the
 * last entry is the newest. A test calls Load first and must check root before it uses Find.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>

#include "AudioTestFixture.h"
#include "app/AppQml.h"
#include "ui/ClickSFX.h"
#include "ui/MusicPlayer.h"

namespace dana::ui::testing {
namespace {

// The QML side: buttons with ClickSFX / BubbleSFX inside, a scene's MusicPlayer.
class AudioComponents : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    engine = std::make_unique<QQmlEngine>();
    app::PrepareQmlEngine(*engine);
    scopedClock = std::make_unique<engine::ScopedMainClock>(clock);
    audio = Start();
  }
  // Everything is released by hand because the members would otherwise live on until the
  // destructor, after the base TearDown has run. Objects go before the component and engine that
  // made them.
  void TearDown() override {
    root.reset();
    component.reset();
    engine.reset();  // before the service it may hold as its singleton
    scopedClock.reset();
    AudioFixture::TearDown();
  }
  // Compiles the text in memory; the URL only gives it a base address. Failures are recorded with
  // EXPECT and do not stop the test, so the result can be null and callers assert root themselves.
  QObject* Load(const char* qml) {
    component = std::make_unique<QQmlComponent>(engine.get());
    component->setData(qml, QUrl::fromLocalFile(QStringLiteral("/audio-tests/Test.qml")));
    EXPECT_TRUE(component->isReady()) << component->status() << " " << component->errorString().toStdString();
    root.reset(component->create());
    EXPECT_TRUE(root) << component->errorString().toStdString();
    return root.get();
  }
  // Searches below root, not root itself, and returns null for an unknown name. It must not be
  // called before Load has succeeded.
  QObject* Find(const char* name) { return root->findChild<QObject*>(name); }

  std::unique_ptr<engine::ScopedMainClock> scopedClock;
  AudioManager* audio = nullptr;
  std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QQmlComponent> component;
  std::unique_ptr<QObject> root;
};

TEST_F(AudioComponents, AButtonsClickPlaysItsSound) {
  Load(R"(
    import QtQuick
    import QtQuick.Controls
    import Dana
    Item {
      Button { objectName: "ok"; ClickSFX {} }
      Button { objectName: "invite"; BubbleSFX {} }
      Button { objectName: "plain" }
    })");
  ASSERT_TRUE(root);
  // Invoking the signal by name emits it directly, so no window or mouse event is needed.
  QMetaObject::invokeMethod(Find("ok"), "clicked");
  ASSERT_EQ(backend->voices.size(), 1u);
  EXPECT_EQ(backend->voices.back()->clip, audio->clickSFX.Clip);

  QMetaObject::invokeMethod(Find("invite"), "clicked");
  ASSERT_EQ(backend->voices.size(), 2u);
  EXPECT_EQ(backend->voices.back()->clip, audio->bubbleSFX.Clip);

  // A button without a hook adds no voice, so the count stays at the two from before.
  QMetaObject::invokeMethod(Find("plain"), "clicked");
  EXPECT_EQ(backend->voices.size(), 2u);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AudioComponents, AHookWithoutAButtonWarnsAndStaysQuiet) {
  Load(R"(
    import QtQuick
    import Dana
    Item { ClickSFX { objectName: "lost" } })");
  ASSERT_TRUE(root);
  // The parent here is a plain Item, which has no clicked signal to connect to.
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_FALSE(static_cast<ClickSFX*>(Find("lost"))->IsAttached());
}

TEST_F(AudioComponents, AHookDestroyedBeforeItsButtonLeavesTheButtonWorking) {
  Load(R"(
    import QtQuick.Controls
    Button { objectName: "b" })");
  ASSERT_TRUE(root);
  {
    // Lives on the stack so that the closing brace destroys it while the button remains. The click
    // after that must leave the voice count at 1.
    ClickSFX hook;
    ASSERT_TRUE(hook.Attach(root.get()));
    QMetaObject::invokeMethod(root.get(), "clicked");
    EXPECT_EQ(backend->voices.size(), 1u);
  }
  QMetaObject::invokeMethod(root.get(), "clicked");
  EXPECT_EQ(backend->voices.size(), 1u);
}

TEST_F(AudioComponents, AScenesMusicPlayerStartsItsMusicOnTheNextFrame) {
  Load(R"(
    import QtQuick
    import Dana
    Item { MusicPlayer { objectName: "music"; clip: "sounds/menuMusic.ogg"; volume: 0.5 } })");
  ASSERT_TRUE(root);
  // Loading alone starts nothing. Music begun here would be stopped by the scene change on the
  // next line.
  EXPECT_FALSE(audio->IsMusicPlaying());
  audio->OnActiveSceneChanged();  // the scene change may come after the scene was built
  clock.Tick(1.0 / 60.0);
  ASSERT_TRUE(audio->IsMusicPlaying());
  EXPECT_TRUE(audio->CurrentMusicClip().endsWith("assets/sounds/menuMusic.ogg"));
  EXPECT_TRUE(backend->voices.back()->loop);
  // The player's level 0.5 times the music channel and overall volumes, both 1 on a first start.
  EXPECT_FLOAT_EQ(backend->voices.back()->volume, 0.5f);
  clock.Tick(1.0 / 60.0);
  EXPECT_EQ(backend->voices.size(), 1u);  // once per scene start
}

TEST_F(AudioComponents, AMusicPlayerGoneBeforeItsFrameStartsNothing) {
  Load(R"(
    import QtQuick
    import Dana
    Item { MusicPlayer { clip: "sounds/menuMusic.ogg" } })");
  ASSERT_TRUE(root);
  root.reset();
  clock.Tick(1.0 / 60.0);
  EXPECT_FALSE(audio->IsMusicPlaying());
  // The pending frame callback must go away with the player, or the clock would call into a
  // destroyed object.
  EXPECT_EQ(clock.CallbackCount(), 0u);
}

TEST_F(AudioComponents, QmlCallsTheServiceAndReadsItsVolumes) {
  Load(R"(
    import QtQuick
    import Dana
    Item {
      property real sfx: AudioManager.CurrentSFXVolume
      Component.onCompleted: { AudioManager.SetSFXVolume(0.25); AudioManager.PlayPressPlaySFX() }
    })");
  // Component.onCompleted runs inside create(), so both service calls have already happened here.
  ASSERT_TRUE(root);
  EXPECT_FLOAT_EQ(audio->GetSFXVolume(), 0.25f);
  // The binding was first evaluated before onCompleted changed the volume, so 0.25 can only arrive
  // through the property's change notification.
  EXPECT_FLOAT_EQ(root->property("sfx").toFloat(), 0.25f);
  ASSERT_EQ(backend->voices.size(), 1u);
  EXPECT_EQ(backend->voices.back()->clip, audio->startGameSFX.Clip);
}

}  // namespace
}  // namespace dana::ui::testing
