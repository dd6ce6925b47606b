/*
 * Runs QML snippets in a window whose time moves only when a test asks for it. SetUp prepares the
 * engine, window and log capture; Load or LoadUrl then builds an object, which Adopt places in the
 * window and records for deletion. Tests fetch parts with Find and advance with Frame or RunFor on
 * the shared manual clock. TearDown deletes the objects before the window and engine they depend
 * on.
 */
#pragma once

// Presets and scenery in a real (offscreen) window on a manual main clock.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>
#include <string>
#include <vector>

#include "app/AppQml.h"
#include "engine/FrameClock.h"
#include "engine/Tweens.h"
#include "wire/Log.h"

namespace dana::ui::testing {

class PresetFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    // A fixed seed makes random effects such as shakes repeat from run to run.
    engine::Tweens::SetRandomSeed(7);
    wire::SetLogSink([this](wire::LogLevel level, std::string_view line) {
      if (level == wire::LogLevel::Warning) warnings.emplace_back(line);
    });
    qml_ = std::make_unique<QQmlEngine>();
    app::PrepareQmlEngine(*qml_);
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(405, 720);
  }

  void TearDown() override {
    // Parenting an item to the window's content gives it a visual parent, not an owner, so the
    // fixture deletes it here. A test that deletes an object itself must first take it out of
    // created_.
    for (QObject* o : created_) delete o;
    engine::Tweens::KillAll();
    window_.reset();
    qml_.reset();
    wire::SetLogSink(nullptr);
  }

  // Builds `body` (after `import QtQuick; import QtQuick.Controls; import Dana`) into the window.
  QObject* Load(const QByteArray& body) {
    QQmlComponent component(qml_.get());
    component.setData("import QtQuick\nimport QtQuick.Controls\nimport Dana\n" + body,
                      QUrl("qrc:/tests/PresetTest.qml"));
    return Adopt(component.create(), component);
  }
  QObject* LoadUrl(const QUrl& url) {
    QQmlComponent component(qml_.get(), url);
    return Adopt(component.create(), component);
  }
  template <class T>
  T* Find(QObject* root, const char* name) {
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  void Frame() {
    QCoreApplication::processEvents();
    clock_.Tick(kFrame);
  }
  void RunFor(double seconds) {
    // Runs whole frames and rounds up: 0.1 s is 6 frames, 0.12 s is 8. The small margin keeps
    // rounding in the sum from adding a frame.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) Frame();
  }

  engine::FrameClock clock_{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scoped_{clock_};
  std::unique_ptr<QQmlEngine> qml_;
  std::unique_ptr<QQuickWindow> window_;
  std::vector<QObject*> created_;
  std::vector<std::string> warnings;

 private:
  QObject* Adopt(QObject* object, QQmlComponent& component) {
    EXPECT_NE(object, nullptr) << component.errorString().toStdString();
    if (!object) return nullptr;
    // A root that is not an item, such as a QtObject, stays outside the window but is still
    // recorded for deletion.
    if (auto* item = qobject_cast<QQuickItem*>(object)) item->setParentItem(window_->contentItem());
    created_.push_back(object);
    return object;
  }
};

}  // namespace dana::ui::testing
