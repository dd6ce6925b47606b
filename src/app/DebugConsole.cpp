/*
 * Keeps the debug console's on/off and shown state as one process-wide object and passes its
 * address options on to the network client. Start and Stop change the active state, and every
 * change of visibility goes through SetShown, so the panel is shown only while the console is
 * active. The address itself lives in the client; this object normalises it, checks it and signals
 * the change.
 */
#include "app/DebugConsole.h"

#include <QJSEngine>
#include <QUrl>

#include "app/NetworkClient.h"
#include "wire/Log.h"

namespace dana::app {

DebugConsole& DebugConsole::Instance() {
  static DebugConsole* console = new DebugConsole();  // lives for the process
  return *console;
}

DebugConsole* DebugConsole::create(QQmlEngine*, QJSEngine*) {
  DebugConsole* console = &Instance();
  // Without this the QML engine would own the object that create() returns and could delete it
  // while Instance() still hands it out.
  QJSEngine::setObjectOwnership(console, QJSEngine::CppOwnership);
  return console;
}

void DebugConsole::Start(NetworkClient&) {
  DebugConsole& console = Instance();
  if (console.active_) return;
  console.active_ = true;
  wire::Log(wire::LogLevel::Info, "DebugConsole:: Start:: the debug console runs (F12 opens it)");
  emit console.activeChanged();
  emit console.ipChanged();
}

void DebugConsole::Stop() {
  // Hiding comes first, while the console still counts as active, so listeners never see a shown
  // panel on a stopped console.
  SetShown(false);
  if (!active_) return;
  active_ = false;
  emit activeChanged();
}

void DebugConsole::SetShown(bool shown) {
  shown = shown && active_;
  if (shown_ == shown) return;
  shown_ = shown;
  emit shownChanged();
}

QString DebugConsole::Ip() const {
  NetworkClient* client = NetworkClient::Instance();
  return client ? client->ConsoleIp() : QString();
}

void DebugConsole::SetIp(const QString& ip) {
  NetworkClient* client = NetworkClient::Instance();
  // Spaces and trailing slashes go before the comparison, so typing "x//" over a stored "x"
  // changes nothing and emits nothing.
  QString address = ip.trimmed();
  while (address.endsWith(QLatin1Char('/'))) address.chop(1);
  if (!client || client->ConsoleIp() == address) return;
  client->SetConsoleIp(address);
  emit ipChanged();
}

void DebugConsole::SetIP() {
  NetworkClient* client = NetworkClient::Instance();
  if (!active_ || !client) return;
  const QUrl url(client->ConsoleIp(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  const bool usable = url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
  error_ = usable ? QString() : QStringLiteral("Not an http:// or https:// address: ") + client->ConsoleIp();
  emit errorChanged();
  if (!usable) return;
  SetShown(false);
  client->ConsoleSetIP();
  emit ipChanged();
}

void DebugConsole::SwitchToDevelop() {
  NetworkClient* client = NetworkClient::Instance();
  if (!active_ || !client) return;
  SetShown(false);
  client->ConsoleSwitchToDevelop();
  emit ipChanged();
}

}  // namespace dana::app
