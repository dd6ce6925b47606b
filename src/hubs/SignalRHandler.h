#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "app/NetworkClient.h"
#include "engine/FrameClock.h"
#include "engine/Task.h"
#include "hubs/HubConnection.h"
#include "wire/Record.h"

namespace dana::hubs {

// How a hub object builds its connection. The defaults are the hub client's own defaults.
struct HubSettings {
  // Sent as "UniqueId"; empty: this installation's device identifier.
  QString deviceId;
  std::chrono::milliseconds keepAliveInterval{15000};
  std::chrono::milliseconds serverTimeout{30000};
  std::chrono::milliseconds handshakeTimeout{15000};
  // Empty, as the hubs are configured: recovery after a loss is the close handler's job.
  RetryPolicy reconnectPolicy;
};

// The common base of the two realtime clients, MainHub and GameHub: one hub connection to one
// hub of the game server. Built with the app's credentials, it starts connecting at once and
// retries every 5000 ms until it is up, wraps every call to the server in one logged
// fire-and-forget invocation, closes on request, and after a loss of the connection restarts
// the application's start-up flow and connects again.
//
// Main-thread object: Connect, CallAsync and Close are called on the main thread and return at
// once; the waits are frame-driven (the frame clock that is the main one when the object is
// made). The connection's notifications arrive on its worker thread; what they change is queued
// onto the main thread.
class SignalRHandler : public app::INetworkHub {
 public:
  static constexpr double kRetryDelaySeconds = 5.0;
  using RestartHook = std::function<void()>;

  // `domain` is the hub's full address (base address + "/signalr/main" or "/signalr/game");
  // `accessToken` is captured once, here.
  SignalRHandler(std::string hubName, const QString& domain, const QString& accessToken,
                 HubSettings settings = {});
  ~SignalRHandler() override;
  SignalRHandler(const SignalRHandler&) = delete;
  SignalRHandler& operator=(const SignalRHandler&) = delete;

  // Starts the connect-and-retry loop (nothing when one runs, the connection is up or the
  // object was closed).
  void Connect();
  // Invokes `methodName` with the values of `args` in their order; failures are only logged.
  void CallAsync(const std::string& methodName, wire::Json args = wire::Json::array());
  // Stops the connection for good: a retry loop or a recovery that is waiting ends too.
  void Close() override;

  // Handlers of the connection's "closed", "reconnecting" and "reconnected" notifications.
  void OnCloseConnection(const std::optional<std::string>& error);
  void OnReconnecting(const std::optional<std::string>& error);
  void OnReconnected(const std::optional<std::string>& connectionId);

  const std::string& HubName() const { return hubName_; }
  HubConnection& Connection() { return *connection_; }
  bool IsClosed() const { return closed_; }

  // How the start-up flow is restarted after a loss (SceneLoader::RestartGame with its fade);
  // the default goes through rest::RestartGame. An empty hook restores the default.
  static void SetRestartGame(RestartHook hook);

 protected:
  // Registers a handler of a server event; it runs on the connection's thread.
  template <class... A>
  void On(const std::string& target, std::type_identity_t<std::function<void(A...)>> onArrival) {
    connection_->On<A...>(target, std::move(onArrival));
  }
  // Queues `action` onto the main thread; it runs only if this object still exists then.
  // Safe from any thread.
  void QueueOnMainThread(std::function<void()> action) const;
  // Ends the connection's thread without any further notification. Derived hubs call it first
  // in their destructors, so no handler runs while their members are being destroyed.
  void ShutdownConnection();
  // "SignalRHandler [" + hubName + "]:: "
  std::string Prefix() const { return "SignalRHandler [" + hubName_ + "]:: "; }

 private:
  engine::Task ConnectLoop();
  engine::Task Recover();

  std::string hubName_;
  engine::FrameClock* clock_;
  std::unique_ptr<HubConnection> connection_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool closed_ = false;
  bool connectLoopRunning_ = false;
  engine::Lifetime tasks_;  // last: its tasks die before anything they use
};

}  // namespace dana::hubs
