/*
 * Accepts connections and reads requests on two I/O threads, and runs the router on a worker pool
 * so that a slow handler does not hold up other connections. Each connection is a Session that
 * goes through Read, OnRead and Write and back to Read while it is kept alive, on a strand so that
 * its steps do not overlap. A WebSocket upgrade with a registered handler leaves this loop and
 * takes the stream along. Sessions count themselves in connections_, which the connection limit
 * reads, and in inFlight_, which Stop waits on.
 */
#include "http/HttpServer.h"

#include <algorithm>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>
#include <optional>

#include "http/Envelope.h"
#include "http/UpgradeContext.h"
#include "wire/Log.h"

namespace dana::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// What exists only between Start and Stop. Members are destroyed in reverse order, so ioc,
// declared first, outlives the guard and the acceptor that refer to it.
struct HttpServer::Runtime {
  explicit Runtime(int workerThreads) : workers(static_cast<std::size_t>(workerThreads)) {}
  asio::io_context ioc;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
  std::optional<tcp::acceptor> acceptor;  // on a strand of its own
  asio::thread_pool workers;
  std::vector<std::thread> ioThreads;
};

// Owned by its pending operations: each handler holds a shared_ptr, and the session ends when the
// last one is gone.
class HttpServer::Session : public std::enable_shared_from_this<HttpServer::Session> {
 public:
  Session(HttpServer& server, tcp::socket socket) : server_(server), stream_(std::move(socket)) {
    ++server_.connections_;
    beast::error_code ec;
    // Fails when the peer has already gone; remote_ then stays empty.
    const auto endpoint = stream_.socket().remote_endpoint(ec);
    if (!ec) remote_ = endpoint.address().to_string();
  }
  ~Session() {
    // Covers a session that ends before its answer was written, so that Stop does not wait for it.
    if (counted_) --server_.inFlight_;
    --server_.connections_;
  }

  void Start() {
    // The accept handler runs on the acceptor's strand; this moves the first read to the session's
    // own. It cannot be done in the constructor, where shared_from_this() does not work yet.
    asio::dispatch(stream_.get_executor(), beast::bind_front_handler(&Session::Read, shared_from_this()));
  }

  // Answers at once with 503 and closes: the connection limit is reached.
  void Refuse() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      self->Write(EnvelopeResponse(503, ResultCode::GeneralError, "The server is busy; try again later"),
                  true);
    });
  }

 private:
  std::chrono::seconds Timeout() const {
    return std::chrono::seconds(server_.settings_.requestTimeoutSeconds);
  }

  void Read() {
    // A parser serves one message, so each request gets a new one. buffer_ is kept, as it may
    // already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(static_cast<std::uint64_t>(server_.settings_.maxBodyBytes));
    parser_->header_limit(16 * 1024);
    // The whole request, headers and body, must arrive within the time limit.
    stream_.expires_after(Timeout());
    http::async_read(stream_, buffer_, *parser_,
                     beast::bind_front_handler(&Session::OnRead, shared_from_this()));
  }

  void OnRead(beast::error_code ec, std::size_t) {
    // The peer is gone or too slow, so there is nobody to answer.
    if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
        ec == asio::error::operation_aborted || ec == asio::error::connection_reset ||
        ec == asio::error::eof) {
      return Close();
    }
    // After this and the other read errors the connection closes, because the start of a next
    // request can no longer be found in the stream.
    if (ec == http::error::body_limit) {
      return Write(EnvelopeResponse(413, ResultCode::GeneralError,
                                    "The request body is larger than " +
                                        std::to_string(server_.settings_.maxBodyBytes) + " bytes"),
                   true);
    }
    if (ec == http::error::header_limit) {
      return Write(EnvelopeResponse(431, ResultCode::GeneralError, "The request headers are too large"),
                   true);
    }
    if (ec) {
      return Write(EnvelopeResponse(400, ResultCode::GeneralError, "Malformed HTTP request: " + ec.message()),
                   true);
    }

    auto& message = parser_->get();
    keepAlive_ = message.keep_alive();
    version_ = message.version();
    head_ = message.method() == http::verb::head;

    HttpRequest request;
    request.method = std::string(message.method_string());
    request.remoteAddress = remote_;
    const auto target = message.target();
    if (!SplitTarget(std::string_view(target.data(), target.size()), request.path, request.query)) {
      return Write(EnvelopeResponse(400, ResultCode::GeneralError, "The request address has a broken escape"),
                   true);
    }
    for (const auto& field : message) {
      request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }

    // An upgrade request to a path without an upgrade handler goes on as an ordinary request.
    if (beast::websocket::is_upgrade(message)) {
      if (const auto* upgrade = server_.router_.FindUpgrade(request.path)) {
        // Lifts the read deadline before the stream changes hands. The buffer goes along because
        // it may hold bytes that followed the request headers. stream_ must not be used here
        // afterwards.
        stream_.expires_never();
        try {
          (*upgrade)(
              UpgradeContext{std::move(stream_), std::move(buffer_), parser_->release(), std::move(request)});
        } catch (const std::exception& e) {
          // The connection is the handler's now; a failure ends it and nothing else.
          wire::Log(wire::LogLevel::NetworkWarning, std::string("HttpServer:: Upgrade:: ") + e.what());
        }
        return;
      }
    }

    // Refused before the body is moved or a worker is used. The connection stays open if the
    // client asked for that, so it can retry on it.
    if (!server_.limiter_.Allow(remote_)) {
      HttpResponse response = EnvelopeResponse(429, ResultCode::GeneralError, "Too many requests; slow down");
      response.headers.emplace_back("Retry-After",
                                    std::to_string(server_.limiter_.RetryAfterSeconds(remote_)));
      return Write(std::move(response), false);
    }

    request.body = std::move(message.body());
    // The handler's running time is not limited here; Write sets a new deadline for the answer.
    stream_.expires_never();
    // Counted before posting, so that Stop also waits for requests still queued for a worker.
    ++server_.inFlight_;
    counted_ = true;
    asio::post(server_.runtime_->workers, [self = shared_from_this(), request = std::move(request)] {
      const auto started = std::chrono::steady_clock::now();
      HttpResponse response = self->server_.router_.Handle(request);
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
              .count();
      wire::Log(wire::LogLevel::NetworkInfo, "HttpServer:: " + request.method + " " + request.path + " " +
                                                 std::to_string(response.status) + " (" + std::to_string(ms) +
                                                 " ms)");
      // Back to the session's strand: stream_ must not be touched from a worker thread.
      asio::post(self->stream_.get_executor(), [self, response = std::move(response)]() mutable {
        self->Write(std::move(response), false);
      });
    });
  }

  void Write(HttpResponse response, bool close) {
    // async_write only refers to the message, so the completion handler holds it until the write
    // is over.
    auto message = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(response.status), version_);
    message->set(http::field::server, "dana-server");
    message->set(http::field::content_type, response.contentType);
    for (const auto& [name, value] : response.headers) message->set(name, value);
    message->body() = std::move(response.body);
    // Sets Content-Length from the full body, so it must run before the body is cleared for HEAD.
    message->prepare_payload();
    // A HEAD answer carries the headers of the GET answer and no body.
    if (head_) message->body().clear();
    // Once the server is stopping, each answer closes its connection.
    message->keep_alive(keepAlive_ && !close && !server_.stopping_);
    stream_.expires_after(Timeout());
    http::async_write(stream_, *message,
                      [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
                        // Uncounted only now, so that Stop gives the answer time to leave, and
                        // before the error check, so that a failed write is uncounted too.
                        if (self->counted_) {
                          self->counted_ = false;
                          --self->server_.inFlight_;
                        }
                        if (ec) return;
                        if (!message->keep_alive()) return self->Close();
                        self->Read();
                      });
  }

  void Close() {
    beast::error_code ec;
    // Errors are ignored: the peer may have closed first.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    stream_.socket().close(ec);
  }

  HttpServer& server_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::string remote_;
  unsigned version_ = 11;
  bool keepAlive_ = false;
  bool head_ = false;
  bool counted_ = false;  // a handled request whose answer is not written yet
};

HttpServer::HttpServer(const Router& router, HttpSettings settings, RateLimiter& limiter)
    : router_(router), settings_(settings), limiter_(limiter) {}

HttpServer::~HttpServer() {
  // Must finish before the members go: handlers and sessions still refer to this server.
  Stop();
}

uint16_t HttpServer::Start(const std::string& host, uint16_t port) {
  if (runtime_) throw std::runtime_error("the HTTP server is already running");
  int workers = settings_.workerThreads;
  // Zero or less means choose by processor count: 1 gives 2 workers, 6 gives 6, 16 gives 8. An
  // unknown count is reported as 0 and gives 2.
  if (workers <= 0) workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
  runtime_ = std::make_unique<Runtime>(workers);
  stopping_ = false;

  beast::error_code ec;
  const auto address = asio::ip::make_address(host, ec);
  if (ec) {
    // Dropping the runtime on failure lets Start be called again and makes Stop do nothing.
    runtime_.reset();
    throw std::runtime_error("cannot listen on \"" + host + "\": not an IP address");
  }
  tcp::endpoint endpoint(address, port);
  auto& acceptor = runtime_->acceptor.emplace(asio::make_strand(runtime_->ioc));
  acceptor.open(endpoint.protocol(), ec);
  // Each step runs only if those before it succeeded, so ec keeps the first failure.
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    const std::string why = ec.message();
    runtime_.reset();
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) + ": " + why);
  }
  // With port 0 the system picks a free port; this reads the real one.
  port_ = acceptor.local_endpoint().port();
  // Keeps run() from returning while no operation is pending.
  runtime_->guard.emplace(runtime_->ioc.get_executor());
  Accept();
  for (int i = 0; i < 2; ++i) runtime_->ioThreads.emplace_back([this] { runtime_->ioc.run(); });
  return port_;
}

void HttpServer::Accept() {
  // Each accepted socket gets a strand of its own, as two threads run ioc. One accept is pending
  // at a time; the handler starts the next, also after a passing error.
  runtime_->acceptor->async_accept(
      asio::make_strand(runtime_->ioc), [this](beast::error_code ec, tcp::socket socket) {
        if (ec) {
          if (ec == asio::error::operation_aborted || !runtime_->acceptor->is_open()) return;
          wire::Log(wire::LogLevel::NetworkWarning, "HttpServer:: Accept:: " + ec.message());
        } else {
          // Small writes (hub frames, short answers) leave at once instead of waiting for an
          // acknowledgement: Nagle's delay was most of a pushed event's latency.
          beast::error_code ignored;
          socket.set_option(tcp::no_delay(true), ignored);
          auto session = std::make_shared<Session>(*this, std::move(socket));
          // The new session has already counted itself: with a limit of 100, the 100th is served
          // and the 101st refused.
          if (connections_ > settings_.maxConnections) {
            session->Refuse();
          } else {
            session->Start();
          }
        }
        if (runtime_->acceptor->is_open()) Accept();
      });
}

// Order matters: no new connections, then running requests, then workers, then I/O threads. Must
// not be called from one of those threads, since it joins them.
void HttpServer::Stop() {
  if (!runtime_) return;
  stopping_ = true;
  // Posted because the acceptor may only be used on its strand while the I/O threads run.
  asio::post(runtime_->acceptor->get_executor(), [this] {
    beast::error_code ec;
    runtime_->acceptor->close(ec);
  });
  // Let the requests being handled finish and their answers go out.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (inFlight_ > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Waits for the handlers still queued or running, so none uses the router after this. The I/O
  // threads still run, so answers posted back can be written.
  runtime_->workers.join();
  runtime_->guard.reset();
  // Ends the loops even though idle connections still have reads pending.
  runtime_->ioc.stop();
  for (auto& t : runtime_->ioThreads) t.join();
  // Destroys the handlers left over and with them their sessions, whose destructors still change
  // the server's counters.
  runtime_.reset();
}

}  // namespace dana::server
