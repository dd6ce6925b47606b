// RotateElement, SinMovement, ElementView and TextSO.

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>

#include "PresetFixture.h"
#include "ui/ElementView.h"
#include "ui/RotateElement.h"
#include "ui/SinMovement.h"
#include "ui/TextSO.h"

namespace dana::ui::testing {
namespace {

// Adds nothing of its own: the window, the manual clock and the Load, Find and RunFor helpers come
// from PresetFixture, and the parameterised suites below build on this class.
class MotionTest : public PresetFixture {};

// --- RotateElement ----------------------------------------------------------------------------

TEST_F(MotionTest, RotateElementTurnsInStepsFromItsFirstShowing) {
  QObject* root = Load(R"(Item {
      Item { objectName: 'spinner'; RotateElement { speed: 10; rotateDelay: 0.1 } }
    })");
  auto* spinner = Find<QQuickItem>(root, "spinner");
  // No frame has run since Load, so this first turn of 10 degrees has to come from the showing
  // itself. From then on a step is due every 0.1 s: at 0.15 s the angle is still 20, and by 0.30 s
  // the steps at 0.2 and 0.3 have made it 40.
  EXPECT_NEAR(spinner->rotation(), 10, 1e-9) << "the first step comes at once";
  RunFor(0.1);
  EXPECT_NEAR(spinner->rotation(), 20, 1e-9);
  RunFor(0.05);
  EXPECT_NEAR(spinner->rotation(), 20, 1e-9) << "nothing between steps";
  RunFor(0.15);
  EXPECT_NEAR(spinner->rotation(), 40, 1e-9);
}

TEST_F(MotionTest, RotateElementStopsWhileHiddenAndKeepsItsRateAfterwards) {
  QObject* root = Load(R"(Item {
      Item { objectName: 'spinner'; RotateElement { objectName: 'rotator'; speed: 10; rotateDelay: 0.1 } }
    })");
  auto* spinner = Find<QQuickItem>(root, "spinner");
  auto* rotator = Find<RotateElement>(root, "rotator");
  RunFor(0.25);  // steps at 0, 0.1, 0.2
  ASSERT_NEAR(spinner->rotation(), 30, 1e-9);
  qobject_cast<QQuickItem*>(root)->setVisible(false);  // a parent hides it
  // Checked before another frame runs, so turning has to end with the change of visibility and not
  // at the next tick.
  EXPECT_FALSE(rotator->IsTurning());
  RunFor(1);
  EXPECT_NEAR(spinner->rotation(), 30, 1e-9);
  EXPECT_EQ(clock_.CallbackCount(), 0u) << "a hidden spinner costs no frames";
  qobject_cast<QQuickItem*>(root)->setVisible(true);
  // Showing it again makes one step at once, from 30 to 40; the steps that fell in the hidden
  // second are not made up. Three more in the next 0.3 s give 70, and a leftover second callback
  // would turn it further.
  EXPECT_NEAR(spinner->rotation(), 40, 1e-9);
  RunFor(0.3);
  EXPECT_NEAR(spinner->rotation(), 70, 1e-9);
}

// --- SinMovement ------------------------------------------------------------------------------

struct SinCase {
  const char* name;
  bool absolute;
};

class SinMovementTest : public MotionTest, public ::testing::WithParamInterface<SinCase> {};

TEST_P(SinMovementTest, BobsAboutItsStartOnTheSineOfGameTime) {
  const QByteArray absolute = GetParam().absolute ? "true" : "false";
  QObject* root = Load(
      "Item { Item { objectName: 'coin'; x: 30; y: 100\n SinMovement { speed: 3; distance: 8; "
      "timeOffset: 0.5; absolute: " +
      absolute + " } } }");
  auto* coin = Find<QQuickItem>(root, "coin");
  double highest = 100, lowest = 100;
  // 240 frames are 4 s, nearly two periods of 2π/3 (about 2.09 s), so the loop passes both
  // extremes of the sine.
  for (int i = 0; i < 240; ++i) {
    Frame();
    // Reads the clock after the tick, so the expected value uses the same time as the movement. At
    // 1.5 s the sine of 5.0 is about -0.959, which puts y near 107.67 when signed and near 92.33
    // when absolute.
    double s = std::sin(clock_.Time() * 3 + 0.5);
    if (GetParam().absolute) s = std::abs(s);
    ASSERT_NEAR(coin->y(), 100 - 8 * s, 1e-9) << "frame " << i;
    ASSERT_EQ(coin->x(), 30);
    // y grows downwards in Qt Quick, so the highest point is the smallest y.
    highest = std::min(highest, coin->y());
    lowest = std::max(lowest, coin->y());
  }
  // The phase advances 0.05 radians a frame, so some frame lands within 0.025 of a peak and misses
  // the full 8 pixels by about 0.0025, well inside the tolerance.
  EXPECT_NEAR(highest, 92, 0.05);
  if (GetParam().absolute) {
    EXPECT_LE(lowest, 100) << "never below its start";
  } else {
    EXPECT_NEAR(lowest, 108, 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SinMovementTest,
                         ::testing::Values(SinCase{"Signed", false}, SinCase{"Absolute", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, SinMovementRunsOnlyWhileShown) {
  QObject* root = Load("Item { Item { objectName: 'coin'; y: 50; SinMovement { objectName: 'bob' } } }");
  auto* bob = Find<SinMovement>(root, "bob");
  Frame();
  EXPECT_TRUE(bob->IsMoving());
  qobject_cast<QQuickItem*>(root)->setVisible(false);
  EXPECT_FALSE(bob->IsMoving());
  EXPECT_EQ(clock_.CallbackCount(), 0u);
}

// --- ElementView ------------------------------------------------------------------------------

struct EndCase {
  const char* name;
  double start, end, speed;
  // Distance divided by speed, worked out by hand: from 400 to -100 at -250 a second is 500 / 250
  // = 2.
  double secondsToEnd;
};

class ElementViewEndTest : public MotionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ElementViewEndTest, IsDestroyedOnceItHasPassedItsEnd) {
  QObject* root = Load("Item { ElementView { objectName: 'piece'; y: 12 } }");
  // The QPointer turns null when the piece is deleted, which lets the test watch for its
  // destruction without touching freed memory.
  QPointer<ElementView> piece = Find<ElementView>(root, "piece");
  QSignalSpy ended(piece.data(), &ElementView::passedEnd);
  const EndCase c = GetParam();
  piece->Setup(c.speed);
  piece->SetPositionsX(c.start, c.end);
  EXPECT_EQ(piece->x(), c.start);
  EXPECT_EQ(piece->y(), 12) << "y is kept";
  // Stops three frames short of the end; the next 0.1 s runs three frames past it, where a second
  // signal would show up in the count.
  RunFor(c.secondsToEnd - 0.05);
  ASSERT_TRUE(piece);
  EXPECT_EQ(ended.count(), 0);
  RunFor(0.1);
  EXPECT_EQ(ended.count(), 1);
  // A deferred delete waits for an event loop, and the test runs none, so the event is delivered
  // by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(piece) << "destroyed";
  EXPECT_EQ(clock_.CallbackCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ends, ElementViewEndTest,
                         ::testing::Values(
                             // A non-negative end: passed when x rises to it or above.
                             EndCase{"RightToEnd", -50, 150, 100, 2.0},
                             EndCase{"RightToZero", -100, 0, 50, 2.0},
                             // A negative end: passed when x falls to it or below.
                             EndCase{"LeftToNegativeEnd", 400, -100, -250, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, ElementViewSetsItsHeightAndAMirroredScale) {
  QObject* root = Load("Item { ElementView { objectName: 'piece'; x: 7; width: 100; height: 40 } }");
  auto* piece = Find<ElementView>(root, "piece");
  // Despite its name, SetHeight moves the piece vertically: y becomes 33 and x stays 7.
  piece->SetHeight(33);
  EXPECT_EQ(piece->position(), QPointF(7, 33));
  piece->SetScale(-0.5, 0.5, 0.5);
  // Mirrored about its centre: its box keeps its centre and halves.
  const QRectF shown = piece->mapRectToItem(qobject_cast<QQuickItem*>(root), QRectF(0, 0, 100, 40));
  EXPECT_NEAR(shown.width(), 50, 1e-6);
  EXPECT_NEAR(shown.height(), 20, 1e-6);
  EXPECT_NEAR(shown.center().x(), 7 + 50, 1e-6);
  // Local x 0 lies 50 left of the centre; scaled by -0.5 it lands 25 to the right, at 7 + 75 = 82
  // against a centre of 57.
  const QPointF left = piece->mapToItem(qobject_cast<QQuickItem*>(root), QPointF(0, 20));
  EXPECT_GT(left.x(), shown.center().x()) << "the left edge now shows on the right";
}

TEST_F(MotionTest, AnElementViewThatIsNotSetUpStaysPut) {
  QObject* root = Load("Item { ElementView { objectName: 'piece'; x: 5 } }");
  auto* piece = Find<ElementView>(root, "piece");
  // Without Setup and SetPositionsX a whole second of frames must leave x alone.
  RunFor(1);
  EXPECT_EQ(piece->x(), 5);
  EXPECT_FALSE(piece->IsMoving());
}

// --- TextSO -----------------------------------------------------------------------------------

TEST_F(MotionTest, TextSOHoldsItsTextOrAFilesText) {
  QTemporaryDir dir;
  const QString path = dir.filePath("rules.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The leading byte order mark is expected to be missing from the loaded text, while the line
  // break stays.
  file.write(QStringLiteral("\uFEFFقوانین بازی\nخط دوم").toUtf8());
  file.close();

  TextSO asset;
  asset.SetText(QStringLiteral("پیش‌فرض"));
  // A successful load replaces the text given through SetText.
  asset.setSource(QUrl::fromLocalFile(path));
  EXPECT_EQ(asset.Text(), QStringLiteral("قوانین بازی\nخط دوم"));

  asset.setSource(QUrl::fromLocalFile(dir.filePath("missing.txt")));
  EXPECT_EQ(asset.Text(), QStringLiteral("قوانین بازی\nخط دوم")) << "a failed load keeps the text";
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find("missing.txt"), std::string::npos);

  QFile bad(dir.filePath("bad.txt"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // The bytes 0xff and 0xfe never occur in valid UTF-8, so this file stands for content that
  // cannot be decoded; the text loaded earlier has to survive it.
  bad.write(QByteArray("\xff\xfe\x00broken", 9));
  bad.close();
  asset.setSource(QUrl::fromLocalFile(bad.fileName()));
  EXPECT_EQ(asset.Text(), QStringLiteral("قوانین بازی\nخط دوم"));

  asset.setSource(QUrl(QStringLiteral("https://example.com/rules.txt")));
  EXPECT_NE(warnings.back().find("only local files"), std::string::npos);
}

}  // namespace
}  // namespace dana::ui::testing
