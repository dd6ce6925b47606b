/*
 * Drives scene changes on a manual clock and checks their timing, the cover over the screen, and
 * what survives a change. Most timing tests open a scene, then hand a load call to Trace, which
 * steps frames until the new scene is shown and records when each stage came. A load waits half a
 * second by default, with or without the cover, and swaps the scene after that. Scene contents
 * such as popups go with the old scene, while the services behind the Instance calls stay the same
 * objects across a second boot.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <optional>

#include "ShellFixture.h"
#include "app/FPSManager.h"
#include "app/InfoManager.h"
#include "app/Init.h"
#include "app/SceneLoader.h"
#include "text/PersianNumbers.h"
#include "ui/BackHistoryManager.h"
#include "ui/InfoPopup.h"
#include "ui/LoadingUI.h"
#include "ui/OnScreenNotification.h"

using dana::app::SceneLoader;

namespace dana::test {
namespace {

// What one load looked like, frame by frame, in game time from the LoadScene call.
struct LoadTrace {
  // The times start at -1, meaning not reached, so a stage that never happens cannot pass for one
  // at time zero.
  double loadedAt = -1;     // first frame at which the new scene was active
  double coverFullAt = -1;  // first frame at which the cover was fully up
  double shownAt = -1;      // OnSceneShown
  double maxOpacity = 0;
  double opacityBeforeLoad = -1;  // cover opacity just before the scene changed
};

class SceneLoaderTest : public ShellFixture {
 protected:
  // Runs start and watches the load until the scene named to is shown. Both subscriptions are made
  // before start, so an event raised inside the call itself is not missed. If the scene never
  // shows, the expectation fails and the unreached fields stay at -1.
  LoadTrace Trace(const QString& to, const std::function<void()>& start) {
    LoadTrace trace;
    const double t0 = clock_.Time();
    bool shown = false, loaded = false;
    auto shownSub = loader()->OnSceneShown.Subscribe([&](const QString& name) {
      if (name == to) {
        shown = true;
        trace.shownAt = clock_.Time() - t0;
      }
    });
    auto loadedSub = loader()->OnSceneLoaded.Subscribe([&](const QString& name) {
      if (name == to) loaded = true;
    });
    start();
    // Taken before the first frame, so there is an earlier value even if the scene changes in that
    // frame.
    double lastOpacity = loader()->CoverOpacity();
    EXPECT_TRUE(RunUntil([&] {
      const double t = clock_.Time() - t0;
      const double opacity = loader()->CoverOpacity();
      trace.maxOpacity = std::max(trace.maxOpacity, opacity);
      if (trace.coverFullAt < 0 && opacity >= 1.0) trace.coverFullAt = t;
      if (trace.loadedAt < 0 && loaded) {
        trace.loadedAt = t;
        // Uses the opacity of the previous frame, because in the frame of the change the cover may
        // already have begun to fall.
        trace.opacityBeforeLoad = lastOpacity;
      }
      lastOpacity = opacity;
      return shown;
    }));
    return trace;
  }
};

TEST_F(SceneLoaderTest, FadedLoadCoversWaitsHalfASecondLoadsAndUncovers) {
  Open("Loading");
  const LoadTrace trace = Trace("Menu", [&] { loader()->LoadScene("Menu"); });
  // The cover rises over fadeDuration while the old scene is still shown...
  EXPECT_NEAR(trace.coverFullAt, 0.5, kFrame + 1e-6);
  // The small allowance covers rounding from adding up frame times; a load before the half second
  // is over still fails.
  EXPECT_GE(trace.loadedAt, 0.5 - 1e-6);
  EXPECT_DOUBLE_EQ(trace.opacityBeforeLoad, 1.0);
  // ...and falls over fadeDuration once the new scene is in.
  EXPECT_NEAR(trace.shownAt - trace.loadedAt, 0.5, kFrame + 1e-6);
  EXPECT_DOUBLE_EQ(loader()->CoverOpacity(), 0.0);
  EXPECT_TRUE(loader()->IsInScene("Menu"));
}

TEST_F(SceneLoaderTest, CoverIsHalfwayUpHalfwayThroughTheFadeIn) {
  Open("Loading");
  loader()->LoadScene("Menu");
  RunFor(0.25);
  // A straight rise would stand at 0.5 here; the wide bounds leave room for another curve.
  EXPECT_GT(loader()->CoverOpacity(), 0.3);
  EXPECT_LT(loader()->CoverOpacity(), 1.0);
  EXPECT_TRUE(loader()->IsInScene("Loading"));
}

TEST_F(SceneLoaderTest, WithoutFadeTheLoadStillWaitsFadeDurationAndTheCoverStaysDown) {
  Open("Loading");
  // A light scene: the real sign-in scene's first build (its controls) takes real time the
  // manual clock would count as frames.
  loader()->SetSceneUrl("Login", QUrl("qrc:/qt/qml/Dana/ScenePlaceholder.qml"));
  const LoadTrace trace = Trace("Login", [&] { loader()->LoadScene("Login", false); });
  EXPECT_GE(trace.loadedAt, 0.5 - 1e-6);
  EXPECT_LT(trace.loadedAt, 0.5 + 0.5);  // the wait, then the load itself
  EXPECT_DOUBLE_EQ(trace.maxOpacity, 0.0);
  // With no cover to lower, the scene counts as shown in the same frame in which it was loaded.
  EXPECT_NEAR(trace.shownAt, trace.loadedAt, 1e-9);
}

TEST_F(SceneLoaderTest, RestartWithoutFadeWaitsTooAndRunsANewBoot) {
  Open("Loading");
  // A QPointer becomes null when its object is destroyed, which proves below that the old boot
  // scene is gone even though the new one has the same name.
  QPointer<QObject> firstBoot = loader()->ActiveScene();
  const LoadTrace trace = Trace("Loading", [&] { loader()->RestartGameWithoutFade(); });
  EXPECT_GE(trace.loadedAt, 0.5 - 1e-6);
  EXPECT_DOUBLE_EQ(trace.maxOpacity, 0.0);
  EXPECT_TRUE(firstBoot.isNull());
  EXPECT_NE(loader()->ActiveScene(), nullptr);
}

TEST_F(SceneLoaderTest, UseFadeoutFalseStillFadesOut) {
  Open("Loading");
  // The nullopt leaves the fade-out at its usual length, so only the last argument differs from a
  // plain load.
  const LoadTrace trace = Trace("Menu", [&] { loader()->LoadScene("Menu", true, std::nullopt, false); });
  EXPECT_NEAR(trace.shownAt - trace.loadedAt, 0.5, kFrame + 1e-6);
  EXPECT_DOUBLE_EQ(loader()->CoverOpacity(), 0.0);
}

TEST_F(SceneLoaderTest, OverrideDurationSetsOnlyTheFadeOut) {
  Open("Loading");
  // Only the way down changes: the cover still takes 0.5 s to rise, then 0.2 s to fall.
  const LoadTrace trace = Trace("Menu", [&] { loader()->LoadScene("Menu", true, 0.2f); });
  EXPECT_NEAR(trace.coverFullAt, 0.5, kFrame + 1e-6);
  EXPECT_GE(trace.loadedAt, 0.5 - 1e-6);
  EXPECT_NEAR(trace.shownAt - trace.loadedAt, 0.2, kFrame + 1e-6);
}

TEST_F(SceneLoaderTest, ShortcutsLoadTheirScenes) {
  Open("Login");
  Trace("Menu", [&] { loader()->LoadMenu(); });
  EXPECT_TRUE(loader()->IsInScene("Menu"));
  const LoadTrace restart = Trace("Loading", [&] { loader()->RestartGame(); });
  EXPECT_DOUBLE_EQ(restart.maxOpacity, 1.0);
  EXPECT_TRUE(loader()->IsInScene("Loading"));
}

TEST_F(SceneLoaderTest, IsInSceneComparesTheNameExactly) {
  Open("Matchmake");
  // "Match" is both a scene of its own and the start of "Matchmake", so a prefix comparison would
  // give a wrong yes.
  const struct {
    const char* name;
    bool expected;
  } cases[] = {
      {"Matchmake", true}, {"matchmake", false}, {"Match", false}, {"Matchmake ", false}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(loader()->IsInScene(c.name), c.expected) << c.name;
}

TEST_F(SceneLoaderTest, UnknownSceneIsRefusedWithoutAFade) {
  Open("Menu");
  loader()->LoadScene("Shop");
  // Longer than the 0.5 s wait and the 0.5 s fade-out together, so a load started by mistake would
  // have shown itself by now.
  RunFor(1.5);
  EXPECT_TRUE(loader()->IsInScene("Menu"));
  EXPECT_DOUBLE_EQ(loader()->CoverOpacity(), 0.0);
  EXPECT_EQ(loader()->LoadsInProgress(), 0);
}

TEST_F(SceneLoaderTest, SceneWithErrorsKeepsTheOldSceneAndUncovers) {
  Open("Menu");
  // The name is known but its address leads to no scene, so the load starts normally and fails
  // only when the scene is built.
  loader()->SetSceneUrl("Login", QUrl("qrc:/tests/missing/LoginScene.qml"));
  loader()->LoadScene("Login");
  // Waits on the number of running loads, since the active scene is not going to change.
  ASSERT_TRUE(RunUntil([&] { return loader()->LoadsInProgress() == 0; }));
  EXPECT_TRUE(loader()->IsInScene("Menu"));
  EXPECT_DOUBLE_EQ(loader()->CoverOpacity(), 0.0);
}

TEST_F(SceneLoaderTest, OnSceneLoadedNamesEachSceneOnce) {
  QStringList loaded;
  // Subscribed before Open, so that the first scene is counted as well.
  auto sub = loader()->OnSceneLoaded.Subscribe([&](const QString& name) { loaded << name; });
  Open("Loading");
  Trace("Menu", [&] { loader()->LoadMenu(); });
  EXPECT_EQ(loaded, (QStringList{"Loading", "Menu"}));
}

TEST_F(SceneLoaderTest, PopupsDieWithTheirSceneAndLeaveTheBackStack) {
  Open("Menu");
  QPointer<ui::InfoPopup> popup = app::InfoManager::Instance()->OpenPopup("x", {}, false, 7);
  ASSERT_TRUE(popup);
  EXPECT_EQ(ui::BackHistoryManager::Instance()->QueueSize(), 1);
  Trace("Login", [&] { loader()->LoadScene("Login"); });
  EXPECT_TRUE(popup.isNull());
  EXPECT_EQ(ui::BackHistoryManager::Instance()->QueueSize(), 0);
  // Its code went with it: the same popup can be opened again in the new scene.
  EXPECT_FALSE(app::InfoManager::Instance()->CurrentPopupCode().has_value());
  // A popup whose code was still held as current would show up here as a null result.
  EXPECT_NE(app::InfoManager::Instance()->OpenPopup("x", {}, false, 7), nullptr);
}

// The boot scene.

TEST_F(SceneLoaderTest, BootShowsThePersianVersionAndTheLoadingTextAfterHalfASecond) {
  loader()->LoadInitialScene("Loading");
  // Stops at the first frame in which the boot scene is active, so the half second below is
  // measured from there.
  ASSERT_TRUE(RunUntil([&] { return loader()->IsInScene("Loading"); }));
  auto* init = loader()->ActiveScene()->findChild<app::Init*>();
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init->VersionText().toStdString(), text::PersianNumbersUtils::ToPersianNumbers(DANA_VERSION));
  EXPECT_FALSE(init->VersionText().contains(QRegularExpression("[0-9]")));
  EXPECT_FALSE(init->LoadingTextVisible());
  // Ends two frames short of the half second; the three frames after it end one frame past, so the
  // text must appear within that narrow gap.
  RunFor(0.5 - 2 * kFrame);
  EXPECT_FALSE(init->LoadingTextVisible());
  RunFor(3 * kFrame);
  EXPECT_TRUE(init->LoadingTextVisible());
}

TEST_F(SceneLoaderTest, SecondBootKeepsTheFirstServicesAndTheirState) {
  auto* sceneLoader = SceneLoader::Instance();
  auto* info = app::InfoManager::Instance();
  auto* fps = app::FPSManager::Instance();
  auto* history = ui::BackHistoryManager::Instance();
  auto* loading = ui::LoadingUI::Instance();
  auto* notice = ui::OnScreenNotification::Instance();
  // Values unlike the defaults serve as marks: a service replaced by a fresh copy would lose them.
  loading->SetDisplayDelay(0.9);
  sceneLoader->SetFadeDuration(0.3);

  Open("Loading");
  Trace("Loading", [&] { loader()->RestartGame(); });
  auto* init = loader()->ActiveScene()->findChild<app::Init*>();
  ASSERT_NE(init, nullptr);
  EXPECT_TRUE(init->Started());
  // The boot scene placed new copies; each destroyed itself at once.
  EXPECT_TRUE(init->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
  EXPECT_EQ(SceneLoader::Instance(), sceneLoader);
  EXPECT_EQ(app::InfoManager::Instance(), info);
  EXPECT_EQ(app::FPSManager::Instance(), fps);
  EXPECT_EQ(ui::BackHistoryManager::Instance(), history);
  EXPECT_EQ(ui::LoadingUI::Instance(), loading);
  EXPECT_EQ(ui::OnScreenNotification::Instance(), notice);
  EXPECT_DOUBLE_EQ(ui::LoadingUI::Instance()->DisplayDelay(), 0.9);
  EXPECT_DOUBLE_EQ(SceneLoader::Instance()->FadeDuration(), 0.3);
  // Without a parent the loader is not deleted along with a scene's object tree.
  EXPECT_EQ(sceneLoader->parent(), nullptr);
}

TEST_F(SceneLoaderTest, BootHidesTheLoadingIndicator) {
  Open("Menu");
  ui::LoadingUI::Instance()->ShowLoading();
  // The indicator appears only after its display delay, so the clock has to run past that first.
  RunFor(ui::LoadingUI::Instance()->DisplayDelay() + 0.1);
  // Without this check the test would also pass if the indicator had never appeared.
  ASSERT_TRUE(ui::LoadingUI::Instance()->IsShown());
  Trace("Loading", [&] { loader()->RestartGame(); });
  EXPECT_FALSE(ui::LoadingUI::Instance()->IsShown());
}

}  // namespace
}  // namespace dana::test
