#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "auth/Tokens.h"
#include "config/Settings.h"
#include "http/Router.h"
#include "http/UpgradeContext.h"
#include "signalr/HubHost.h"
#include "signalr/LocalHub.h"
#include "signalr/WorkerPool.h"

namespace dana::server::signalr {

// The SignalR endpoints of the server: "/signalr/main" and "/signalr/game", each with
//  - POST <hub>/negotiate?negotiateVersion=1 → {connectionToken, connectionId, negotiateVersion,
//    availableTransports: WebSockets (Text, Binary)}; version 0 is answered in its own form;
//  - GET <hub>?id=<connectionToken> with a WebSocket upgrade, on the same port as the REST API.
//    A WebSocket without "id" (a client that skips negotiation) is a fresh connection.
// Both need a valid access token, as "Authorization: Bearer <token>" or, as browser clients
// send it for WebSockets, the "access_token" query value: without one, negotiate answers 401
// and the upgrade is refused with 401. A connection token is good for one WebSocket of the
// same account and hub, within HubSettings::negotiateTimeoutMs; an unknown, expired or used
// one is refused with 404. The "UniqueId" header (upgrade, else negotiate) is kept with the
// connection as CallContext::uniqueId.
class HubServer {
 public:
  HubServer(const HubSettings& settings, TokenService& tokens);
  ~HubServer();
  HubServer(const HubServer&) = delete;
  HubServer& operator=(const HubServer&) = delete;

  // Adds the negotiate and upgrade endpoints of both hubs.
  void AddRoutes(Router& router);

  // Starts the worker threads and accepts connections; call before the HTTP server starts.
  void Start();
  // Closes every connection with a close message that asks clients to connect again (they
  // see a close with an error), waits for them to end, runs the callbacks still queued and
  // ends the worker threads. Call while the network threads still run. Safe to call twice.
  void Stop();

  Hub& Main() { return main_; }
  Hub& Game() { return game_; }
  // "main" or "game" (without regard to case), else null.
  Hub* Find(std::string_view name);

 private:
  struct Negotiated {
    std::string hub;
    int64_t userId = 0;
    std::string connectionId;
    std::string uniqueId;
    std::chrono::steady_clock::time_point expires;
  };
  struct Admission {
    unsigned status = 0;  // 0: admitted
    std::string message;
    CallContext context;
  };

  HttpResponse Negotiate(LocalHub& hub, const HttpRequest& request);
  void Upgrade(LocalHub& hub, UpgradeContext&& upgrade);
  Admission Admit(LocalHub& hub, const HttpRequest& request);
  std::optional<int64_t> Authenticate(const HttpRequest& request);
  void Remember(const std::string& token, Negotiated negotiated);
  std::optional<Negotiated> TakeNegotiated(const std::string& token);

  const HubSettings& settings_;
  TokenService& tokens_;
  WorkerPool workers_;
  LocalHub main_;
  LocalHub game_;
  std::atomic<bool> running_{false};

  std::mutex negotiatedMutex_;
  std::unordered_map<std::string, Negotiated> negotiated_;         // by connection token
  std::unordered_map<int64_t, std::deque<std::string>> tokensOf_;  // user -> tokens, oldest first
};

}  // namespace dana::server::signalr
