/*
 * Drives a scroll view with synthetic mouse, touch and wheel input and checks where its content
 * ends up. Content y is 0 at the top and negative further down, so a 1200 unit content in a 400
 * unit view ends at -800. Input moves the content at once, while springs, flings, bar updates and
 * valueChanged need frames, which the tests step by hand on a manual clock. Expected distances
 * follow from the default drag factor of 2 and from a drag being measured from the point where it
 * starts, not from the press.
 */
#include <QSignalSpy>
#include <cmath>

#include "ScrollFixture.h"

namespace dana::text::testing {
namespace {

using Rect = VarnelScrollRect;

// --- dragging ---------------------------------------------------------------------------------

struct FactorCase {
  // Content units moved for each unit of finger travel.
  double factor;
  double expectedMove;  // for a finger moving 10 units up once the drag has started
};

class DragFactorTest : public ScrollFixture, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(DragFactorTest, ContentMovesFactorTimesTheFinger) {
  auto* view = MakeList();
  ASSERT_NE(view, nullptr);
  view->setScrollFactor(GetParam().factor);
  // 800 units are hidden, so the content starts at -400 with 400 units free on both sides; the
  // largest expected move of 30 cannot meet an edge and be damped.
  view->setVerticalNormalizedPosition(0.5);  // room both ways
  const double y0 = Content(view)->y();

  DragTo({150, 200}, {0, -20}, {150, 170});  // the drag starts at y 180; the finger then moves 10
  EXPECT_TRUE(view->isDragging());
  // Moving up makes y smaller: 10 units of finger travel at factor 2 change it by -20.
  EXPECT_NEAR(Content(view)->y() - y0, -GetParam().expectedMove, 1e-6);
  EXPECT_DOUBLE_EQ(Content(view)->x(), 0);  // no sideways move
  Release({150, 170});
  EXPECT_FALSE(view->isDragging());
}

INSTANTIATE_TEST_SUITE_P(Factors, DragFactorTest,
                         ::testing::Values(FactorCase{2, 20}, FactorCase{1, 10}, FactorCase{3, 30}));

// Five units stay under the drag distance, so neither the dragging state, the content nor the
// beginDrag signal may react.
TEST_F(ScrollFixture, MovesBelowTheDragDistanceAreATapNotADrag) {
  auto* view = MakeList();
  QSignalSpy began(view, &Rect::beginDrag);
  Press({150, 200});
  Move({150, 195});
  EXPECT_FALSE(view->isDragging());
  EXPECT_DOUBLE_EQ(Content(view)->y(), 0);
  Release({150, 195});
  EXPECT_EQ(began.count(), 0);
}

TEST_F(ScrollFixture, AOneAxisViewIgnoresAMoveAcrossItsAxis) {
  auto* view = MakeList(1200, "horizontal: false");
  // The move is long enough for a drag, but it runs entirely along the axis that is switched off.
  DragTo({150, 200}, {-30, 0}, {60, 200});
  EXPECT_FALSE(view->isDragging());
  Release({60, 200});
}

// Elastic edges: growing resistance past the edge, and the spring home on release.
TEST_F(ScrollFixture, ElasticOvershootMeetsRubberBandResistance) {
  auto* view = MakeList();
  DragTo({150, 100}, {0, 20}, {150, 170});  // pulls the top of the content 100 units down
  // The content would sit 2 x 50 below its top edge; the rubber band shows much less.
  const double shown = Content(view)->y();
  // The drag starts at y 120, so the finger travels 50 and the raw pull is 100. Shown is 400 * (1
  // - 1 / (100 * 0.55 / 400 + 1)), about 48.4 units.
  EXPECT_NEAR(shown, Rect::RubberDelta(100, 400), 1e-6);
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 100);
  Move({150, 270});  // twice the pull: more, but less than twice as much
  // The raw pull is still counted from the drag's start, not from the damped position: 150 units
  // of travel give 300. About 116.8 units are shown, less than three times the first 48.4.
  EXPECT_NEAR(Content(view)->y(), Rect::RubberDelta(300, 400), 1e-6);
  EXPECT_LT(Content(view)->y(), 3 * shown);
  Release({150, 270});
}

TEST(RubberBand, FollowsTheFormulaAndKeepsTheSign) {
  // A pull of 200 shows about 86.3 units. The result approaches the view size but cannot reach it,
  // however long the pull.
  EXPECT_NEAR(Rect::RubberDelta(200, 400), 400 * (1 - 1 / (200 * 0.55 / 400 + 1)), 1e-9);
  EXPECT_NEAR(Rect::RubberDelta(-200, 400), -Rect::RubberDelta(200, 400), 1e-9);
  EXPECT_EQ(Rect::RubberDelta(0, 400), 0);
  EXPECT_EQ(Rect::RubberDelta(50, 0), 0);  // no view: no stretch (and no division by zero)
}

class SpringBackTest : public ScrollFixture, public ::testing::WithParamInterface<double> {};

// Inertia is off, so the spring alone moves the content after the release. The finger travels 100
// units, a raw pull of 200, which leaves about 86.3 units of overshoot to undo.
TEST_P(SpringBackTest, ReleasedOvershootSpringsHomeWithinAboutElasticity) {
  const double elasticity = GetParam();
  auto* view = MakeList(1200, "inertia: false; elasticity: " + QByteArray::number(elasticity));
  DragTo({150, 100}, {0, 20}, {150, 220});
  Release({150, 220});
  const double overshoot = Content(view)->y();
  ASSERT_GT(overshoot, 50);

  // After one smoothing time a critically damped spring has (1 + 2) * e^-2, about 41 percent, of
  // the way left; after three it is (1 + 6) * e^-6, about 1.7 percent. Both limits below lie a
  // little above these values.
  RunFor(elasticity);
  EXPECT_LT(Content(view)->y(), overshoot / 2) << "mostly home after one smoothing time";
  EXPECT_GE(Content(view)->y(), 0) << "critically damped: no overshoot past the edge";
  RunFor(2 * elasticity);
  EXPECT_LT(Content(view)->y(), overshoot * 0.03);
  RunFor(1.0 + 4 * elasticity);
  // Decay alone is not enough here: with elasticity 0.3 it would still be about 2e-6 units away
  // after 3.1 seconds. The view has to settle exactly on the edge.
  EXPECT_NEAR(Content(view)->y(), 0, 1e-9) << "rests on the edge";
  EXPECT_FALSE(view->HasFrameWork()) << "a resting view asks for no frames";
  // The view must also have left the clock, not merely do nothing when called.
  EXPECT_EQ(clock_.CallbackCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Elasticities, SpringBackTest, ::testing::Values(0.1, 0.3));

TEST(Spring, IsCriticallyDampedAndFrameRateIndependent) {
  // One step of 0.1 s and ten steps of 0.01 s land on the same place.
  double v1 = 0, v2 = 0;
  const double one = Rect::SpringStep(100, 0, v1, 0.1, 0.1);
  double many = 100;
  for (int i = 0; i < 10; ++i) many = Rect::SpringStep(many, 0, v2, 0.1, 0.01);
  EXPECT_NEAR(one, many, 1e-9);
  EXPECT_NEAR(v1, v2, 1e-9);
  // With w = 20 and t = 0.1 the product is 2, so about 40.6 of the 100 units remain.
  EXPECT_NEAR(one, 100 * 3 * std::exp(-2.0), 1e-9);  // (1 + wt) e^-wt with w = 2 / smoothing time
}

TEST_F(ScrollFixture, ClampedContentNeverPassesAnEdge) {
  auto* view = MakeList(1200, "movementType: VarnelScrollRect.Clamped");
  // The raw move would be 360 units down, but clamped content shows none of it.
  DragTo({150, 100}, {0, 20}, {150, 300});  // pull down past the top
  EXPECT_DOUBLE_EQ(Content(view)->y(), 0);
  Move({150, -600});  // and far up past the bottom
  // The lower limit is the view height minus the content height, 400 - 1200.
  EXPECT_DOUBLE_EQ(Content(view)->y(), -800);
  Release({150, -600});

  view->setVelocity({0, -5000});  // a fling into the bottom edge
  RunFor(1);
  EXPECT_DOUBLE_EQ(Content(view)->y(), -800);
  // Wheel steps go through the same limit: fifty notches at the edge add nothing.
  for (int i = 0; i < 50; ++i) Wheel(view, {0, -120});
  EXPECT_DOUBLE_EQ(Content(view)->y(), -800);
}

// --- inertia ----------------------------------------------------------------------------------

TEST_F(ScrollFixture, FlingDecaysByTheRatePerSecondAndStopsBelowOneUnit) {
  // A fling at 1000 units per second covers about 500 units in all, far less than the 2600 hidden
  // here, so no edge disturbs the decay.
  auto* view = MakeList(3000);
  view->setVelocity({0, -1000});
  RunFor(1);
  // The speed is multiplied by 0.135 for each second, however many frames that second is split
  // into.
  EXPECT_NEAR(view->velocity().y(), -1000 * 0.135, 1e-6);
  const double afterOne = Content(view)->y();
  EXPECT_LT(afterOne, -300);

  // 1000 x 0.135^t < 1 after about 3.45 s: then it stops for good.
  RunFor(2.3);
  // At 3.3 seconds the speed is about 1.35, still above the limit of 1; at 3.6 seconds it would be
  // about 0.74, so by then it has been set to zero.
  EXPECT_LT(std::abs(view->velocity().y()), 2.0);
  EXPECT_NE(view->velocity().y(), 0);
  RunFor(0.3);
  EXPECT_EQ(view->velocity().y(), 0);
  const double stopped = Content(view)->y();
  Frame();
  EXPECT_FALSE(view->HasFrameWork());
  RunFor(1);
  EXPECT_DOUBLE_EQ(Content(view)->y(), stopped);
}

TEST_F(ScrollFixture, ReleaseAfterAFastDragKeepsTheContentGoing) {
  auto* view = MakeList(3000);
  Press({150, 390});
  // Each move is followed by a frame because speed needs time to pass on the manual clock. Fifteen
  // finger units per frame are 30 content units, or 1800 per second; the check for 1000 leaves
  // room for smoothing.
  for (int i = 1; i <= 12; ++i) {
    Move({150, 390 - 15 * i});  // 15 units per frame upward
    Frame();
  }
  Release({150, 210});
  EXPECT_LT(view->velocity().y(), -1000) << "the drag's speed becomes the fling's";
  const double atRelease = Content(view)->y();
  RunFor(0.5);
  EXPECT_LT(Content(view)->y(), atRelease - 100);
}

TEST_F(ScrollFixture, WithoutInertiaTheContentStopsOnRelease) {
  auto* view = MakeList(3000, "inertia: false");
  // The same kind of fast drag as above, so a missing inertia check would show as movement after
  // the release.
  Press({150, 390});
  for (int i = 1; i <= 8; ++i) {
    Move({150, 390 - 15 * i});
    Frame();
  }
  Release({150, 270});
  const double atRelease = Content(view)->y();
  RunFor(0.5);
  EXPECT_DOUBLE_EQ(Content(view)->y(), atRelease);
}

// The press itself ends the fling; no drag has to start first.
TEST_F(ScrollFixture, APressStopsAFling) {
  auto* view = MakeList(3000);
  view->setVelocity({0, -800});
  RunFor(0.2);
  Press({150, 200});
  EXPECT_EQ(view->velocity(), QPointF());
  Release({150, 200});
}

// --- wheel ------------------------------------------------------------------------------------

struct WheelCase {
  // QML property settings placed inside the view's braces; empty for the defaults.
  const char* settings;
  // In Qt's angle units, where 120 is one notch of a usual wheel.
  QPoint angle;
  QPointF expectedMove;
};

class WheelTest : public ScrollFixture, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, OneNotchMovesTheContent) {
  // MakeList's content is only as wide as the view. This one is 900 by 1200, so both axes have
  // hidden content and a move on the wrong axis would be seen.
  auto* view = qobject_cast<Rect*>(Load(QByteArray("VarnelScrollRect { width: 300; height: 400; ") +
                                        GetParam().settings + "\n Rectangle { width: 900; height: 1200 } }"));
  ASSERT_NE(view, nullptr);
  Frame();
  // Starting in the middle keeps a notch in either direction away from the edges.
  view->setNormalizedPosition({0.5, 0.5});
  const QPointF before = Content(view)->position();
  Wheel(view, GetParam().angle);
  const QPointF move = Content(view)->position() - before;
  EXPECT_NEAR(move.x(), GetParam().expectedMove.x(), 1e-9);
  EXPECT_NEAR(move.y(), GetParam().expectedMove.y(), 1e-9);
}

// Taking the component of the other axis flips its sign: with vertical scrolling only, {240, 120}
// uses the 240, two notches, and moves the content by minus two notches. A component along the
// view's own axis keeps its sign.
INSTANTIATE_TEST_SUITE_P(Wheel, WheelTest,
                         ::testing::Values(
                             // A notch away from the user shows what is above: the content moves down.
                             WheelCase{"", {0, 120}, {0, Rect::kWheelNotch}},
                             WheelCase{"scrollSensitivity: 2.5", {0, -120}, {0, -2.5 * Rect::kWheelNotch}},
                             // A one-axis view takes the larger component for its axis.
                             WheelCase{"vertical: false", {0, 120}, {-Rect::kWheelNotch, 0}},
                             WheelCase{"horizontal: false", {240, 120}, {0, -2 * Rect::kWheelNotch}},
                             WheelCase{"vertical: false", {120, 0}, {Rect::kWheelNotch, 0}}));

// --- normalised position ----------------------------------------------------------------------

TEST_F(ScrollFixture, NormalisedPositionRunsFromTheTopToTheBottom) {
  auto* view = MakeList();
  EXPECT_DOUBLE_EQ(view->verticalNormalizedPosition(), 0);
  view->setVerticalNormalizedPosition(1);
  EXPECT_DOUBLE_EQ(Content(view)->y(), -800);
  EXPECT_DOUBLE_EQ(view->verticalNormalizedPosition(), 1);
  // The position is the scrolled share of the hidden part: 0.25 of 800 units puts y at -200.
  view->setVerticalNormalizedPosition(0.25);
  EXPECT_DOUBLE_EQ(Content(view)->y(), -200);
}

TEST_F(ScrollFixture, SettingANormalisedPositionWithinTheThresholdChangesNothing) {
  auto* view = MakeList();  // 800 hidden units: 0.00001 is 0.008 units
  view->setVerticalNormalizedPosition(0.5);
  // Lets the report of the jump to 0.5 go out before the spy is attached.
  Frame();
  // The speed serves as a probe: an applied position resets it, an ignored one leaves it. No frame
  // runs before the checks, so it does not move the content itself.
  view->setVelocity({0, 40});
  QSignalSpy changed(view, &Rect::valueChanged);
  view->setVerticalNormalizedPosition(0.5 + 0.00001);
  EXPECT_DOUBLE_EQ(Content(view)->y(), -400);
  EXPECT_EQ(view->velocity(), QPointF(0, 40)) << "an ignored change keeps the motion";

  view->setVerticalNormalizedPosition(0.5 + 0.0001);  // 0.08 units: applied
  EXPECT_NEAR(Content(view)->y(), -400.08, 1e-9);
  EXPECT_EQ(view->velocity().y(), 0);
  Frame();
  ASSERT_GE(changed.count(), 1);
  EXPECT_NEAR(changed.last().at(0).toPointF().y(), 0.5001, 1e-9);
}

TEST_F(ScrollFixture, ValueChangedReportsOncePerFrameOfChangeOnly) {
  auto* view = MakeList();
  QSignalSpy changed(view, &Rect::valueChanged);
  RunFor(0.2);
  EXPECT_EQ(changed.count(), 0);
  view->setVerticalNormalizedPosition(0.5);
  // The first frame reports the change; the second finds nothing new and must stay silent.
  Frame();
  Frame();
  ASSERT_EQ(changed.count(), 1);
  EXPECT_NEAR(changed.at(0).at(0).toPointF().y(), 0.5, 1e-9);
}

// --- content smaller than the view, scrollbars ------------------------------------------------

TEST_F(ScrollFixture, SmallContentCannotScrollAndHidesAutoHideBars) {
  // The content is half as high as the view. The vertical bar is told to hide when it is not
  // needed, while the horizontal one keeps the default and so stays visible.
  auto* root = Load(R"(Item {
      property alias view: view
      property alias vbar: vbar
      property alias hbar: hbar
      VarnelScrollRect {
        id: view; width: 300; height: 400
        verticalScrollbar: vbar; verticalScrollbarVisibility: VarnelScrollRect.AutoHide
        horizontalScrollbar: hbar
        Rectangle { id: content; width: 300; height: 200 }
      }
      ScrollBar { id: vbar; orientation: Qt.Vertical; x: 300; height: 400; policy: ScrollBar.AlwaysOn }
      ScrollBar { id: hbar; orientation: Qt.Horizontal; y: 400; width: 300; policy: ScrollBar.AlwaysOn }
    })");
  ASSERT_NE(root, nullptr);
  auto* view = root->property("view").value<Rect*>();
  auto* vbar = root->property("vbar").value<QQuickItem*>();
  auto* hbar = root->property("hbar").value<QQuickItem*>();
  Frame();
  EXPECT_FALSE(view->ScrollingNeeded(1));
  EXPECT_FALSE(vbar->isVisible());
  EXPECT_TRUE(hbar->isVisible()) << "a permanent bar stays";
  // With nothing hidden there is no range to divide by, so either end is accepted, but no value in
  // between.
  const double n = view->verticalNormalizedPosition();
  EXPECT_TRUE(n == 0 || n == 1);

  // Content that fits can still be pulled past its edge; the spring then brings it back.
  DragTo({150, 300}, {0, -20}, {150, 100});
  Release({150, 100});
  RunFor(1.5);
  EXPECT_NEAR(Content(view)->y(), 0, 1e-9) << "springs back to the top";

  // The bar reacts on the next frame, and its size becomes the visible share of the content, one
  // third.
  Content(view)->setHeight(1200);
  Frame();
  EXPECT_TRUE(vbar->isVisible());
  EXPECT_NEAR(vbar->property("size").toDouble(), 400.0 / 1200.0, 1e-9);
}

TEST_F(ScrollFixture, ScrollbarFollowsTheContentAndMovesIt) {
  auto* root = Load(R"(Item {
      property alias view: view
      property alias vbar: vbar
      VarnelScrollRect {
        id: view; width: 300; height: 400; verticalScrollbar: vbar
        Rectangle { width: 300; height: 1200 }
      }
      ScrollBar { id: vbar; orientation: Qt.Vertical; x: 300; height: 400 }
    })");
  ASSERT_NE(root, nullptr);
  auto* view = root->property("view").value<Rect*>();
  auto* vbar = root->property("vbar").value<QQuickItem*>();
  Frame();
  view->setVerticalNormalizedPosition(1);
  Frame();
  const double size = vbar->property("size").toDouble();
  // A ScrollBar's position is that of its leading edge, so it ends at 1 - size: with size 1/3 the
  // bottom of the content is at 2/3.
  EXPECT_NEAR(vbar->property("position").toDouble(), 1 - size, 1e-9);

  // Half of that range is 1/3. No frame is run afterwards, so the content has to follow the bar at
  // once.
  vbar->setProperty("position", 0.5 * (1 - size));  // the user drags the bar to the middle
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.5, 1e-9);
  EXPECT_DOUBLE_EQ(Content(view)->y(), -400);
}

TEST_F(ScrollFixture, ExpandViewportGivesAShownBarItsRoom) {
  // The viewport item sets no size of its own; the view sizes it. A visible bar takes its width of
  // 10 and the spacing of 4, leaving 286, and a hidden one gives both back.
  auto* root = Load(R"(Item {
      property alias view: view
      property alias port: port
      property alias vbar: vbar
      VarnelScrollRect {
        id: view; width: 300; height: 400; viewport: port
        verticalScrollbar: vbar; verticalScrollbarSpacing: 4
        verticalScrollbarVisibility: VarnelScrollRect.AutoHideAndExpandViewport
        Item { id: port; clip: true; Rectangle { width: 200; height: 1200 } }
        ScrollBar { id: vbar; orientation: Qt.Vertical; x: 290; width: 10; height: 400 }
      }
    })");
  ASSERT_NE(root, nullptr);
  auto* view = root->property("view").value<Rect*>();
  auto* port = root->property("port").value<QQuickItem*>();
  auto* vbar = root->property("vbar").value<QQuickItem*>();
  Frame();
  EXPECT_TRUE(vbar->isVisible());
  EXPECT_DOUBLE_EQ(port->width(), 300 - 10 - 4);
  Content(view)->setHeight(300);
  Frame();
  EXPECT_FALSE(vbar->isVisible());
  EXPECT_DOUBLE_EQ(port->width(), 300);
}

// --- children ---------------------------------------------------------------------------------

TEST_F(ScrollFixture, ADragStartingOnARowButtonScrollsAndCancelsTheTap) {
  // The button receives the press first. Once the finger passes the drag distance the view takes
  // over, and the button must drop its click.
  auto* root = Load(R"(Item {
      property alias view: view
      property int clicks: 0
      VarnelScrollRect {
        id: view; width: 300; height: 400
        Column {
          width: 300
          Repeater { model: 20; Button { width: 300; height: 60; text: "row " + index; onClicked: clicks++ } }
        }
      }
    })");
  ASSERT_NE(root, nullptr);
  auto* view = root->property("view").value<Rect*>();
  Frame();
  // A tap on a row is the row's.
  QTest::mouseClick(window_.get(), Qt::LeftButton, {}, {150, 90});
  EXPECT_EQ(root->property("clicks").toInt(), 1);

  DragTo({150, 300}, {0, -20}, {150, 200});
  EXPECT_TRUE(view->isDragging());
  // The drag starts at y 280 and ends at 200, so 80 finger units move the content by 160.
  EXPECT_NEAR(Content(view)->y(), -2 * 80, 1e-6);
  Release({150, 200});
  EXPECT_EQ(root->property("clicks").toInt(), 1) << "the drag took the press from the button";
}

// The menu's layout: horizontal panels, each holding a vertical list.
TEST_F(ScrollFixture, NestedViewsEachTakeTheDragsAlongTheirAxis) {
  // Both views lie under the same press, so the direction of the move has to decide which one
  // takes the drag.
  auto* root = Load(R"(Item {
      property alias panels: panels
      property alias list: list
      VarnelScrollRect {
        id: panels; width: 300; height: 400; vertical: false
        Row {
          VarnelScrollRect {
            id: list; width: 300; height: 400; horizontal: false
            Rectangle { width: 300; height: 1200; color: "teal" }
          }
          Rectangle { width: 300; height: 400; color: "orange" }
        }
      }
    })");
  ASSERT_NE(root, nullptr);
  auto* panels = root->property("panels").value<Rect*>();
  auto* list = root->property("list").value<Rect*>();
  Frame();

  DragTo({150, 300}, {0, -20}, {150, 230});  // up: the list scrolls
  EXPECT_TRUE(list->isDragging());
  EXPECT_FALSE(panels->isDragging());
  EXPECT_NEAR(Content(list)->y(), -100, 1e-6);
  EXPECT_DOUBLE_EQ(Content(panels)->x(), 0);
  Release({150, 230});
  RunFor(2);

  // No frame runs between this reading and the last check, so only the sideways drag could change
  // the list's position.
  const double listY = Content(list)->y();
  DragTo({250, 200}, {-20, 0}, {200, 200});  // left: the panels move, the list keeps still
  EXPECT_TRUE(panels->isDragging());
  EXPECT_FALSE(list->isDragging());
  // From x 230 to 200 is 30 finger units, doubled to 60, well within the 300 hidden units of the
  // row.
  EXPECT_NEAR(Content(panels)->x(), -60, 1e-6);
  EXPECT_DOUBLE_EQ(Content(list)->y(), listY);
  Release({200, 200});
}

TEST_F(ScrollFixture, TouchDragsWorkLikeMouseDrags) {
  auto* view = MakeList();
  QPointingDevice* touch = QTest::createTouchDevice();
  // Qt Quick holds touch moves back until the window's next frame: let it render.
  const auto touchMove = [&](QPoint to) {
    QTest::touchEvent(window_.get(), touch).move(0, to);
    window_->update();
    QTest::qWait(20);
  };
  QTest::touchEvent(window_.get(), touch).press(0, {150, 300});
  touchMove({150, 280});
  touchMove({150, 250});
  EXPECT_TRUE(view->isDragging());
  // The first touch move only starts the drag at y 280; the second adds 30 units, doubled to 60.
  EXPECT_NEAR(Content(view)->y(), -60, 1e-6);
  QTest::touchEvent(window_.get(), touch).release(0, {150, 250});
  EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollFixture, ADisabledViewStopsAndIgnoresInput) {
  auto* view = MakeList(3000);
  view->setVelocity({0, -800});
  Frame();
  // Disabling has to clear the speed and the frame work immediately, as no frame runs before the
  // checks.
  view->setEnabled(false);
  EXPECT_EQ(view->velocity(), QPointF());
  EXPECT_FALSE(view->HasFrameWork());
  const double y = Content(view)->y();
  // The event is sent straight to the item and not through the window, so the view itself has to
  // refuse it.
  Wheel(view, {0, -120});
  EXPECT_DOUBLE_EQ(Content(view)->y(), y);
}

}  // namespace
}  // namespace dana::text::testing
