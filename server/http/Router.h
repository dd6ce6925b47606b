#pragma once

#include <functional>
#include <map>
#include <string>

#include "http/HttpTypes.h"

namespace dana::server {

// See http/UpgradeContext.h.
struct UpgradeContext;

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
