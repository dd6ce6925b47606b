#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "app/Platform.h"
#include "engine/Singleton.h"
#include "engine/Task.h"
#include "wire/DateTime.h"

class QNetworkAccessManager;

namespace dana::rest {
class ServiceHandler;
}

namespace dana::app {

// Where the game server is and what build this is: the "domain", "developDomain",
// "isDevelop", "platform" and "activeConsole" members of assets/config/build.json, and the
// command line's "--server URL" and "--develop".
struct NetworkClientSettings {
  QString domain;         // base address: scheme and host, no trailing slash
  QString developDomain;  // the development server's base address
  bool isDevelop = false;
  Platform platform = Platform::NoPlatform;
  bool activeConsole = false;

  // Reads the build configuration. A missing file or member keeps the default; `error` (when
  // given) receives what could not be read.
  static NetworkClientSettings FromBuildConfig(const QString& buildJsonPath, QString* error = nullptr);
  // "--server URL" (or "--server=URL") replaces the base address and turns development off;
  // "--develop" uses the development address.
  void ApplyCommandLine(const QStringList& arguments);
};

// A realtime hub client as the network client sees it: created with an address and the access
// token (creating it starts its connection), closed on demand.
class INetworkHub {
 public:
  virtual ~INetworkHub() = default;
  virtual void Close() = 0;
};
using HubFactory =
    std::function<std::shared_ptr<INetworkHub>(const QString& address, const QString& accessToken)>;

// The process-wide owner of everything that talks to the game server: the base address and the
// two hub addresses, the store platform, the REST pipeline, the two hub clients, the
// reachability probe, the server-time estimate and the plain information popup.
class NetworkClient : public QObject, public engine::Singleton<NetworkClient> {
  Q_OBJECT

 public:
  static constexpr double kProbeTimeoutSeconds = 5.0;

  explicit NetworkClient(NetworkClientSettings settings, QObject* parent = nullptr);
  // Drops the pipeline, then closes the main and the game hub clients.
  ~NetworkClient() override;

  QString Domain() const { return domain_; }
  QString DomainMainHub() const { return domainMainHub_; }
  QString DomainGameHub() const { return domainGameHub_; }
  QString DevelopDomain() const { return settings_.developDomain; }
  Platform CurrentPlatform() const { return settings_.platform; }

  // The REST pipeline (replaced on every base-address switch; empty after shutdown).
  rest::ServiceHandler* ServiceHandler() const { return serviceHandler_.get(); }
  std::shared_ptr<rest::ServiceHandler> SharedServiceHandler() const { return serviceHandler_; }
  void SetServiceHandler(std::shared_ptr<rest::ServiceHandler> handler) {
    serviceHandler_ = std::move(handler);
  }

  // The hub clients, or null.
  std::shared_ptr<INetworkHub> MainHubSignalR() const { return mainHub_; }
  std::shared_ptr<INetworkHub> GameHubSignalR() const { return gameHub_; }
  void SetMainHubSignalR(std::shared_ptr<INetworkHub> hub) { mainHub_ = std::move(hub); }
  void SetGameHubSignalR(std::shared_ptr<INetworkHub> hub) { gameHub_ = std::move(hub); }
  template <class Hub>
  Hub* MainHubAs() const {
    return dynamic_cast<Hub*>(mainHub_.get());
  }
  template <class Hub>
  Hub* GameHubAs() const {
    return dynamic_cast<Hub*>(gameHub_.get());
  }
  // How hub clients are made (the hubs layer installs these).
  void SetMainHubFactory(HubFactory factory) { mainHubFactory_ = std::move(factory); }
  void SetGameHubFactory(HubFactory factory) { gameHubFactory_ = std::move(factory); }

  // --- Operations
  // Probes the server: reachable calls `onConnectionOk`; unreachable logs and shows the
  // "CONNECTION_FAILED" popup (table "Errors"), whose button reloads the boot without fade.
  void CheckConnection(std::function<void()> onConnectionOk = {});
  // The probe: a HEAD request to the bare base address with a 5 s time-out (frame clock). Any
  // HTTP status counts as reachable; connection errors, time-outs and unreadable answers do not.
  void IsConnectedToWeb(std::function<void(bool)> result);
  // A new pipeline for the current address, platform and ShowInfo.
  void StartRest();
  // Switches the base address (and the hub addresses), clears the stored sign-in when asked,
  // and replaces the pipeline. Hub clients already open keep their old address.
  void SetIp(const QString& ip, bool clearTokens);
  void SetToDevelop(bool clearTokens);

  // With a stored access token: a new main (game) hub client at the hub address. Without
  // one: nothing. An existing client is not closed here.
  void ConnectToMainSocket();
  void ConnectToGameSocket();
  // Closes the hub client if one is set; the reference stays set.
  void DisconnectMainSocket();
  void DisconnectGameSocket();
  // Closes the main hub client (if any) and connects a new one: how a new token reaches it.
  void ReloadSocket();

  // A new information popup (no duplicate suppression).
  void ShowInfo(const QString& message, std::function<void()> onClick, bool isClosable);
  void ShowInfo(const QString& message);

  // --- Debug console options (used only while the console runs).
  QString ConsoleIp() const { return consoleIp_.isNull() ? domain_ : consoleIp_; }
  void SetConsoleIp(const QString& ip) { consoleIp_ = ip; }
  void ConsoleSetIP();            // SetIp(Ip, clearTokens) and restart with fade
  void ConsoleSwitchToDevelop();  // SetToDevelop(clearTokens) and restart with fade
  // Starts the in-app debug console when the build asks for it (set by the app before the
  // client is created; nothing happens when unset).
  static std::function<void(NetworkClient&)>& ConsoleStarter();

  // --- Server time
  // The estimated server time: local now plus the offset taken at the first read (server time
  // of the start-up data minus local now), carrying the server's time zone. The offset is never
  // recomputed in the process. Before any start-up data is known the local time is returned
  // (and the offset is left for a later read).
  static wire::DateTime TimeNow();
  // Where TimeNow gets the start-up data's server time (DataHolder; set by the app).
  static void SetServerTimeSource(std::function<std::optional<wire::DateTime>()> source);
  // The local clock (tests replace it); the default is the machine's local wall clock.
  static void SetLocalClock(std::function<wire::DateTime::ClockPoint()> clock);
  // Forgets the offset (tests).
  static void ResetTimeOffset();

 protected:
  // Creation: development address when asked, the debug console when asked, the pipeline.
  void OnSingletonReady() override;

 private:
  engine::Task Probe(std::function<void(bool)> result);

  NetworkClientSettings settings_;
  QString domain_;
  QString domainMainHub_;
  QString domainGameHub_;
  QString consoleIp_;
  std::unique_ptr<QNetworkAccessManager> network_;  // for the probe
  std::shared_ptr<rest::ServiceHandler> serviceHandler_;
  std::shared_ptr<INetworkHub> mainHub_;
  std::shared_ptr<INetworkHub> gameHub_;
  HubFactory mainHubFactory_;
  HubFactory gameHubFactory_;
  engine::Lifetime tasks_;  // the probe and every REST request; last, so it goes first
};

}  // namespace dana::app
