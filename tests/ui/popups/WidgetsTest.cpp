/*
 * Tests the small widgets that share the popup layer: the delayed loading indicator, the counter
 * badge, the on-screen notice, the QML popup opener and the panel that hides on a tap outside it.
 * Widgets that need a scene are built from QML snippets by Build(), while the loading indicator
 * and the notice are reached through Instance(). Time moves only when RunFor() or Frame() ticks
 * the manual clock, so delays are exact to the frame. The touch tests send real mouse events to
 * the window.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "PopupFixture.h"
#include "app/InputGetter.h"
#include "ui/CounterIndicator.h"
#include "ui/InfoPopup.h"
#include "ui/LoadingUI.h"
#include "ui/OnScreenNotification.h"
#include "ui/OpenPopup.h"
#include "ui/PopupWithInteractableBackground.h"

using dana::ui::LoadingUI;

namespace dana::test {
namespace {

class WidgetsTest : public PopupFixture {
 protected:
  LoadingUI* loading() const { return LoadingUI::Instance(); }

  // Builds a QML snippet on the layer.
  QQuickItem* Build(const char* qml) {
    QQmlComponent component(qml_.get());
    component.setData(QByteArray("import QtQuick\nimport Dana\n") + qml, QUrl("qrc:/tests/Snippet.qml"));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void;
    // callers have to handle a null result themselves.
    EXPECT_NE(item, nullptr) << component.errorString().toStdString();
    if (item) {
      // The QObject parent makes the layer own the item, so TearDown frees it with the layer; the
      // parent item puts it into the visual tree. Both are needed, as neither call implies the
      // other.
      item->setParent(layer_);
      item->setParentItem(layer_);
    }
    return item;
  }
};

TEST_F(WidgetsTest, LoadingShowsOnlyAfterTheDelay) {
  loading()->SetDisplayDelay(0.5);
  loading()->ShowLoading();
  // At 60 frames a second the delay is 30 frames. This runs 28 of them, and the next call brings
  // the total to 31, so the check does not depend on which side of the exact boundary the
  // indicator appears.
  RunFor(0.5 - 2 * kFrame);
  EXPECT_FALSE(loading()->IsShown());
  RunFor(3 * kFrame);
  EXPECT_TRUE(loading()->IsShown());
  loading()->HideLoading();
  EXPECT_FALSE(loading()->IsShown());
}

// The indicator must not flash for short waits: hiding after 0.3 s cancels the pending show, and
// running well past 0.5 s yields no change signal at all.
TEST_F(WidgetsTest, LoadingHiddenBeforeTheDelayNeverShows) {
  loading()->SetDisplayDelay(0.5);
  QSignalSpy changed(loading(), &LoadingUI::loadingChanged);
  loading()->ShowLoading();
  RunFor(0.3);
  loading()->HideLoading();
  RunFor(1.0);
  EXPECT_FALSE(loading()->IsShown());
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(loading()->IsPending());
}

TEST_F(WidgetsTest, ShowingAgainRestartsTheDelay) {
  loading()->SetDisplayDelay(0.5);
  loading()->ShowLoading();
  RunFor(0.3);
  loading()->ShowLoading();
  RunFor(0.3);
  EXPECT_FALSE(loading()->IsShown());  // 0.6 s after the first call, 0.3 s after the second
  // Brings the time since the second call to 0.55 s, just past the delay.
  RunFor(0.25);
  EXPECT_TRUE(loading()->IsShown());
}

// Only counts above zero show the badge, but the text is written in every case: -3 keeps its minus
// sign while hidden, and 1402 gets no grouping separator.
TEST_F(WidgetsTest, CounterWritesPersianDigitsAndHidesAtZero) {
  auto* badge = qobject_cast<ui::CounterIndicator*>(Build("CounterBadge {}"));
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->Pivot()->isVisible());  // starts hidden
  const struct {
    int count;
    const char* text;
    bool shown;
  } cases[] = {{12, "۱۲", true}, {0, "۰", false}, {1, "۱", true}, {-3, "-۳", false}, {1402, "۱۴۰۲", true}};
  for (const auto& c : cases) {
    badge->ShowCount(c.count);
    EXPECT_EQ(badge->CountText(), QString::fromUtf8(c.text)) << c.count;
    EXPECT_EQ(badge->Pivot()->isVisible(), c.shown) << c.count;
  }
}

TEST_F(WidgetsTest, CounterWithASeparateBadgeElement) {
  // The aliases expose the inner objects as properties of the root, where C++ can read them. Here
  // the pivot is a sibling of the counter, so visibility must follow the pivot property and not
  // the counter's own children.
  QQuickItem* holder = Build(
      "Item { property alias counter: counter; property alias dot: dot\n"
      "  CounterIndicator { id: counter; pivot: dot }\n"
      "  Rectangle { id: dot } }");
  auto* counter = holder->property("counter").value<ui::CounterIndicator*>();
  auto* dot = holder->property("dot").value<QQuickItem*>();
  ASSERT_TRUE(counter && dot);
  EXPECT_FALSE(dot->isVisible());
  counter->ShowCount(4);
  EXPECT_TRUE(dot->isVisible());
  counter->ShowCount(0);
  EXPECT_FALSE(dot->isVisible());
}

TEST_F(WidgetsTest, NoticeRestartsItsAnimationOnEveryNotify) {
  auto* notice = ui::OnScreenNotification::Instance();
  EXPECT_FALSE(notice->IsShown());
  QSignalSpy restarted(notice, &ui::OnScreenNotification::restarted);
  QSignalSpy shown(notice, &ui::OnScreenNotification::shownChanged);
  notice->Notify("نوبت شماست");
  notice->Notify("نوبت شماست");
  EXPECT_EQ(notice->Text(), QString("نوبت شماست"));
  EXPECT_TRUE(notice->IsShown());
  // The same text twice still restarts the animation, once for each call.
  EXPECT_EQ(restarted.count(), 2);
  EXPECT_EQ(shown.count(), 3);  // shown, then hidden and shown again
}

TEST_F(WidgetsTest, OpenPopupBuildsItsTemplates) {
  QQuickItem* holder = Build(
      "Item { property alias opener: opener\n"
      "  OpenPopup { id: opener; popup: Component { InfoPopupTemplate { infoText: 'a' } }\n"
      "              registerMobilePopup: Component { InfoPopupTemplate { infoText: 'b' } } } }");
  auto* opener = holder->property("opener").value<ui::OpenPopup*>();
  ASSERT_NE(opener, nullptr);
  auto* first = qobject_cast<ui::InfoPopup*>(opener->Open());
  auto* second = qobject_cast<ui::InfoPopup*>(opener->OpenRegisterPanel());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->InfoText(), "a");
  EXPECT_EQ(second->InfoText(), "b");
  // The opener sits inside a nested item, yet its popup has to land on the layer itself.
  EXPECT_EQ(first->parentItem(), layer_);
  opener->SetPopup(nullptr);
  EXPECT_EQ(opener->Open(), nullptr);
}

// Places a panel covering x 100 to 300 and y 200 to 350, so (150, 250) lies inside and (20, 20)
// outside.
class TapOutsideTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    window_->show();
    panel_ = qobject_cast<ui::PopupWithInteractableBackground*>(
        Build("PopupWithInteractableBackground { x: 100; y: 200; width: 200; height: 150 }"));
    ASSERT_NE(panel_, nullptr);
  }
  void Tap(QPoint down, QPoint up) {
    QTest::mousePress(window_.get(), Qt::LeftButton, {}, down);
    QTest::mouseMove(window_.get(), up);
    QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, up);
  }
  ui::PopupWithInteractableBackground* panel_ = nullptr;
};

// The place of the press decides, not that of the release: dragging out of the panel keeps it
// open, and dragging in from outside still hides it.
TEST_F(TapOutsideTest, TapOutsideHidesTheInsideDoesNot) {
  const struct {
    const char* name;
    QPoint down, up;
    bool stays;
  } cases[] = {
      {"inside", {150, 250}, {150, 250}, true},
      {"outside", {20, 20}, {20, 20}, false},
      {"pressed inside, released outside", {150, 250}, {20, 20}, true},
      {"pressed outside, released inside", {20, 20}, {150, 250}, false},
  };
  for (const auto& c : cases) {
    // The rows that end with a hidden panel would otherwise make the next row start hidden, where
    // touches are ignored.
    panel_->setVisible(true);
    Tap(c.down, c.up);
    EXPECT_EQ(panel_->isVisible(), c.stays) << c.name;
    EXPECT_FALSE(panel_->IsHolding()) << c.name;
    EXPECT_FALSE(panel_->ThisObjectIsTouched()) << c.name;
  }
}

TEST_F(TapOutsideTest, HiddenPanelIgnoresTouches) {
  panel_->setVisible(false);
  QTest::mousePress(window_.get(), Qt::LeftButton, {}, {150, 250});
  EXPECT_FALSE(panel_->IsHolding());
  QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, {150, 250});
  // The input state follows the mouse even when no panel reacts, and the last position stays
  // readable after the release.
  EXPECT_TRUE(app::InputGetter::GetTouchPosition() == QPointF(150, 250));
  EXPECT_FALSE(app::InputGetter::IsScreenTouched());
}

}  // namespace
}  // namespace dana::test
