#pragma once

// The menu's machinery in a real (offscreen) window on a manual main clock (the presets'
// fixture), with the widget sounds and the error lines recorded.

#include <QQuickItem>
#include <string>
#include <vector>

#include "ui/UiSound.h"
#include "ui/presets/PresetFixture.h"
#include "wire/Log.h"

namespace dana::menu::testing {

class MenuFixture : public ui::testing::PresetFixture {
 protected:
  void SetUp() override {
    PresetFixture::SetUp();
    wire::SetLogSink([this](wire::LogLevel level, std::string_view line) {
      if (level == wire::LogLevel::Error) errors.emplace_back(line);
    });
    ui::SetUiSoundPlayer([this](ui::UiSound s) { sounds.push_back(s); });
  }
  void TearDown() override {
    ui::SetUiSoundPlayer({});
    PresetFixture::TearDown();
  }

  // Builds `body` (after the QtQuick, Controls and Dana imports) into the window.
  QObject* Load(const QByteArray& body) { return root_ = PresetFixture::Load(body); }
  // An object of the loaded layout by objectName; items made by a Repeater are found through
  // the item tree (their object parent is not the layout).
  template <class T = QQuickItem>
  T* Find(const char* name) {
    T* found = root_ ? root_->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
      found = qobject_cast<T*>(FindItem(qobject_cast<QQuickItem*>(root_), QString::fromLatin1(name)));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  static QQuickItem* FindItem(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
      if (QQuickItem* found = FindItem(child, name)) return found;
    }
    return nullptr;
  }
  // Emits the clicked() signal of a button item, as a tap on it does.
  static void Click(QObject* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QMetaObject::invokeMethod(button, "clicked"));
  }
  void Frame(double dt = kFrame) {
    QCoreApplication::processEvents();
    clock_.Tick(dt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  QObject* root_ = nullptr;
  std::vector<std::string> errors;
  std::vector<ui::UiSound> sounds;
};

}  // namespace dana::menu::testing
