#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "TestClient.h"

namespace dana::server::testing {

// A small SignalR client for the server's hub tests (Boost.Beast): opens the WebSocket with
// the headers a test gives, sends raw text frames, and collects what the server sends on a
// reader thread, split into records. Nothing is hidden: a test speaks the protocol itself.
class HubTestClient {
 public:
  using Json = nlohmann::ordered_json;

  explicit HubTestClient(uint16_t port);
  ~HubTestClient();
  HubTestClient(const HubTestClient&) = delete;
  HubTestClient& operator=(const HubTestClient&) = delete;

  // The WebSocket upgrade of `target` ("/signalr/main?id=..."). Returns 101 when it is open,
  // else the refusal's status (its body in RefusalBody()). With `read` false nothing is read
  // from the connection until ResumeReading() (a client that has stopped reading).
  unsigned Open(const std::string& target, const Headers& headers, bool read = true);
  const std::string& RefusalBody() const { return refusalBody_; }
  void ResumeReading();

  // One text frame, as it stands (records need their 0x1E).
  void SendFrame(const std::string& text);
  // Sends the handshake and returns the server's answer record (null when none came).
  Json Handshake(const std::string& protocol = "json", int version = 1);
  // An invocation; with an id the server answers with a completion.
  void Invoke(const std::string& target, const Json& arguments, const std::optional<std::string>& id = "1");

  // The next record the server sent, within `wait`; pings are skipped unless `pings`.
  std::optional<Json> Next(std::chrono::milliseconds wait = std::chrono::seconds(5), bool pings = false);
  // The next record of `type` within `wait`, skipping all others.
  std::optional<Json> NextOfType(int type, std::chrono::milliseconds wait = std::chrono::seconds(5));

  // Waits until the server has closed the connection; the WebSocket close code, or -1 when it
  // was not closed within `wait` (0 when the connection ended without a close frame).
  int WaitClosed(std::chrono::milliseconds wait = std::chrono::seconds(5));
  bool IsClosed() const;
  // Records received so far (pings included), and frames.
  std::size_t RecordCount() const;
  std::size_t FrameCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string refusalBody_;
};

}  // namespace dana::server::testing
