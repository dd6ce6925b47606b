#pragma once

// A VarnelScrollRect in a real offscreen window, on a manual main clock, driven by synthesised
// mouse, touch and wheel events.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "app/AppQml.h"
#include "engine/FrameClock.h"
#include "text/VarnelScrollRect.h"

namespace dana::text::testing {

class ScrollFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    qml_ = std::make_unique<QQmlEngine>();
    app::PrepareQmlEngine(*qml_);
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(400, 700);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  void TearDown() override {
    for (QObject* o : created_) delete o;
    window_.reset();
    qml_.reset();
  }

  // Builds `body` (QML inside `import QtQuick; import QtQuick.Controls; import Dana`) into the
  // window; returns its root.
  QQuickItem* Load(const QByteArray& body) {
    QQmlComponent component(qml_.get());
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Dana\n" + body,
                      QUrl("qrc:/tests/ScrollTest.qml"));
    QObject* object = component.create();
    EXPECT_NE(object, nullptr) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) return nullptr;
    item->setParentItem(window_->contentItem());
    created_.push_back(item);
    return item;
  }

  // A 300 x 400 view at the window's top left over a 300 x `contentHeight` content.
  VarnelScrollRect* MakeList(double contentHeight = 1200, const QByteArray& settings = {}) {
    auto* view =
        qobject_cast<VarnelScrollRect*>(Load("VarnelScrollRect { width: 300; height: 400; " + settings +
                                             "\n Rectangle { objectName: 'content'; width: 300; height: " +
                                             QByteArray::number(contentHeight) + "; color: 'teal' } }"));
    if (view) Frame();
    return view;
  }

  void Frame(double dt = kFrame) {
    QCoreApplication::processEvents();
    clock_.Tick(dt);
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }

  void Press(QPoint at) { QTest::mousePress(window_.get(), Qt::LeftButton, {}, at); }
  void Move(QPoint to) { QTest::mouseMove(window_.get(), to); }
  void Release(QPoint at) { QTest::mouseRelease(window_.get(), Qt::LeftButton, {}, at); }
  // Press at `from`, move past the drag distance so that the drag starts there + `start`,
  // then on to `to`.
  void DragTo(QPoint from, QPoint start, QPoint to) {
    Press(from);
    Move(from + start);
    Move(to);
  }

  void Wheel(QQuickItem* item, QPoint angleDelta) {
    const QPointF at(item->width() / 2, item->height() / 2);
    QWheelEvent event(at, item->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(item, &event);
  }

  static QQuickItem* Content(VarnelScrollRect* view) { return view->content(); }

  engine::FrameClock clock_{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scoped_{clock_};
  std::unique_ptr<QQmlEngine> qml_;
  std::unique_ptr<QQuickWindow> window_;
  std::vector<QObject*> created_;
};

}  // namespace dana::text::testing
