#pragma once

// The whole client in this process (app::App, headless, its real QML) against a reference
// server started here on a free loopback port, with a code sender the test can read. Helpers
// find items by objectName and click and type into them as a player would.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Server.h"
#include "app/App.h"
#include "app/AppScreenshots.h"
#include "app/SceneLoader.h"
#include "rest/ServiceHandler.h"
#include "ui/InfoPopup.h"

namespace dana::test {

// Keeps the last code sent to each number.
class CodeBox final : public server::CodeSender {
 public:
  void Send(const std::string& phoneNumber, const std::string& code) override {
    std::lock_guard lock(mutex_);
    codes_[phoneNumber] = code;
  }
  std::string Last(const std::string& phoneNumber) {
    std::lock_guard lock(mutex_);
    return codes_[phoneNumber];
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> codes_;
};

class BootFixture : public ::testing::Test {
 protected:
  static constexpr int kTimeoutMs = 20000;

  void TearDown() override {
    StopClient();
    StopServer();
  }

  // The fast profile; `tweak` changes the settings before the start; `port` 0 is a free one.
  void StartServer(const std::function<void(server::Settings&)>& tweak = {}, uint16_t port = 0) {
    server::ServerOptions options;
    options.port = port;
    options.dataDir = (serverDir_.path() + "/server").toStdString();
    options.settings = server::ProfileSettings("fast");
    options.enableGame = enableGame_;
    if (tweak) tweak(options.settings);
    options.codeSender = codes_;
    server_ = std::make_unique<server::Server>(options);
    server_->Start();
    baseAddress_ = QString::fromStdString(server_->BaseAddress());
  }
  void StopServer() {
    if (server_) server_->Stop();
    server_.reset();
  }

  // A client process start: options as `dana --headless --server <base> --data-dir <dir>`.
  void StartClient(const QString& screenshotTag = {}) {
    app::AppOptions options;
    options.headless = true;
    options.dataDir = clientDir_.path();
    options.server = baseAddress_;
    if (!screenshotTag.isEmpty()) options.screenshotDir = ScreenshotDir(screenshotTag);
    app_ = std::make_unique<app::App>(options);
    ASSERT_TRUE(app_->Start());
    // The menu's own layout is another screen's business: these tests see the account preview.
    if (!realMenu_)
      app::SceneLoader::Instance()->SetSceneUrl(
          QStringLiteral("Menu"),
          QUrl::fromLocalFile(QStringLiteral(DANA_TEST_QML_DIR "/MenuWithPreview.qml")));
  }
  // The client process ends (everything but the data folder goes).
  void StopClient() { app_.reset(); }

  static QString ScreenshotDir(const QString& tag) { return QStringLiteral(DANA_SCREENSHOT_DIR "/") + tag; }
  static void Shot(const QString& name) { app::AppScreenshots::Capture(name); }

  bool WaitFor(const std::function<bool()>& done, int timeoutMs = kTimeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
      if (timer.elapsed() > timeoutMs) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }
  // The scene is active and its cover has faded out.
  bool WaitForScene(const QString& name) {
    return WaitFor([&] {
      app::SceneLoader* loader = app::SceneLoader::Instance();
      return loader && loader->IsInScene(name) && !loader->IsCoverAnimating() &&
             loader->LoadsInProgress() == 0;
    });
  }
  QString Scene() const {
    app::SceneLoader* loader = app::SceneLoader::Instance();
    return loader ? loader->ActiveSceneName() : QString();
  }

  QQuickWindow* Window() const { return app_ ? app_->Window() : nullptr; }

  // The first visible item named `name`, or null.
  QQuickItem* Find(const QString& name) const {
    return Window() ? FindIn(Window()->contentItem(), name) : nullptr;
  }
  static QQuickItem* FindIn(QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
      if (QQuickItem* found = FindIn(child, name)) return found;
    }
    return nullptr;
  }
  bool WaitForItem(const QString& name) {
    return WaitFor([&] { return Find(name) != nullptr; });
  }

  // A tap in the middle of the item.
  void Click(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(Window(), Qt::LeftButton, {}, centre.toPoint());
    QCoreApplication::processEvents();
  }
  void Click(const QString& name) {
    ASSERT_TRUE(WaitForItem(name)) << name.toStdString();
    Click(Find(name));
  }
  // Focuses the text input of the field (a LoginField) and types `text` key by key.
  void Type(const QString& fieldName, const QString& text) {
    ASSERT_TRUE(WaitForItem(fieldName)) << fieldName.toStdString();
    auto* input = Find(fieldName)->property("input").value<QQuickItem*>();
    ASSERT_NE(input, nullptr) << fieldName.toStdString();
    input->forceActiveFocus();
    for (QChar ch : text) {
      const QChar upper = ch.toUpper();
      const Qt::Key key = upper.unicode() < 0x80 ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, Window(), key, QString(ch), Qt::NoModifier);
    }
    QCoreApplication::processEvents();
  }
  QString TextOf(const QString& name) const {
    QQuickItem* item = Find(name);
    return item ? item->property("text").toString() : QString();
  }

  // The information popups on screen.
  std::vector<ui::InfoPopup*> InfoPopups() const {
    std::vector<ui::InfoPopup*> found;
    if (Window()) Collect(Window()->contentItem(), found);
    return found;
  }
  static void Collect(QQuickItem* item, std::vector<ui::InfoPopup*>& found) {
    if (!item) return;
    if (auto* popup = qobject_cast<ui::InfoPopup*>(item); popup && popup->isVisible() && !popup->IsClosing())
      found.push_back(popup);
    for (QQuickItem* child : item->childItems()) Collect(child, found);
  }

  // The server's matches and solo search (off: the boot needs none of it).
  bool enableGame_ = false;
  // The real menu scene instead of the account preview.
  bool realMenu_ = false;
  std::shared_ptr<CodeBox> codes_ = std::make_shared<CodeBox>();
  QTemporaryDir serverDir_;
  QTemporaryDir clientDir_;
  std::unique_ptr<server::Server> server_;
  QString baseAddress_;
  std::unique_ptr<app::App> app_;
};

}  // namespace dana::test
