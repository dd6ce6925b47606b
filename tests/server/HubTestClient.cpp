/*
 * Drives a WebSocket against the hub server on loopback and hands what arrives to the test thread.
 * Open() connects and upgrades on the calling thread, then starts a thread that runs the
 * io_context; from there on the stream is touched on that thread, and reads and writes are posted
 * to it. Incoming frames are cut into records and queued under a mutex, and Next(), NextOfType()
 * and WaitClosed() wait on the condition variable for them. Open() has to succeed before frames
 * are sent, and reading starts once ResumeReading() has been posted.
 */
#include "HubTestClient.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <future>
#include <optional>
#include <stdexcept>

namespace dana::server::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

struct HubTestClient::Impl {
  explicit Impl(uint16_t p) : port(p), ws(ioc) {}

  // Each completed read starts the next one, so one read is pending at a time. An error ends the
  // chain, records the closing and wakes the waiting threads.
  void ReadLoop() {
    ws.async_read(buffer, [this](beast::error_code ec, std::size_t) {
      if (ec) {
        std::lock_guard lock(mutex);
        closed = true;
        closeCode = ec == websocket::error::closed ? static_cast<int>(ws.reason().code) : 0;
        changed.notify_all();
        return;
      }
      const std::string text = beast::buffers_to_string(buffer.data());
      buffer.consume(buffer.size());
      {
        std::lock_guard lock(mutex);
        ++frames;
        // Records and frames need not line up. A frame holding one whole record and the start of a
        // second queues the first and keeps the rest in pending until its separator arrives.
        pending += text;
        std::size_t end;
        while ((end = pending.find('\x1e')) != std::string::npos) {
          // Parsing without exceptions turns malformed text into a discarded value. A throw here
          // would leave the reader thread and end the process.
          records.push_back(Json::parse(pending.substr(0, end), nullptr, false));
          ++recordCount;
          pending.erase(0, end + 1);
        }
        changed.notify_all();
      }
      ReadLoop();
    });
  }

  uint16_t port;
  // Declared before the stream, the guard and the thread that use it, so that it is built before
  // them and destroyed after them.
  asio::io_context ioc;
  websocket::stream<beast::tcp_stream> ws;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
  std::thread thread;
  beast::flat_buffer buffer;

  mutable std::mutex mutex;
  std::condition_variable changed;
  std::deque<Json> records;
  std::string pending;
  std::size_t frames = 0;
  std::size_t recordCount = 0;
  bool closed = false;
  int closeCode = -1;
  bool open = false;
};

HubTestClient::HubTestClient(uint16_t port) : impl_(std::make_unique<Impl>(port)) {}

HubTestClient::~HubTestClient() {
  if (impl_->thread.joinable()) {
    // The socket is closed on the reader thread because the stream must not be used from two
    // threads at once. Closing fails the pending read, and with the guard released run() returns
    // and the join can finish.
    asio::post(impl_->ioc, [impl = impl_.get()] {
      beast::error_code ignored;
      beast::get_lowest_layer(impl->ws).socket().close(ignored);
    });
    impl_->guard.reset();
    impl_->thread.join();
  }
}

unsigned HubTestClient::Open(const std::string& target, const Headers& headers, bool read) {
  auto& ws = impl_->ws;
  beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(10));
  beast::get_lowest_layer(ws).connect({asio::ip::make_address("127.0.0.1"), impl_->port});
  ws.set_option(websocket::stream_base::decorator([headers](websocket::request_type& request) {
    for (const auto& [name, value] : headers) request.set(name, value);
  }));
  websocket::response_type response;
  beast::error_code ec;
  // Asynchronously: in this Boost the synchronous form leaves a refusal's response unread.
  ws.async_handshake(response, "127.0.0.1", target, [&ec](beast::error_code e) { ec = e; });
  // Runs the handshake to its end on this thread, so the handler may refer to locals. run() leaves
  // the context stopped, and without restart() the thread started below would return at once.
  impl_->ioc.run();
  impl_->ioc.restart();
  beast::get_lowest_layer(ws).expires_never();
  if (ec) {
    refusalBody_ = response.body();
    return response.result_int() ? response.result_int() : 1;
  }
  ws.read_message_max(64 * 1024 * 1024);
  impl_->open = true;
  // Keeps run() from returning while nothing is pending, as happens when the client is opened
  // without reading. It must be in place before the thread starts.
  impl_->guard.emplace(impl_->ioc.get_executor());
  impl_->thread = std::thread([impl = impl_.get()] { impl->ioc.run(); });
  if (read) ResumeReading();
  return 101;
}

void HubTestClient::ResumeReading() {
  asio::post(impl_->ioc, [impl = impl_.get()] { impl->ReadLoop(); });
}

void HubTestClient::SendFrame(const std::string& text) {
  if (!impl_->open) throw std::logic_error("the connection is not open");
  // Promise and text are shared with the handlers, because a write may still be under way after
  // this function has given up waiting.
  auto done = std::make_shared<std::promise<beast::error_code>>();
  auto future = done->get_future();
  auto payload = std::make_shared<std::string>(text);
  asio::post(impl_->ioc, [impl = impl_.get(), done, payload] {
    impl->ws.text(true);
    impl->ws.async_write(asio::buffer(*payload),
                         [done, payload](beast::error_code ec, std::size_t) { done->set_value(ec); });
  });
  if (future.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    throw std::runtime_error("a frame could not be written within 10 s");
  }
  future.get();  // a failed write shows up as a closed connection
}

HubTestClient::Json HubTestClient::Handshake(const std::string& protocol, int version) {
  SendFrame(Json{{"protocol", protocol}, {"version", version}}.dump() + "\x1e");
  return Next().value_or(Json());
}

void HubTestClient::Invoke(const std::string& target, const Json& arguments,
                           const std::optional<std::string>& id) {
  Json message{{"type", 1}};
  if (id) message["invocationId"] = *id;
  message["target"] = target;
  message["arguments"] = arguments;
  SendFrame(message.dump() + "\x1e");
}

std::optional<HubTestClient::Json> HubTestClient::Next(std::chrono::milliseconds wait, bool pings) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::unique_lock lock(impl_->mutex);
  while (true) {
    // The queue is emptied before the closed flag is looked at, so records that came ahead of the
    // closing are still delivered.
    while (!impl_->records.empty()) {
      Json record = std::move(impl_->records.front());
      impl_->records.pop_front();
      if (!pings && record.is_object() && record.value("type", 0) == 6) continue;
      return record;
    }
    if (impl_->closed) return std::nullopt;
    if (impl_->changed.wait_until(lock, deadline) == std::cv_status::timeout && impl_->records.empty()) {
      return std::nullopt;
    }
  }
}

std::optional<HubTestClient::Json> HubTestClient::NextOfType(int type, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    // Pings are requested as well, so that type 6 can be waited for. The time left is worked out
    // anew per record, which keeps skipped records from stretching the wait.
    auto record = Next(left, true);
    if (!record) return std::nullopt;
    if (record->is_object() && record->value("type", 0) == type) return record;
  }
}

int HubTestClient::WaitClosed(std::chrono::milliseconds wait) {
  std::unique_lock lock(impl_->mutex);
  if (!impl_->changed.wait_for(lock, wait, [this] { return impl_->closed; })) return -1;
  return impl_->closeCode;
}

bool HubTestClient::IsClosed() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->closed;
}

std::size_t HubTestClient::RecordCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->recordCount;
}

std::size_t HubTestClient::FrameCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->frames;
}

}  // namespace dana::server::testing
