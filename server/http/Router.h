#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <functional>
#include <map>
#include <string>

#include "http/HttpTypes.h"

namespace dana::server {

// What a WebSocket upgrade handler takes over: the connection, any bytes already read past
// the request, and the upgrade request itself. The HTTP session is finished once it is handed on.
struct UpgradeContext {
  boost::beast::tcp_stream stream;
  boost::beast::flat_buffer buffer;
  boost::beast::http::request<boost::beast::http::string_body> request;
  HttpRequest info;
};

// Maps method and path to handlers. Paths match without regard to case; a HEAD request is
// served by the GET handler of the path (the session leaves the body out). Errors become
// envelopes: unknown path 404, wrong method 405, ApiError its own status, any other
// exception 500 with the detail in the server log only.
class Router {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;
  using UpgradeHandler = std::function<void(UpgradeContext&&)>;

  void Add(const std::string& method, const std::string& path, Handler handler);
  // A handler for WebSocket upgrade requests to `path` (the hubs).
  void AddUpgrade(const std::string& path, UpgradeHandler handler);

  HttpResponse Handle(const HttpRequest& request) const;
  // The upgrade handler of `path`, or null.
  const UpgradeHandler* FindUpgrade(const std::string& path) const;

 private:
  static std::string Key(const std::string& path);

  std::map<std::string, std::map<std::string, Handler>> routes_;  // path key -> method -> handler
  std::map<std::string, UpgradeHandler> upgrades_;
};

}  // namespace dana::server
