#pragma once

// A shell without a window for the tests: the manual main clock, the services, a QML engine
// with the Dana module and a root item holding the scene host and the popup layer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QThread>
#include <functional>
#include <memory>

#include "app/AppQml.h"
#include "app/AppServices.h"
#include "app/SceneLoader.h"
#include "engine/FrameClock.h"

namespace dana::test {

class ShellFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    app::CreateServices(nullptr);
    qml_ = std::make_unique<QQmlEngine>();
    app::PrepareQmlEngine(*qml_);
    QQmlComponent component(qml_.get());
    component.setData(R"(
      import QtQuick
      import Dana
      Item {
        width: 405; height: 720
        property alias host: host
        Item { id: host; anchors.fill: parent }
        PopupLayer { anchors.fill: parent }
      })",
                      QUrl("qrc:/tests/ShellRoot.qml"));
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(root_) << component.errorString().toStdString();
    loader()->SetEngine(qml_.get());
    loader()->SetHost(root_->property("host").value<QQuickItem*>());
  }

  void TearDown() override {
    root_.reset();  // the active scene and its popups go with the host
    qml_.reset();
    app::DestroyServices();
  }

  app::SceneLoader* loader() const { return app::SceneLoader::Instance(); }

  // One frame of the manual clock, letting the QML loader thread's results in first.
  void Frame() {
    QCoreApplication::processEvents();
    clock_.Tick(kFrame);
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }
  // Runs frames until `done` holds (false after 10 s of real time). Scenes compile on the
  // engine's loader thread in real time, so the frames leave it a moment each.
  bool RunUntil(const std::function<bool()>& done) {
    QElapsedTimer wall;
    wall.start();
    while (!done()) {
      if (wall.elapsed() > 10000) return false;
      Frame();
      QThread::usleep(200);
    }
    return true;
  }
  // Opens `name` at once (nothing on screen yet) and lets its cover fade finish.
  void Open(const QString& name) {
    loader()->LoadInitialScene(name);
    ASSERT_TRUE(RunUntil([&] { return loader()->IsInScene(name) && !loader()->IsCoverAnimating(); }));
  }

  engine::FrameClock clock_{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scoped_{clock_};
  std::unique_ptr<QQmlEngine> qml_;
  std::unique_ptr<QQuickItem> root_;
};

}  // namespace dana::test
