#pragma once

#include <atomic>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "http/Router.h"
#include "signalr/HubHost.h"
#include "signalr/JsonHubProtocol.h"
#include "signalr/WorkerPool.h"

namespace dana::server::signalr {

class HubSession;

// What a session reports to the hub it belongs to (called on the session's network strand).
class SessionOwner {
 public:
  virtual ~SessionOwner() = default;
  // The handshake succeeded: the connection may now receive messages. False refuses it
  // (the hub is stopping); the session then closes.
  virtual bool OnOpened(const std::shared_ptr<HubSession>& session) = 0;
  virtual void OnInvocation(const std::shared_ptr<HubSession>& session, ClientMessage message) = 0;
  // The connection is over (called once, also when it never opened).
  virtual void OnEnded(const std::shared_ptr<HubSession>& session) = 0;
};

// One client's WebSocket connection to a hub: the WebSocket accept, the protocol handshake,
// reading records, a bounded write queue, keep-alive pings, the client time-out and closing.
// All state lives on the connection's network strand; Send, Close and Abort may be called
// from any thread.
class HubSession : public std::enable_shared_from_this<HubSession> {
 public:
  using Frame = std::shared_ptr<const std::string>;

  HubSession(SessionOwner& owner, std::string hubName, CallContext context, const HubSettings& settings,
             WorkerPool& workers, boost::beast::tcp_stream stream);
  ~HubSession();

  // Completes the WebSocket upgrade of `upgrade` (its stream is this session's already),
  // then waits for the handshake.
  void Start(boost::beast::http::request<boost::beast::http::string_body> request,
             boost::beast::flat_buffer leftover);

  // Queues a frame written by JsonHubProtocol. False when the connection is over or when the
  // frame would take the queue past its bound; the connection is then dropped as too slow.
  bool Send(Frame frame);
  // Sends the close message (with `error` when given) after what is queued, then closes.
  void Close(std::optional<std::string> error, bool allowReconnect);
  // Drops the connection at once, without a close message.
  void Abort(std::string reason);

  const CallContext& Context() const { return context_; }
  // Runs the connection's handler calls one at a time in arrival order.
  SerialQueue& Calls() { return *calls_; }

 private:
  enum class State { Accepting, Handshaking, Open, Closing, Done };
  using Clock = std::chrono::steady_clock;

  void OnAccepted(boost::beast::error_code ec);
  void Read();
  void OnRead(boost::beast::error_code ec, std::size_t bytes);
  void HandleRecord(std::string_view record);
  void HandleHandshake(std::string_view record);
  void Push(Frame frame, bool control);
  void WriteNext();
  void OnWritten(boost::beast::error_code ec, std::size_t bytes);
  void BeginClose(std::optional<std::string> error, bool allowReconnect, bool sendCloseMessage);
  void CloseSocketWhenFlushed();
  void ArmTick();
  void OnTick();
  void Finish(const std::string& why);
  std::string Name() const;

  SessionOwner& owner_;
  std::string hubName_;
  CallContext context_;
  const HubSettings& settings_;
  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::asio::any_io_executor executor_;
  boost::asio::steady_timer tick_;
  std::shared_ptr<SerialQueue> calls_;
  RecordSplitter splitter_;
  boost::beast::flat_buffer readBuffer_;

  // Network strand only.
  State state_ = State::Accepting;
  bool writing_ = false;
  bool wsClosing_ = false;
  std::deque<Frame> queue_;
  std::vector<boost::asio::const_buffer> batch_;  // the front of queue_ being written
  Clock::time_point opened_;
  Clock::time_point lastReceived_;
  Clock::time_point lastSent_;
  Clock::time_point closeDeadline_;

  // Any thread.
  std::atomic<int64_t> queuedBytes_{0};
  std::atomic<bool> over_{false};
};

}  // namespace dana::server::signalr
