/*
 * Drives a popup manager over three fixed popups and one dimmed background, and checks which
 * panels are visible, which signals are raised and what is logged. Opening a popup makes it
 * current and remembers the one before it, whose panel closes a frame later. Closing hides the
 * background at once and the panel later, after one frame or when its tweens have ended. A popup
 * with the reopen flag then brings the previous one back. Many of the tests are about the order of
 * these delayed steps, so the number of frames or seconds between calls matters.
 */
#include <QSignalSpy>

#include "MenuFixture.h"
#include "menu/PopupManager.h"

namespace dana::menu::testing {
namespace {

// Fixed popups over a dimmed background: A (plain, with open and close buttons), B (it fades in
// on open and out on close, and reopens the popup under it when it closes) and C (plain, and
// reopens the popup under it).
constexpr char kTwoPopups[] = R"(
Item {
  width: 405; height: 720
  Rectangle { id: dim; objectName: 'dim'; anchors.fill: parent; signal clicked }
  Rectangle { objectName: 'otherDim'; anchors.fill: parent; signal clicked }
  Item { id: a; objectName: 'a'; AbstractButton { id: closeA; objectName: 'closeA' } }
  Item {
    id: b; objectName: 'b'
    TweenPreset { id: fadeB; objectName: 'fadeB'; tweenKind: TweenPreset.Fade; endValueFade: 1
                  customInitial: true; initialValueFade: 0; duration: 0.5; playOnClick: false }
  }
  Item { id: c; objectName: 'c' }
  AbstractButton { id: openA; objectName: 'openA' }
  PopupManager {
    id: manager; objectName: 'manager'; backgroundButton: dim
    popups: [
      FixedPopup { objectName: 'popupA'; title: 'A'; panel: a; buttonsToOpen: [openA]; buttonsToClose: [closeA] },
      FixedPopup { objectName: 'popupB'; title: 'B'; panel: b; openPreviousPopupOnClose: true
                   onOpen: fadeB.Play(); onClose: fadeB.Rewind() },
      FixedPopup { title: 'C'; panel: c; openPreviousPopupOnClose: true }
    ]
  }
}
)";

// Popups are addressed by title or by their place in the layout's list: A is 0, B is 1 and C is 2.
class PopupManagerTest : public MenuFixture {
 protected:
  // The item pointers belong to the loaded layout, so they are looked up again after each load.
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NE(Load(kTwoPopups), nullptr);
    manager = Find<PopupManager>("manager");
    a = Find("a");
    b = Find("b");
    c = Find("c");
    dim = Find("dim");
  }
  Popup* PopupB() { return Find<Popup>("popupB"); }

  PopupManager* manager = nullptr;
  QQuickItem *a = nullptr, *b = nullptr, *c = nullptr, *dim = nullptr;
};

TEST_F(PopupManagerTest, SetUpHidesEveryPanelAndTheBackground) {
  EXPECT_FALSE(a->isVisible());
  EXPECT_FALSE(b->isVisible());
  EXPECT_FALSE(dim->isVisible());
  EXPECT_FALSE(manager->IsAnyPopupOpen());
}

// The flag after the index decides whether the popup's own open event is raised. The background
// signal does not depend on it and comes with both opens.
TEST_F(PopupManagerTest, OpeningShowsThePanelAndTheBackgroundAndRaisesTheEvents) {
  QSignalSpy opened(PopupB(), &Popup::open);
  QSignalSpy background(manager, &PopupManager::openBackground);
  EXPECT_TRUE(manager->OpenPopup(QStringLiteral("B")));
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(dim->isVisible());
  EXPECT_EQ(manager->CurrentPopupIndex(), 1);
  EXPECT_EQ(manager->PreviousPopupIndex(), std::nullopt) << "nothing was open before";
  EXPECT_EQ(opened.count(), 1);
  EXPECT_EQ(background.count(), 1);

  manager->OpenPopup(0, false);
  EXPECT_EQ(opened.count(), 1) << "no events asked for A; B's open is not raised again";
  EXPECT_EQ(background.count(), 2) << "the background event is raised on every open";
}

TEST_F(PopupManagerTest, AnUnknownTitleIsAnErrorThatOpensNothing) {
  EXPECT_FALSE(manager->OpenPopup(QStringLiteral("Shop")));
  EXPECT_FALSE(manager->IsAnyPopupOpen());
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "Shop popup not found!");
}

// Opening C while A is open and then closing C reopens A, however many frames lie between and
// whether or not the close waits: the close of A that opening C started must not hide A again
// once A was reopened.
struct PreviousCase {
  // With 0 frames, C is closed while the close of A that its opening started is still pending.
  // With 1 or more, A has already been hidden and has to be shown again.
  int framesBetween;
  bool waitForTweens;
};

class PreviousPopupTest : public PopupManagerTest, public ::testing::WithParamInterface<PreviousCase> {};

TEST_P(PreviousPopupTest, ClosingTheTopPopupReopensTheOneUnderIt) {
  manager->OpenPopup(QStringLiteral("A"));
  Frame();
  manager->OpenPopup(QStringLiteral("C"));
  EXPECT_EQ(manager->PreviousPopupIndex(), 0);
  Frames(GetParam().framesBetween);
  if (GetParam().framesBetween > 0) {
    EXPECT_FALSE(a->isVisible()) << "A closes a frame after C opened";
  }

  // C has no animation of its own, so waiting for tweens or not must lead to the same end: A
  // visible and current again.
  manager->ClosePopup(2, true, GetParam().waitForTweens);
  RunFor(1.0);
  EXPECT_FALSE(c->isVisible());
  EXPECT_TRUE(a->isVisible());
  EXPECT_TRUE(dim->isVisible());
  EXPECT_EQ(manager->CurrentPopupIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviousPopupTest,
                         ::testing::Values(PreviousCase{0, true}, PreviousCase{0, false},
                                           PreviousCase{1, true}, PreviousCase{5, false}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so a case
                           // is spelled out, as in After0FramesWaiting.
                           return "After" + std::to_string(info.param.framesBetween) + "Frames" +
                                  (info.param.waitForTweens ? "Waiting" : "NotWaiting");
                         });

TEST_F(PopupManagerTest, ReopeningWaitsForTheTopPopupsAnimations) {
  manager->OpenPopup(QStringLiteral("A"));
  Frame();
  manager->OpenPopup(QStringLiteral("B"));
  // B must have finished fading in, since a popup that is not forced refuses to close while its
  // panel animates.
  RunFor(0.5);  // B's fade-in ends
  manager->ClosePopup(1, true, true);
  // B's fade-out takes 0.5 s. After 0.4 s A is still hidden, and after 0.55 s in total B has gone
  // and A is back.
  RunFor(0.4);
  EXPECT_FALSE(a->isVisible()) << "A comes back once B's fade-out has ended";
  RunFor(0.15);
  EXPECT_FALSE(b->isVisible());
  EXPECT_TRUE(a->isVisible());
}

// Reopening needs both the closing popup's flag and a close with events. C has the flag but is
// closed without events; A is closed with events but lacks the flag.
TEST_F(PopupManagerTest, ClosingWithoutEventsOrWithoutTheFlagReopensNothing) {
  manager->OpenPopup(QStringLiteral("A"));
  manager->OpenPopup(QStringLiteral("C"));
  manager->ClosePopup(2, false, false);
  // A reopening would come with a delay, so a full second passes before the test concludes that
  // there was none.
  RunFor(1.0);
  EXPECT_FALSE(manager->IsAnyPopupOpen()) << "without events nothing is reopened";

  manager->OpenPopup(QStringLiteral("C"));
  manager->OpenPopup(QStringLiteral("A"));
  Frame();
  manager->ClosePopup(0, true, false);
  RunFor(1.0);
  EXPECT_FALSE(manager->IsAnyPopupOpen()) << "A does not reopen what was under it";
  EXPECT_FALSE(dim->isVisible());
}

TEST_F(PopupManagerTest, APopupReopenedOverItselfStillCloses) {
  manager->OpenPopup(2, true);
  // C is now its own previous popup and has the reopen flag. Followed blindly, that would bring C
  // back each time it closes, so the close must win here.
  manager->OpenPopup(2, true);  // the previous popup is C itself
  ASSERT_EQ(manager->PreviousPopupIndex(), 2);
  manager->ClosePopup(2, true, false);
  RunFor(0.5);
  EXPECT_FALSE(c->isVisible());
  EXPECT_FALSE(dim->isVisible());
}

TEST_F(PopupManagerTest, TheCloseWaitsForThePanelsOwnAnimations) {
  QSignalSpy closed(PopupB(), &Popup::close);
  manager->OpenPopup(QStringLiteral("B"));
  RunFor(0.5);  // the fade-in ends
  // Precondition for the close below: with a tween still running on B, which is not forced, the
  // close would be ignored.
  ASSERT_FALSE(manager->IsAnyTweens(1));

  manager->ClosePopup(1, true, true);
  // The close event is raised at the start because its handler is what rewinds the fade. The panel
  // then stays for that 0.5 s: still visible at 0.45 s, hidden by 0.55 s.
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(dim->isVisible()) << "the background goes at once";
  EXPECT_TRUE(manager->IsClosing(1));
  RunFor(0.45);
  EXPECT_TRUE(b->isVisible()) << "the fade-out still plays";
  EXPECT_GT(b->opacity(), 0.0);
  RunFor(0.1);
  EXPECT_FALSE(b->isVisible());
  EXPECT_FALSE(manager->IsClosing(1));
}

// Not waiting for tweens still leaves one frame before the panel is hidden, so code that closes a
// popup can't count on it being gone when the call returns.
TEST_F(PopupManagerTest, WithoutWaitingThePanelGoesOneFrameLater) {
  manager->OpenPopup(QStringLiteral("A"));
  manager->ClosePopup(0, true, false);
  EXPECT_TRUE(a->isVisible());
  Frame();
  EXPECT_FALSE(a->isVisible());
}

struct PlayingCase {
  const char* name;
  bool forceOnClose;
  bool closes;
};

class ClosingWhilePlayingTest : public PopupManagerTest, public ::testing::WithParamInterface<PlayingCase> {};

// The close comes 0.2 s into B's 0.5 s fade-in. Unforced, it is dropped and not postponed: no
// close event is raised and B is still visible 0.6 s later. Forced, the event is raised and the
// panel goes.
TEST_P(ClosingWhilePlayingTest, OnlyAForcedPopupClosesWhileItsPanelAnimates) {
  PopupB()->setProperty("forceOnClose", GetParam().forceOnClose);
  QSignalSpy closed(PopupB(), &Popup::close);
  manager->OpenPopup(QStringLiteral("B"));
  RunFor(0.2);
  ASSERT_TRUE(manager->IsAnyTweens(1));
  manager->ClosePopup(1, true, true);
  EXPECT_EQ(closed.count(), GetParam().closes ? 1 : 0);
  RunFor(0.6);
  EXPECT_EQ(b->isVisible(), !GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingWhilePlayingTest,
                         ::testing::Values(PlayingCase{"NotForced", false, false},
                                           PlayingCase{"Forced", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupManagerTest, ANonClosablePopupStaysOpen) {
  // The property is changed before A opens, and both ways out, a tap on the background and a
  // direct close of the current popup, must respect it.
  Find<Popup>("popupA")->setProperty("closable", false);
  manager->OpenPopup(QStringLiteral("A"));
  Click(dim);
  manager->CloseCurrentPopup();
  RunFor(0.2);
  EXPECT_TRUE(a->isVisible());
}

TEST_F(PopupManagerTest, TheButtonsAndTheBackgroundOpenAndCloseWithTheirSounds) {
  Click(Find("openA"));
  EXPECT_TRUE(a->isVisible());
  Click(Find("closeA"));
  // A frame runs after each close because the panel is hidden only then.
  Frame();
  EXPECT_FALSE(a->isVisible());
  Click(Find("openA"));
  Click(dim);
  Frame();
  EXPECT_FALSE(a->isVisible());
  // The close button has the closing sound, while a tap on the background gives the ordinary
  // click, although both close the popup.
  EXPECT_EQ(sounds, (std::vector<ui::UiSound>{ui::UiSound::Click, ui::UiSound::ClosePanel, ui::UiSound::Click,
                                              ui::UiSound::Click}));
}

TEST_F(PopupManagerTest, ABackgroundGivenLaterTakesOverTheTaps) {
  auto* later = Find("otherDim");
  // Replacing the background must also release the old one's clicks; otherwise the tap on it below
  // would close C.
  manager->setBackgroundButton(later);
  manager->OpenPopup(QStringLiteral("C"));
  EXPECT_TRUE(later->isVisible());
  Click(dim);  // the old background no longer closes anything
  Frame();
  EXPECT_TRUE(c->isVisible());
  Click(later);
  Frame();
  EXPECT_FALSE(c->isVisible());
}

TEST_F(PopupManagerTest, APopupWithoutAPanelIsAConfigurationError) {
  // The panel is taken away after set-up, so the missing panel is noticed when the popup is opened
  // and reported as an error line.
  Find<Popup>("popupA")->setPanel(nullptr);
  manager->OpenPopup(0, true);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "PopupManager::OpenPopup:: Current popup panel is null.");
}

}  // namespace
}  // namespace dana::menu::testing
