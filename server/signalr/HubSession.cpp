#include "signalr/HubSession.h"

#include <algorithm>
#include <boost/asio/buffer.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/ostream.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/error.hpp>
#include <sstream>

#include "wire/Log.h"

namespace dana::server::signalr {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;

namespace {

// How long a polite close (close message, then the WebSocket closing handshake) may take.
constexpr std::chrono::seconds kCloseAllowance(3);

std::chrono::milliseconds TickInterval(const HubSettings& s) {
  const int64_t shortest = std::min({s.keepAliveMs, s.clientTimeoutMs, s.handshakeTimeoutMs});
  return std::chrono::milliseconds(std::clamp<int64_t>(shortest / 4, 5, 500));
}

bool IsOrdinaryEnd(const beast::error_code& ec) {
  return ec == websocket::error::closed || ec == asio::error::eof || ec == asio::error::operation_aborted ||
         ec == asio::error::connection_reset || ec == beast::error::timeout;
}

}  // namespace

HubSession::HubSession(SessionOwner& owner, std::string hubName, CallContext context,
                       const HubSettings& settings, WorkerPool& workers, beast::tcp_stream stream)
    : owner_(owner),
      hubName_(std::move(hubName)),
      context_(std::move(context)),
      settings_(settings),
      ws_(std::move(stream)),
      executor_(ws_.get_executor()),
      tick_(executor_),
      calls_(std::make_shared<SerialQueue>(workers)),
      splitter_(static_cast<std::size_t>(settings.maxMessageBytes)) {
  websocket::stream_base::timeout timeouts{};
  timeouts.handshake_timeout = kCloseAllowance;            // the upgrade and the closing handshake
  timeouts.idle_timeout = websocket::stream_base::none();  // the hub protocol pings instead
  timeouts.keep_alive_pings = false;
  ws_.set_option(timeouts);
  ws_.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(http::field::server, "dana-server"); }));
  ws_.read_message_max(static_cast<std::size_t>(settings.maxMessageBytes));
  ws_.auto_fragment(false);
  ws_.text(true);
}

HubSession::~HubSession() = default;

std::string HubSession::Name() const {
  return "HubSession [" + hubName_ + "]";
}

void HubSession::Start(http::request<http::string_body> request, beast::flat_buffer leftover) {
  asio::dispatch(executor_, [self = shared_from_this(), request = std::move(request),
                             leftover = std::move(leftover)]() mutable {
    if (leftover.size() == 0) {
      self->ws_.async_accept(request, beast::bind_front_handler(&HubSession::OnAccepted, self));
      return;
    }
    // Bytes that came after the upgrade request: hand the request and them to the WebSocket
    // as received data, so that nothing the client sent is lost.
    std::ostringstream text;
    text << request << beast::make_printable(leftover.data());
    const std::string bytes = text.str();
    self->ws_.async_accept(asio::buffer(bytes), beast::bind_front_handler(&HubSession::OnAccepted, self));
  });
}

void HubSession::OnAccepted(beast::error_code ec) {
  if (state_ == State::Done) return;
  if (ec) return Finish("WebSocket upgrade failed: " + ec.message());
  if (state_ == State::Closing) return CloseSocketWhenFlushed();
  state_ = State::Handshaking;
  opened_ = lastReceived_ = lastSent_ = Clock::now();
  ArmTick();
  Read();
}

void HubSession::Read() {
  ws_.async_read(readBuffer_, beast::bind_front_handler(&HubSession::OnRead, shared_from_this()));
}

void HubSession::OnRead(beast::error_code ec, std::size_t) {
  if (state_ == State::Done) return;
  if (ec) {
    if (ec == websocket::error::message_too_big) {
      wire::Log(wire::LogLevel::NetworkWarning, Name() + ":: Read:: a message of user " +
                                                    std::to_string(context_.userId) + " is larger than " +
                                                    std::to_string(settings_.maxMessageBytes) +
                                                    " bytes; connection dropped");
    }
    return Finish(IsOrdinaryEnd(ec) ? "closed" : "read failed: " + ec.message());
  }
  lastReceived_ = Clock::now();
  const std::string data = beast::buffers_to_string(readBuffer_.data());
  readBuffer_.consume(readBuffer_.size());
  if (state_ == State::Open || state_ == State::Handshaking) {
    std::vector<std::string> records;
    const bool fits = splitter_.Append(data, records);
    for (const auto& record : records) {
      HandleRecord(record);
      if (state_ != State::Open && state_ != State::Handshaking) break;
    }
    if (!fits && (state_ == State::Open || state_ == State::Handshaking)) {
      wire::Log(wire::LogLevel::NetworkWarning, Name() + ":: Read:: user " + std::to_string(context_.userId) +
                                                    " sent a record longer than " +
                                                    std::to_string(settings_.maxMessageBytes) + " bytes");
      BeginClose("The message is larger than " + std::to_string(settings_.maxMessageBytes) + " bytes.", false,
                 true);
    }
  }
  // Reading goes on while closing, so that the client's answer to the close is taken in.
  if (state_ != State::Done) Read();
}

void HubSession::HandleRecord(std::string_view record) {
  if (state_ == State::Handshaking) return HandleHandshake(record);

  ParsedClientMessage parsed = ParseClientMessage(record);
  if (!parsed.message) {
    wire::Log(wire::LogLevel::NetworkWarning, Name() + ":: Read:: malformed message from user " +
                                                  std::to_string(context_.userId) +
                                                  " dropped: " + parsed.problem);
    if (parsed.invocationId) {
      Push(std::make_shared<const std::string>(WriteCompletion(
               *parsed.invocationId, HubResult::Error("Invalid invocation: " + parsed.problem + "."))),
           true);
    }
    return;
  }
  ClientMessage& message = *parsed.message;
  switch (message.type) {
    case MessageType::Invocation:
      if (message.hasStreams) {
        if (message.invocationId) {
          Push(std::make_shared<const std::string>(WriteCompletion(
                   *message.invocationId, HubResult::Error("Streaming arguments are not supported."))),
               true);
        }
        return;
      }
      owner_.OnInvocation(shared_from_this(), std::move(message));
      return;
    case MessageType::StreamInvocation:
      Push(std::make_shared<const std::string>(
               WriteCompletion(*message.invocationId,
                               HubResult::Error("'" + message.target + "' is not a streaming method."))),
           true);
      return;
    case MessageType::Close:
      // The client is leaving; no close message goes back.
      BeginClose(std::nullopt, false, false);
      return;
    default:
      // Pings only keep the connection alive (any message does); the server sends no
      // invocations that expect an answer, so completions and stream items have no use.
      return;
  }
}

void HubSession::HandleHandshake(std::string_view record) {
  if (auto error = CheckHandshakeRequest(record)) {
    wire::Log(wire::LogLevel::NetworkWarning,
              Name() + ":: Handshake:: user " + std::to_string(context_.userId) + " refused: " + *error);
    Push(std::make_shared<const std::string>(WriteHandshakeResponse(error)), true);
    BeginClose(std::nullopt, false, false);
    return;
  }
  // Registered before the answer goes out: once a client has its answer, sends reach it.
  // Anything sent meanwhile waits on this strand behind the answer.
  state_ = State::Open;
  if (!owner_.OnOpened(shared_from_this())) {
    state_ = State::Handshaking;
    Push(std::make_shared<const std::string>(WriteHandshakeResponse("The server is shutting down.")), true);
    BeginClose(std::nullopt, false, false);
    return;
  }
  Push(std::make_shared<const std::string>(WriteHandshakeResponse(std::nullopt)), true);
}

bool HubSession::Send(Frame frame) {
  if (!frame || over_) return false;
  const auto size = static_cast<int64_t>(frame->size());
  const int64_t before = queuedBytes_.fetch_add(size);
  if (before + size > settings_.maxQueuedBytes) {
    queuedBytes_ -= size;
    Abort("more than " + std::to_string(settings_.maxQueuedBytes) + " bytes wait to be sent");
    return false;
  }
  asio::post(executor_, [self = shared_from_this(), frame = std::move(frame)]() mutable {
    self->Push(std::move(frame), false);
  });
  return true;
}

void HubSession::Close(std::optional<std::string> error, bool allowReconnect) {
  asio::post(executor_, [self = shared_from_this(), error = std::move(error), allowReconnect]() mutable {
    self->BeginClose(std::move(error), allowReconnect, true);
  });
}

void HubSession::Abort(std::string reason) {
  if (over_.exchange(true)) return;
  asio::post(executor_, [self = shared_from_this(), reason = std::move(reason)] {
    wire::Log(wire::LogLevel::NetworkWarning,
              self->Name() + ":: Abort:: connection " + self->context_.connectionId + " of user " +
                  std::to_string(self->context_.userId) + " dropped: " + reason);
    self->Finish("dropped");
  });
}

// `control` frames are the session's own (handshake answer, completions, pings, close); the
// others come from Send, which has counted them already.
void HubSession::Push(Frame frame, bool control) {
  const auto size = static_cast<int64_t>(frame->size());
  if (state_ == State::Done || (state_ == State::Closing && !control)) {
    if (!control) queuedBytes_ -= size;
    return;
  }
  if (control) queuedBytes_ += size;
  queue_.push_back(std::move(frame));
  lastSent_ = Clock::now();
  if (!writing_) WriteNext();
}

void HubSession::WriteNext() {
  // Records waiting together go out in one WebSocket message (the protocol allows several
  // records per message): far fewer writes for a client that receives many small messages.
  constexpr std::size_t kMaxBatchBytes = 64 * 1024;
  constexpr std::size_t kMaxBatchRecords = 64;
  batch_.clear();
  std::size_t bytes = 0;
  for (const auto& frame : queue_) {
    if (!batch_.empty() && (bytes + frame->size() > kMaxBatchBytes || batch_.size() >= kMaxBatchRecords))
      break;
    batch_.emplace_back(frame->data(), frame->size());
    bytes += frame->size();
  }
  writing_ = true;
  ws_.async_write(batch_, beast::bind_front_handler(&HubSession::OnWritten, shared_from_this()));
}

void HubSession::OnWritten(beast::error_code ec, std::size_t) {
  writing_ = false;
  if (state_ == State::Done) return;
  for (std::size_t i = 0; i < batch_.size(); ++i) {
    queuedBytes_ -= static_cast<int64_t>(queue_.front()->size());
    queue_.pop_front();
  }
  batch_.clear();
  if (ec) return Finish(IsOrdinaryEnd(ec) ? "closed" : "write failed: " + ec.message());
  if (!queue_.empty()) return WriteNext();
  if (state_ == State::Closing) CloseSocketWhenFlushed();
}

void HubSession::BeginClose(std::optional<std::string> error, bool allowReconnect, bool sendCloseMessage) {
  if (state_ == State::Closing || state_ == State::Done) return;
  const State was = state_;
  state_ = State::Closing;
  closeDeadline_ = Clock::now() + kCloseAllowance;
  if (was == State::Accepting) return;  // OnAccepted finishes the close
  if (was == State::Open && sendCloseMessage) {
    Push(std::make_shared<const std::string>(WriteClose(error, allowReconnect)), true);
  }
  if (!writing_ && queue_.empty()) CloseSocketWhenFlushed();
}

void HubSession::CloseSocketWhenFlushed() {
  if (wsClosing_) return;
  wsClosing_ = true;
  ws_.async_close(websocket::close_code::normal,
                  [self = shared_from_this()](beast::error_code) { self->Finish("closed"); });
}

void HubSession::ArmTick() {
  tick_.expires_after(TickInterval(settings_));
  tick_.async_wait([self = shared_from_this()](beast::error_code ec) {
    if (!ec) self->OnTick();
  });
}

void HubSession::OnTick() {
  if (state_ == State::Done) return;
  const auto now = Clock::now();
  const auto since = [&](Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - t).count();
  };
  switch (state_) {
    case State::Handshaking:
      if (since(opened_) >= settings_.handshakeTimeoutMs) {
        wire::Log(wire::LogLevel::NetworkWarning, Name() + ":: Handshake:: user " +
                                                      std::to_string(context_.userId) +
                                                      " sent no handshake in time; connection closed");
        BeginClose(std::nullopt, false, false);
      }
      break;
    case State::Open:
      if (since(lastReceived_) >= settings_.clientTimeoutMs) {
        wire::Log(wire::LogLevel::NetworkInfo, Name() + ":: Timeout:: connection " + context_.connectionId +
                                                   " of user " + std::to_string(context_.userId) +
                                                   " sent nothing for " +
                                                   std::to_string(settings_.clientTimeoutMs) + " ms");
        BeginClose("Server timeout elapsed without receiving a message from the client.", false, true);
      } else if (since(lastSent_) >= settings_.keepAliveMs && queue_.empty()) {
        Push(std::make_shared<const std::string>(WritePing()), true);
      }
      break;
    case State::Closing:
      if (now >= closeDeadline_) return Finish("the close timed out");
      break;
    default:
      break;
  }
  if (state_ != State::Done) ArmTick();
}

void HubSession::Finish(const std::string& why) {
  if (state_ == State::Done) return;
  state_ = State::Done;
  over_ = true;
  beast::error_code ignored;
  tick_.cancel();
  beast::get_lowest_layer(ws_).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(ws_).socket().close(ignored);
  queue_.clear();
  wire::Log(wire::LogLevel::NetworkInfo, Name() + ":: End:: connection " + context_.connectionId +
                                             " of user " + std::to_string(context_.userId) + " ended (" +
                                             why + ")");
  owner_.OnEnded(shared_from_this());
}

}  // namespace dana::server::signalr
