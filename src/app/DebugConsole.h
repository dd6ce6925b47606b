#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

namespace dana::app {

class NetworkClient;

// The in-app debug console: an overlay panel of options, opened with F12 (or the back-quote
// key) in the desktop build while the console runs. Its options are the network client's:
// the `Ip` text (the current base address until the tester types another), `SetIP` and
// `SwitchToDevelop`; both clear the stored sign-in and restart the boot.
class DebugConsole : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool active READ Active NOTIFY activeChanged)
  Q_PROPERTY(bool shown READ Shown WRITE SetShown NOTIFY shownChanged)
  Q_PROPERTY(QString ip READ Ip WRITE SetIp NOTIFY ipChanged)
  Q_PROPERTY(QString error READ Error NOTIFY errorChanged)

 public:
  static DebugConsole& Instance();
  static DebugConsole* create(QQmlEngine*, QJSEngine*);

  // Starts the console for `client` (the network client's creation does this when the build
  // asks for the console).
  static void Start(NetworkClient& client);

  bool Active() const { return active_; }
  bool Shown() const { return shown_; }
  void SetShown(bool shown);
  Q_INVOKABLE void Toggle() { SetShown(active_ && !shown_); }

  QString Ip() const;
  void SetIp(const QString& ip);

  // Why the typed address was refused (empty when it was not).
  QString Error() const { return error_; }

  // Refuses (with Error) a text that is not an http:// or https:// address with a host.
  Q_INVOKABLE void SetIP();
  Q_INVOKABLE void SwitchToDevelop();

  // Stops the console (tests, process end).
  void Stop();

 signals:
  void activeChanged();
  void shownChanged();
  void ipChanged();
  void errorChanged();

 private:
  DebugConsole() = default;
  bool active_ = false;
  bool shown_ = false;
  QString error_;
};

}  // namespace dana::app
