#pragma once

// Popups in a real (offscreen) window: the manual main clock, the services, a QML engine with
// the Dana module, and a window whose content is the popup layer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>
#include <vector>

#include "app/AppQml.h"
#include "app/AppServices.h"
#include "engine/FrameClock.h"
#include "ui/PopupLayer.h"
#include "ui/UiSound.h"

namespace dana::test {

class PopupFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    app::CreateServices(nullptr);
    ui::SetUiSoundPlayer([this](ui::UiSound s) { sounds_.push_back(s); });
    qml_ = std::make_unique<QQmlEngine>();
    app::PrepareQmlEngine(*qml_);
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(405, 720);
    QQmlComponent component(qml_.get());
    component.setData("import QtQuick\nimport Dana\nPopupLayer { width: 405; height: 720 }",
                      QUrl("qrc:/tests/PopupRoot.qml"));
    layer_ = qobject_cast<ui::PopupLayer*>(component.create());
    ASSERT_NE(layer_, nullptr) << component.errorString().toStdString();
    layer_->setParentItem(window_->contentItem());
  }

  void TearDown() override {
    delete layer_;
    window_.reset();
    qml_.reset();
    ui::SetUiSoundPlayer({});
    app::DestroyServices();
  }

  void Frame() {
    QCoreApplication::processEvents();
    clock_.Tick(kFrame);
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }
  // Emits the clicked() signal of a button item, as a tap on it does.
  static void Click(QQuickItem* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(button, "clicked"));
  }
  // The popups on the layer that are not on their way out.
  template <class T>
  int OpenCount() const {
    int n = 0;
    for (QQuickItem* child : layer_->childItems()) {
      if (auto* p = qobject_cast<T*>(child); p && !p->IsClosing()) ++n;
    }
    return n;
  }

  engine::FrameClock clock_{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scoped_{clock_};
  std::unique_ptr<QQmlEngine> qml_;
  std::unique_ptr<QQuickWindow> window_;
  ui::PopupLayer* layer_ = nullptr;
  std::vector<ui::UiSound> sounds_;
};

}  // namespace dana::test
