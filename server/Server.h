#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "auth/CodeSender.h"
#include "config/Settings.h"
#include "core/Clock.h"
#include "http/Router.h"
#include "store/Store.h"

namespace dana::server {

namespace signalr {
class Hub;
}  // namespace signalr
namespace game {
class GameModule;
class MatchBroadcaster;
class Scheduler;
}  // namespace game

struct ServerOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 5080;  // 0: a free port, see Server::Port()
  // Folder of the database; created when missing. Required unless `store` is given.
  std::string dataDir;
  Settings settings = ProfileSettings("default");
  Clock clock = SystemClock();
  // Delivers one-time codes; the development sender (codes in the log) when null.
  std::shared_ptr<CodeSender> codeSender;
  // The store; the SQLite file "dana.sqlite3" in `dataDir` when null.
  std::shared_ptr<Store> store;
  // Matches, solo search and their endpoints and hub methods (game::GameModule). Off: the
  // hub methods are free for the caller's own handlers.
  bool enableGame = true;
  // The match timers' scheduler and where match events go; the module's own (the clock's
  // timers, the hubs) when null. Both must outlive the server.
  game::Scheduler* gameScheduler = nullptr;
  game::MatchBroadcaster* gameBroadcaster = nullptr;
};

// What the client's --local mode starts: 127.0.0.1 on a free port, the data in `dataDir`,
// the settings of `profile` ("default" or "fast"; throws SettingsError otherwise).
ServerOptions LocalServerOptions(const std::string& dataDir, const std::string& profile);

// The reference game server as a library: `dana-server` runs one, the client's --local mode
// and the tests start one in-process. The constructor opens the store (creating or migrating
// it; throws std::runtime_error when it cannot); Start() returns once the port is bound;
// requests are served on the server's own threads until Stop() (or destruction).
class Server {
 public:
  explicit Server(ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and starts serving; returns the bound port. Throws std::runtime_error when the
  // address cannot be bound or the server is running already.
  uint16_t Start();
  // Answers the requests in progress, then stops and releases the port. Safe to call twice.
  void Stop();

  uint16_t Port() const;
  // "http://HOST:PORT" of the running server, what a client takes as its base address.
  std::string BaseAddress() const;

  // The router, for endpoint groups added by other parts of the server (before Start).
  Router& Routes();
  Store& GetStore();
  const Settings& GetSettings() const;
  // The realtime hubs "/signalr/main" and "/signalr/game" (see signalr/HubHost.h).
  signalr::Hub& MainHub();
  signalr::Hub& GameHub();
  // The matches and the matchmaker; throws std::logic_error when `enableGame` was off.
  game::GameModule& Game();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dana::server
