#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "config/Settings.h"
#include "http/RateLimiter.h"
#include "http/Router.h"

namespace boost::asio {
class io_context;
class thread_pool;
}  // namespace boost::asio

namespace dana::server {

// The HTTP/1.1 listener: reads each request whole within the request time limit and the
// body limit, applies the per-client rate limit, runs the router on a worker pool (so slow
// handlers such as password hashing never stall the network threads) and writes the answer.
// WebSocket upgrade requests whose path has an upgrade handler are handed over to it.
class HttpServer {
 public:
  HttpServer(const Router& router, HttpSettings settings, RateLimiter& limiter);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds and starts serving; returns the bound port (a free one when `port` is 0).
  // Throws std::runtime_error when the address cannot be bound.
  uint16_t Start(const std::string& host, uint16_t port);
  // Stops accepting, lets requests being handled finish (a few seconds at most), then
  // closes every connection and joins the threads. Safe to call twice.
  void Stop();

  uint16_t Port() const { return port_; }

  class Session;

 private:
  void Accept();

  const Router& router_;
  HttpSettings settings_;
  RateLimiter& limiter_;
  uint16_t port_ = 0;
  std::atomic<int> connections_{0};
  std::atomic<int> inFlight_{0};
  std::atomic<bool> stopping_{false};
  // Declared last: destroyed first, while the members above still exist.
  struct Runtime;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace dana::server
