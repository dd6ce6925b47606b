#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hubs/HubArguments.h"
#include "wire/Log.h"
#include "wire/Record.h"

class QThread;

namespace dana::hubs {

enum class HubConnectionState { Disconnected, Connecting, Connected, Reconnecting, Disconnecting };

// What an automatic-reconnect policy is asked after a loss.
struct RetryContext {
  int previousRetryCount = 0;
  std::chrono::milliseconds elapsed{0};  // since the connection was lost
  std::string reason;                    // why it was lost
};
// The wait before the next reconnect attempt, or nothing to give up (the connection closes).
using RetryPolicy = std::function<std::optional<std::chrono::milliseconds>(const RetryContext&)>;

struct HubConnectionOptions {
  QString url;  // the hub's address: "http(s)://host[:port]/path"
  // Sent with the negotiate request and with the WebSocket upgrade.
  std::vector<std::pair<QByteArray, QByteArray>> headers;
  // A ping is sent when nothing else was sent for this long.
  std::chrono::milliseconds keepAliveInterval{15000};
  // The connection closes with an error when nothing arrives from the server for this long.
  std::chrono::milliseconds serverTimeout{30000};
  // Upper bound of the WebSocket upgrade plus the protocol handshake.
  std::chrono::milliseconds handshakeTimeout{15000};
  // Upper bound of one negotiate request.
  std::chrono::milliseconds negotiateTimeout{30000};
  // Empty: no automatic reconnect (the "reconnecting" and "reconnected" notifications never fire).
  RetryPolicy reconnectPolicy;
  // Names the connection in its own log lines.
  std::string logName = "hub";
  // Largest unfinished message kept while waiting for its end.
  std::size_t maxMessageBytes = 16 * 1024 * 1024;
};

// The outcome of one invocation.
struct InvocationResult {
  std::optional<std::string> error;  // set when sending failed or the server answered with an error
  wire::Json result;                 // the server's value (null when none)
  bool Ok() const { return !error.has_value(); }
};

// A client of one SignalR hub: negotiate (version 1), the WebSockets transport, the JSON hub
// protocol with its handshake, invocations with their completions, server invocations
// dispatched by target name without regard to case, pings both ways and the server time-out.
//
// The connection runs on its own worker thread (the socket lives there). Every callback and
// handler given to it runs on that thread; callers hop to the main thread themselves. All
// public operations may be called from any thread and return at once.
//
// A malformed message, an unknown target or arguments of the wrong type or count are logged
// and dropped; the connection stays up.
class HubConnection {
 public:
  using Handler = std::function<void(const wire::Json& arguments)>;
  using StartCallback = std::function<void(const std::optional<std::string>& error)>;
  using InvokeCallback = std::function<void(const InvocationResult&)>;
  using ErrorCallback = std::function<void(const std::optional<std::string>& error)>;
  using ReconnectedCallback = std::function<void(const std::optional<std::string>& connectionId)>;

  explicit HubConnection(HubConnectionOptions options);
  // Drops the connection without any further callback; none runs once this returns. Must not
  // be called from one of this connection's own callbacks.
  ~HubConnection();
  HubConnection(const HubConnection&) = delete;
  HubConnection& operator=(const HubConnection&) = delete;

  // Adds a handler for server invocations of `target` (compared without regard to case);
  // several handlers of one target run in the order they were added.
  void On(const std::string& target, Handler handler);
  // The same with typed arguments (see BindArguments); a message whose arguments do not fit
  // is logged and dropped.
  template <class... A>
  void On(const std::string& target, std::type_identity_t<std::function<void(A...)>> handler);

  // The "closed" notification: with the error when the connection was lost or closed by the
  // server with an error, without one after Stop or a clean close.
  void OnClosed(ErrorCallback callback);
  // Only with a reconnect policy: the connection was lost and reconnect attempts start.
  void OnReconnecting(ErrorCallback callback);
  // Only with a reconnect policy: a reconnect attempt succeeded (the new connection id).
  void OnReconnected(ReconnectedCallback callback);

  // Negotiates, opens the WebSocket and completes the handshake; `done` gets nothing on
  // success and the failure's message otherwise. Fails at once unless disconnected.
  void Start(StartCallback done);
  // Closes the connection (a close message, then the WebSocket close); `done` runs when it is
  // down. Stopping a start that is in progress fails that start.
  void Stop(std::function<void()> done = {});
  // Invokes a hub method and waits for its completion. While not connected it fails at once.
  void Invoke(const std::string& method, wire::Json arguments, InvokeCallback done);
  // A non-blocking invocation (no completion expected); `done` learns whether it was sent.
  void Send(const std::string& method, wire::Json arguments, ErrorCallback done = {});

  HubConnectionState State() const { return state_.load(); }
  // The id of the current connection as the server's negotiate answer gave it (empty when none).
  std::string ConnectionId() const;
  const HubConnectionOptions& Options() const { return options_; }

 private:
  class Worker;
  friend class Worker;
  struct Callbacks {
    std::mutex mutex;
    std::unordered_map<std::string, std::vector<Handler>> handlers;  // lower-case target
    ErrorCallback closed;
    ErrorCallback reconnecting;
    ReconnectedCallback reconnected;
  };
  void Post(std::function<void(Worker&)> action);

  HubConnectionOptions options_;
  std::shared_ptr<Callbacks> callbacks_;
  std::atomic<HubConnectionState> state_{HubConnectionState::Disconnected};
  mutable std::mutex idMutex_;
  std::string connectionId_;
  QThread* thread_ = nullptr;
  Worker* worker_ = nullptr;
};

template <class... A>
void HubConnection::On(const std::string& target, std::type_identity_t<std::function<void(A...)>> handler) {
  On(target,
     Handler([target, name = options_.logName, handler = std::move(handler)](const wire::Json& arguments) {
       std::string error;
       auto values = BindArguments<std::decay_t<A>...>(arguments, error);
       if (!values) {
         wire::Log(wire::LogLevel::NetworkWarning,
                   "HubConnection [" + name + "]:: " + target + ":: " + error + "; message dropped");
         return;
       }
       std::apply(handler, std::move(*values));
     }));
}

}  // namespace dana::hubs
