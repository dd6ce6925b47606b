/*
 * Checks the paged menu in two ways: its static rules as plain arithmetic, and the whole component
 * in a small QML layout driven frame by frame. A selection, whether from a tap, a swipe or a
 * direct call, sets a target index. Later frames then move the scroll position, the highlight
 * slider, and the flexible widths and colours of the bar toward it. The layout must run two frames
 * before its set-up is complete, which the fixture does ahead of each test. Expected values are
 * worked out from the numbers written in the layout, so changing one there means changing the
 * tests that use it.
 */
#include <QColor>
#include <QSignalSpy>
#include <cmath>

#include "MenuFixture.h"
#include "menu/MenuPanelsUI.h"

namespace dana::menu::testing {
namespace {

// Five panels in a horizontal scroll view, a bar whose buttons take their share of its 400
// units, and a highlight slider.
constexpr char kPanels[] = R"(
Item {
  width: 405; height: 720
  VarnelScrollRect {
    id: view; objectName: 'view'; anchors.fill: parent
    vertical: false; movementType: VarnelScrollRect.Clamped; inertia: false
    Row { height: view.height; Repeater { model: 5; Item { height: 720 } } }
  }
  Item { id: slider; objectName: 'slider'; property real value: -1 }
  Row {
    id: bar; width: 400; height: 60
    Repeater {
      model: panels.barButtons
      AbstractButton {
        required property var modelData
        required property int index
        objectName: 'button' + index
        height: 60
        width: bar.width * modelData.flexibleWidth / panels.totalFlexibleWidth
        Component.onCompleted: modelData.button = this
      }
    }
  }
  MenuPanelsUI {
    id: panels; objectName: 'panels'
    panelsScrollView: view; selectedMenu: slider; defaultBarButtonIndex: 2
    normalFlexibleWidth: 1; selectFlexibleWidth: 1.2; lerpDuration: 0.5; panelLerpSpeed: 5
    minDistanceToChangePanel: 0.3; fastSwipeMinDistance: 0.1; fastSwipeMaxTime: 0.25
    normalColor: '#808080'; selectedColor: '#ffffff'; panelExtraWidth: 100
    barButtons: [ BarButton { objectName: 'bar0' }, BarButton { objectName: 'bar1' }, BarButton { objectName: 'bar2' },
                  BarButton { objectName: 'bar3' }, BarButton { objectName: 'bar4' } ]
  }
}
)";

// Loads the five-panel layout afresh for each test and starts from the home panel, index 2, at
// scroll position 0.5.
class MenuPanelsUITest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    ASSERT_NE(Load(kPanels), nullptr);
    panels = Find<MenuPanelsUI>("panels");
    // The component finishes its set-up on the second frame; before that no panel is selected and
    // the tests would have nothing to start from.
    Frames(2);
    ASSERT_TRUE(panels->IsSetUp());
  }
  BarButton* Bar(int i) { return panels->BarButtons()[i]; }
  // Reads the laid-out width of the QML button, which follows from the flexible width that its
  // BarButton holds.
  double ButtonWidth(int i) { return Find(("button" + std::to_string(i)).c_str())->width(); }
  double Slider() { return Find<QObject>("slider")->property("value").toDouble(); }
  // A drag across the screen from x fraction `from` to `to` lasting `seconds`.
  void Drag(double from, double to, double seconds) {
    // Fractions become pixels of the 405-wide layout. The clock runs between begin and end, which
    // gives the swipe its duration, and the small vertical change of 10 must not matter.
    panels->OnBeginDrag(QPointF(from * 405, 300));
    RunFor(seconds);
    panels->OnEndDrag(QPointF(to * 405, 310));
  }

  MenuPanelsUI* panels = nullptr;
};

TEST(MenuPanelsRules, PanelWidthIsTheScreensShapeAtThePanelsHeightPlusTheExtra) {
  // The first two numbers are multiplied, divided by the panel's height and then widened by the
  // extra: 720 × 405 / 720 + 380 = 785. A height of 0 would divide by zero, so the width 405 is
  // used as it is, plus 100.
  EXPECT_DOUBLE_EQ(MenuPanelsUI::PanelWidth(720, 405, 720, 380), 785);
  EXPECT_DOUBLE_EQ(MenuPanelsUI::PanelWidth(1920, 1080, 1800, 380), 1920.0 * 1080 / 1800 + 380);
  EXPECT_DOUBLE_EQ(MenuPanelsUI::PanelWidth(640, 405, 0, 100), 505) << "no safe area: the screen's width";
}

// The target is the index over count - 1, so index 2 of 5 gives 2 / 4 = 0.5. With one panel the
// divisor would be 0, and the answer is 0 instead.
TEST(MenuPanelsRules, ScrollTargetsSpreadTheIndicesOverZeroToOne) {
  EXPECT_DOUBLE_EQ(MenuPanelsUI::ScrollTarget(0, 5), 0);
  EXPECT_DOUBLE_EQ(MenuPanelsUI::ScrollTarget(2, 5), 0.5);
  EXPECT_DOUBLE_EQ(MenuPanelsUI::ScrollTarget(4, 5), 1);
  EXPECT_DOUBLE_EQ(MenuPanelsUI::ScrollTarget(0, 1), 0) << "a single panel divides by nothing";
}

// One swipe on a five-panel menu and the index it should end on. A positive distance means that
// the finger moved left, which leads to the next panel.
struct SwipeCase {
  const char* name;
  int current;
  double distance;  // start x - end x, screen-width fractions
  double seconds;
  int expected;
};

class SwipeRuleTest : public ::testing::TestWithParam<SwipeCase> {};

// Both limits are strict. A distance of 0.1875 passes the fast threshold of 0.125 when the swipe
// takes 0.125 s, but at exactly 0.25 s the slow threshold of 0.25 applies and the panel stays. At
// either end of the row the index is kept within 0 to 4.
TEST_P(SwipeRuleTest, SelectsTheNeighbourOnlyPastTheThresholdOfItsSpeed) {
  const SwipeCase& c = GetParam();
  // Thresholds: a quarter of the screen, or an eighth for a swipe shorter than 0.25 s (values
  // a double holds exactly, so that "exactly the threshold" is exact).
  EXPECT_EQ(MenuPanelsUI::SwipeTarget(c.current, 5, 0.75, 0.75 - c.distance, c.seconds, 0.25, 0.125, 0.25),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeRuleTest,
    ::testing::Values(SwipeCase{"HalfTheThresholdSnapsBack", 2, 0.125, 0.5, 2},
                      SwipeCase{"LongSlowSwipeLeftGoesToTheNext", 2, 0.375, 0.5, 3},
                      SwipeCase{"LongSlowSwipeRightGoesToThePrevious", 2, -0.375, 0.5, 1},
                      SwipeCase{"ExactlyTheThresholdIsNotEnough", 2, 0.25, 0.5, 2},
                      SwipeCase{"FastShortSwipeChanges", 2, 0.1875, 0.125, 3},
                      SwipeCase{"HalfTheFastThresholdSnapsBack", 2, 0.0625, 0.125, 2},
                      SwipeCase{"FastShortSwipeBack", 2, -0.1875, 0.125, 1},
                      SwipeCase{"AtTheMaxTimeTheSlowThresholdApplies", 2, 0.1875, 0.25, 2},
                      SwipeCase{"NothingAfterTheLast", 4, 0.5, 0.5, 4},
                      SwipeCase{"NothingBeforeTheFirst", 0, -0.5, 0.5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuPanelsUITest, SetUpSizesThePanelsAndSelectsTheDefaultAtOnce) {
  auto* content = panels->panelsScrollView()->content();
  ASSERT_EQ(content->childItems().size(), 6);  // five panels and their repeater
  EXPECT_DOUBLE_EQ(content->childItems()[0]->width(), 720.0 * 405 / 720 + 100);
  EXPECT_EQ(panels->SelectedBarButtonIndex(), 2);
  EXPECT_TRUE(panels->IsDefaultIndexSelected());
  EXPECT_NEAR(panels->ScrollPosition(), 0.5, 1e-9);
  EXPECT_NEAR(Slider(), 0.5, 1e-9);
  // The five panels are 505 wide, 2525 together, so the 405-wide view can scroll by 2120. Half of
  // that is 1060, which is 50 past the middle panel's left edge at 1010.
  EXPECT_DOUBLE_EQ(panels->PanelViewOffset(2), 50) << "the middle panel's window is centred in it";
}

TEST_F(MenuPanelsUITest, TheSetUpWaitsTwoFrames) {
  // The fixture's layout is already set up, so a second one is loaded to watch the wait from its
  // beginning. The panels member still points into the first layout and is not used here.
  ASSERT_NE(Load(kPanels), nullptr);
  auto* fresh = Find<MenuPanelsUI>("panels");
  Frame();
  EXPECT_FALSE(fresh->IsSetUp());
  EXPECT_EQ(fresh->SelectedBarButtonIndex(), -1);
  Frame();
  EXPECT_TRUE(fresh->IsSetUp());
}

TEST_F(MenuPanelsUITest, TheBarSharesItsWidthByTheFlexibleWidths) {
  EXPECT_NEAR(ButtonWidth(2), 400 * 1.2 / 5.2, 1e-6);
  EXPECT_NEAR(ButtonWidth(0), 400 * 1.0 / 5.2, 1e-6);
  EXPECT_EQ(Bar(2)->Color(), QColor("#ffffff"));
  EXPECT_EQ(Bar(0)->Color(), QColor("#808080"));
  double sum = 0;
  for (int i = 0; i < 5; ++i) sum += ButtonWidth(i);
  EXPECT_NEAR(sum, 400, 1e-6);
}

TEST_F(MenuPanelsUITest, WidthsAndColoursMoveToTheirTargetsWithinTheLerpDuration) {
  panels->SelectPanel(4);
  // Each frame takes the fraction t = timer / lerpDuration of the remaining way.
  double expected4 = 1, expected2 = 1.2, timer = 0;
  // The loop repeats the component's own steps, because the fraction applies to what remains after
  // the previous frame and not to the starting value. A plain linear interpolation would give
  // other numbers from the second frame on.
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    timer += kFrame;
    expected4 += (1.2 - expected4) * (timer / 0.5);
    expected2 += (1.0 - expected2) * (timer / 0.5);
    EXPECT_NEAR(Bar(4)->FlexibleWidth(), expected4, 1e-9) << "frame " << frame;
    EXPECT_NEAR(Bar(2)->FlexibleWidth(), expected2, 1e-9) << "frame " << frame;
  }
  const QColor middle = Bar(4)->Color();
  EXPECT_GT(middle.red(), 0x80);
  EXPECT_LT(middle.red(), 0xff);
  EXPECT_NEAR(ButtonWidth(4), 400 * expected4 / panels->TotalFlexibleWidth(), 1e-6);

  // Once the timer reaches the duration the fraction is 1 and the whole remainder is taken, so the
  // widths and colours can be compared exactly.
  RunFor(0.5);
  EXPECT_DOUBLE_EQ(Bar(4)->FlexibleWidth(), 1.2);
  EXPECT_DOUBLE_EQ(Bar(2)->FlexibleWidth(), 1.0);
  EXPECT_EQ(Bar(4)->Color(), QColor("#ffffff"));
  EXPECT_EQ(Bar(2)->Color(), QColor("#808080"));
}

TEST_F(MenuPanelsUITest, ThePanelsEaseTowardTheSelectedOneAndTheHighlightFollows) {
  panels->SelectPanel(4);
  Frame();
  // The way from 0.5 to 1 is eased at panelLerpSpeed 5, so a frame covers kFrame × 5 of what is
  // left, and the next frame starts from the new position.
  const double first = 0.5 + (1 - 0.5) * (kFrame * 5);
  EXPECT_NEAR(panels->ScrollPosition(), first, 1e-6);
  Frame();
  EXPECT_NEAR(panels->ScrollPosition(), first + (1 - first) * (kFrame * 5), 1e-6);
  EXPECT_NEAR(Slider(), panels->ScrollPosition(), 1e-9);
  RunFor(3);
  // Easing by a fraction of the remaining way only comes close to its target, so this exact match
  // also checks that the menu finally settles on it. Only then can the frame work stop.
  EXPECT_DOUBLE_EQ(panels->ScrollPosition(), 1);
  EXPECT_DOUBLE_EQ(Slider(), 1);
  EXPECT_FALSE(panels->HasFrameWork()) << "a resting menu costs no frames";
}

TEST_F(MenuPanelsUITest, ALongFrameDoesNotOvershoot) {
  panels->SelectPanel(0);
  // The fraction 0.5 × 5 = 2.5 has to be limited to 1. Unlimited, it would carry the position from
  // 0.5 to 0.5 - 0.5 × 2.5 = -0.75.
  Frame(0.5);  // 0.5 s × 5 per second: the whole way
  EXPECT_DOUBLE_EQ(panels->ScrollPosition(), 0);
}

TEST_F(MenuPanelsUITest, ASwipeSelectsWithTheSwipeEventAndAShortOneDriftsBack) {
  QSignalSpy swiped(Bar(3), &BarButton::swipe), selected(Bar(3), &BarButton::select);
  QSignalSpy deselected(Bar(2), &BarButton::deSelect);
  // Both drags cover 0.15 of the screen. At 0.6 s that is below the slow threshold of 0.3, while
  // at 0.1 s it is above the fast one of 0.1.
  Drag(0.8, 0.65, 0.6);  // slow and short: back to the home panel
  EXPECT_EQ(panels->SelectedBarButtonIndex(), 2);
  // The drag helper sends only the begin and the end, so the test places the view off centre
  // itself to give it something to ease back from.
  panels->panelsScrollView()->setHorizontalNormalizedPosition(0.56);  // where the finger left it
  RunFor(2);
  EXPECT_NEAR(panels->ScrollPosition(), 0.5, 1e-4);

  Drag(0.7, 0.55, 0.1);  // quick: past the short threshold
  EXPECT_EQ(panels->SelectedBarButtonIndex(), 3);
  EXPECT_EQ(swiped.count(), 1);
  EXPECT_EQ(selected.count(), 0);
  EXPECT_EQ(deselected.count(), 1);
}

TEST_F(MenuPanelsUITest, ThePanelsDoNotEaseWhileTheFingerHoldsThem) {
  // No end of the drag follows, so the finger still counts as down for the whole second and the
  // view must stay at 0.6.
  panels->OnBeginDrag(QPointF(200, 300));
  panels->panelsScrollView()->setHorizontalNormalizedPosition(0.6);
  RunFor(1);
  EXPECT_NEAR(panels->ScrollPosition(), 0.6, 1e-9);
  EXPECT_NEAR(Slider(), 0.6, 1e-9) << "the highlight follows the finger";
}

// The sound belongs to the tap and the select event to the change: two taps on the same button
// give two sounds but one event.
TEST_F(MenuPanelsUITest, ATapOnABarButtonSelectsItsPanelWithTheNavigationSound) {
  QSignalSpy selected(Bar(1), &BarButton::select);
  Click(Find("button1"));
  Click(Find("button1"));  // already selected: nothing more
  EXPECT_EQ(panels->SelectedBarButtonIndex(), 1);
  EXPECT_EQ(selected.count(), 1);
  EXPECT_EQ(sounds, (std::vector<ui::UiSound>{ui::UiSound::MenuNavigation, ui::UiSound::MenuNavigation}));
  EXPECT_FALSE(panels->IsDefaultIndexSelected());
  panels->SelectDefaultIndex();
  EXPECT_TRUE(panels->IsDefaultIndexSelected());
}

}  // namespace
}  // namespace dana::menu::testing
