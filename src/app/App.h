#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <memory>

#include "app/AppOptions.h"
#include "engine/Event.h"

class QQmlApplicationEngine;
class QQmlEngine;
class QJSEngine;

namespace dana::engine {
class FrameClock;
}
namespace dana::server {
class Server;
}

namespace dana::app {

// The application: the realtime frame clock, the long-lived services, the QML engine and
// the phone-shaped, right-to-left window with its scene host, popup layer and fade cover.
class App : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool rightToLeft READ RightToLeft CONSTANT)
  Q_PROPERTY(bool headless READ Headless CONSTANT)
  Q_PROPERTY(QString version READ Version CONSTANT)

 public:
  explicit App(AppOptions options, QObject* parent = nullptr);
  ~App() override;
  static App* Current();
  static App* create(QQmlEngine*, QJSEngine*);

  // Builds everything and opens the first scene (--scene, else "Loading"). False (with the
  // reason logged) when the window cannot be created.
  bool Start();

  const AppOptions& Options() const { return options_; }
  bool RightToLeft() const { return options_.RightToLeft(); }
  bool Headless() const { return options_.headless; }
  QString Version() const;
  QQuickWindow* Window() const { return window_; }
  QQmlApplicationEngine* Engine() const { return engine_.get(); }
  engine::FrameClock& Clock() const { return *clock_; }
  // The base address of the game server for this run ("" until one is known).
  QString ServerUrl() const { return serverUrl_; }

 private:
  void ApplyFonts();
  // The logger of the six channels, writing to standard error and the data folder's log.
  void StartLogger();
  // What the REST pipeline needs from the shell: popups, restarts, texts. (Its stored
  // credentials come from the save file.)
  void WireShellHooks();
  // --local: starts the reference server in this process on a free loopback port, with its
  // data in the client's data folder, and makes ServerUrl() its address.
  bool StartLocalServer(const QString& profile);
  // The save file and the preferences, before the services that keep values in them.
  void StartStorage();
  // The network client, pointed at --server, --develop, --local or the build's address,
  // with its hub factories.
  void StartNetwork();

  AppOptions options_;
  QString serverUrl_;
  std::unique_ptr<engine::FrameClock> clock_;
  std::unique_ptr<server::Server> localServer_;
  std::unique_ptr<QQmlApplicationEngine> engine_;
  QPointer<QQuickWindow> window_;
  engine::SubscriptionBag subscriptions_;
};

}  // namespace dana::app
