/*
 * Keeps one hub connection alive from the main thread. The constructor wires the connection's
 * notifications and starts a coroutine that tries to connect until it succeeds. A loss reported
 * with an error queues a second coroutine, which waits, restarts the application's start-up flow
 * and connects again if the hub still exists. Work from the connection's thread reaches the main
 * thread through the frame clock's queue, guarded by a weak pointer to a life token. Once the
 * closed flag is set, neither coroutine is started again.
 */
#include "hubs/SignalRHandler.h"

#include <mutex>

#include "account/CryptographyService.h"
#include "hubs/HubProtocol.h"
#include "rest/ServiceHandlerHooks.h"
#include "wire/Log.h"

namespace dana::hubs {

using engine::Task;
using wire::LogLevel;

namespace {

// A function-local static is built on first use, so a hook can be set even while other static
// objects are still being constructed.
std::mutex& RestartMutex() {
  static std::mutex mutex;
  return mutex;
}

// Holds the one hook shared by all hubs of the process; read or write it only with RestartMutex
// held.
SignalRHandler::RestartHook& RestartSlot() {
  static SignalRHandler::RestartHook hook;
  return hook;
}

// The hook is copied under the lock and called after its release. A hook that calls SetRestartGame
// would otherwise lock the same non-recursive mutex twice, and the copy stays valid if the slot is
// replaced meanwhile.
void RestartGame() {
  SignalRHandler::RestartHook hook;
  {
    std::lock_guard lock(RestartMutex());
    hook = RestartSlot();
  }
  if (hook) {
    hook();
  } else {
    rest::RestartGame();
  }
}

// Gathers the address, the two identifying headers and the timings for the connection. An empty
// device id in the settings is replaced by this installation's identifier.
HubConnectionOptions BuildOptions(const std::string& hubName, const QString& domain,
                                  const QString& accessToken, const HubSettings& settings) {
  HubConnectionOptions options;
  options.url = domain;
  options.logName = hubName;
  const QString deviceId = settings.deviceId.isEmpty()
                               ? account::CryptographyService::DeviceUniqueIdentifier()
                               : settings.deviceId;
  options.headers = {{"Authorization", "Bearer " + accessToken.toUtf8()}, {"UniqueId", deviceId.toUtf8()}};
  options.keepAliveInterval = settings.keepAliveInterval;
  options.serverTimeout = settings.serverTimeout;
  options.handshakeTimeout = settings.handshakeTimeout;
  options.reconnectPolicy = settings.reconnectPolicy;
  return options;
}

// Shared between the connect loop and the start callback that reports to it.
struct StartOutcome {
  // Written and read on the main thread only, so it needs no lock.
  bool done = false;
  std::optional<std::string> error;
};

}  // namespace

// An empty hook is stored like any other; RestartGame then finds nothing to call and takes the
// default way.
void SignalRHandler::SetRestartGame(RestartHook hook) {
  std::lock_guard lock(RestartMutex());
  RestartSlot() = std::move(hook);
}

SignalRHandler::SignalRHandler(std::string hubName, const QString& domain, const QString& accessToken,
                               HubSettings settings)
    : hubName_(std::move(hubName)), clock_(&engine::FrameClock::Main()) {
  // The connection: both headers on the negotiate request and the upgrade, WebSockets only,
  // the JSON protocol, the client's default keep-alive and time-out, no automatic reconnect.
  connection_ = std::make_unique<HubConnection>(BuildOptions(hubName_, domain, accessToken, settings));
  // The callbacks capture a bare this, which holds because the hub owns the connection and
  // destroys it first. They are set before Connect so that the first attempt already has them.
  connection_->OnClosed([this](const std::optional<std::string>& error) { OnCloseConnection(error); });
  connection_->OnReconnecting([this](const std::optional<std::string>& error) { OnReconnecting(error); });
  connection_->OnReconnected([this](const std::optional<std::string>& id) { OnReconnected(id); });
  Connect();
}

SignalRHandler::~SignalRHandler() {
  // The worker thread ends first, so no notification reaches a half-destroyed object.
  ShutdownConnection();
  alive_.reset();
}

// A second call finds no connection and returns, so derived and base destructors can both call it.
// The flag is set and the waiting coroutines are cancelled before the connection they use is
// destroyed.
void SignalRHandler::ShutdownConnection() {
  if (!connection_) return;
  closed_ = true;
  tasks_.CancelAll();
  connection_.reset();
}

void SignalRHandler::Connect() {
  // The running flag keeps two loops from starting the same connection at once, for example when
  // Connect is called during a retry wait.
  if (closed_ || !connection_ || connectLoopRunning_ ||
      connection_->State() == HubConnectionState::Connected) {
    return;
  }
  tasks_.Start(ConnectLoop());
}

Task SignalRHandler::ConnectLoop() {
  // Clears the flag on every way out: on success, and also when a cancelled coroutine's frame is
  // destroyed while waiting. Without that, Connect would refuse to start a loop ever after.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(connectLoopRunning_);
  engine::MainThreadQueue* queue = &clock_->Queue();
  for (;;) {
    wire::Log(LogLevel::NetworkInfo, Prefix() + "Connect:: Connecting...");
    // Each attempt gets its own outcome, so a late report from an earlier attempt cannot finish
    // this one.
    auto outcome = std::make_shared<StartOutcome>();
    // The callback holds the outcome and the queue but not this, so it does not depend on the hub
    // when it reports. Posting the result moves the write to the main thread, where the loop reads
    // it.
    connection_->Start([outcome, queue](const std::optional<std::string>& error) {
      queue->Post([outcome, error] {
        outcome->done = true;
        outcome->error = error;
      });
    });
    auto started = [outcome] { return outcome->done; };  // named: it owns a reference (see Until)
    co_await engine::Until(started, *clock_);
    if (!outcome->error) {
      wire::Log(LogLevel::NetworkInfo, Prefix() + "Connect:: Connected!");
      co_return;
    }
    wire::Log(LogLevel::NetworkError, Prefix() + "Connect:: Connection failed! Message: " + *outcome->error);
    // With attempts that fail at once, tries begin at about 0, 5 and 10 seconds, with no upper
    // limit on their number.
    co_await engine::RealSeconds(kRetryDelaySeconds, *clock_);
  }
}

// Brings the arguments into list form first: null becomes [], a single 5 becomes [5], and an array
// is sent as it is. To pass an array as one argument, the caller must wrap it in another array.
void SignalRHandler::CallAsync(const std::string& methodName, wire::Json args) {
  if (args.is_null()) {
    args = wire::Json::array();
  } else if (!args.is_array()) {
    wire::Json list = wire::Json::array();
    list.push_back(std::move(args));
    args = std::move(list);
  }
  wire::Log(LogLevel::NetworkInfo,
            Prefix() + "CallAsync:: " + methodName + " with args " + CompactJson(args) + " called!");
  if (!connection_) return;
  // The prefix is captured by value so that a failure can be logged without touching the hub.
  connection_->Invoke(methodName, std::move(args), [prefix = Prefix()](const InvocationResult& result) {
    if (!result.Ok())
      wire::Log(LogLevel::NetworkError, prefix + "CallAsync:: call failed! Message: " + *result.error);
  });
}

// Unlike ShutdownConnection, this keeps the connection object, so Connection() stays usable
// afterwards. The flag is set first, so a recovery already queued finds it and does not start.
void SignalRHandler::Close() {
  wire::Log(LogLevel::NetworkInfo, Prefix() + "Close:: Stopping connection...");
  closed_ = true;
  tasks_.CancelAll();
  if (connection_) connection_->Stop();
}

void SignalRHandler::OnCloseConnection(const std::optional<std::string>& error) {
  if (!error) return;  // after Close(): nothing to recover
  // Queued before the line is written, so whoever sees the line knows the recovery is on its way.
  QueueOnMainThread([this] {
    // Tested when the closure runs, not when the loss was reported, so a Close() in between still
    // prevents the recovery.
    if (!closed_) tasks_.Start(Recover());
  });
  wire::Log(LogLevel::NetworkError, Prefix() + "OnCloseConnection:: connection closed! Message: " + *error);
}

Task SignalRHandler::Recover() {
  // Copied into the coroutine before the wait, because the member cannot be read once the hub is
  // destroyed.
  std::weak_ptr<int> alive = alive_;
  co_await engine::RealSeconds(kRetryDelaySeconds, *clock_);
  RestartGame();
  // The restart may have replaced (destroyed) or closed this hub object.
  if (alive.expired() || closed_) co_return;
  Connect();
}

void SignalRHandler::OnReconnecting(const std::optional<std::string>&) {
  wire::Log(LogLevel::NetworkInfo, Prefix() + "OnReconnecting:: Connection lost... Trying to reconnect...");
}

void SignalRHandler::OnReconnected(const std::optional<std::string>&) {
  wire::Log(LogLevel::NetworkInfo,
            "SignalR [" + hubName_ + "]:: OnReconnected:: Connection established again!");
}

// The weak pointer does not keep the hub alive; it only tells, at the moment the action runs,
// whether the destructor has released the token.
void SignalRHandler::QueueOnMainThread(std::function<void()> action) const {
  clock_->Queue().Post([alive = std::weak_ptr<int>(alive_), action = std::move(action)] {
    if (alive.lock()) action();
  });
}

}  // namespace dana::hubs
