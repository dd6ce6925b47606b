#include "Server.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "ServerContext.h"
#include "accounts/AccountEndpoints.h"
#include "auth/AuthEndpoints.h"
#include "auth/Tokens.h"
#include "game/GameModule.h"
#include "http/Envelope.h"
#include "http/HttpServer.h"
#include "http/RateLimiter.h"
#include "signalr/DevPushEndpoint.h"
#include "signalr/HubServer.h"
#include "startup/StartupEndpoints.h"
#include "store/SqliteStore.h"
#include "support/SupportEndpoints.h"
#include "wire/Log.h"

namespace dana::server {
namespace {

std::shared_ptr<Store> OpenStore(const ServerOptions& options) {
  if (options.store) return options.store;
  if (options.dataDir.empty()) throw std::runtime_error("the server needs a data folder");
  std::error_code ec;
  const bool created = std::filesystem::create_directories(options.dataDir, ec);
  if (ec) throw std::runtime_error("cannot create the data folder " + options.dataDir + ": " + ec.message());
  // The database holds password hashes: a folder the server makes is for its user alone.
  if (created) std::filesystem::permissions(options.dataDir, std::filesystem::perms::owner_all, ec);
  return std::make_shared<SqliteStore>((std::filesystem::path(options.dataDir) / "dana.sqlite3").string());
}

}  // namespace

ServerOptions LocalServerOptions(const std::string& dataDir, const std::string& profile) {
  ServerOptions options;
  options.host = "127.0.0.1";
  options.port = 0;
  options.dataDir = dataDir;
  options.settings = ProfileSettings(profile);
  return options;
}

struct Server::Impl {
  explicit Impl(ServerOptions o)
      : options(std::move(o)),
        store(OpenStore(options)),
        codeSender(options.codeSender ? options.codeSender : std::make_shared<LogCodeSender>()),
        limiter(options.settings.rateLimit, options.clock),
        tokens(*store, options.settings.auth, options.clock),
        context{options.settings, *store, options.clock, tokens, *codeSender},
        hubs(options.settings.hubs, tokens),
        http(router, options.settings.http, limiter) {
    // The bare base address answers, so clients can tell the server is there.
    router.Add("GET", "/",
               [](const HttpRequest&) { return EnvelopeResponse(200, ResultCode::Ok, "dana-server"); });
    AddAuthEndpoints(router, context);
    AddStartupEndpoints(router, context);
    accounts::AddAccountEndpoints(router, context);
    support::AddSupportEndpoints(router, context);
    hubs.AddRoutes(router);
    if (options.enableGame) AddGame();
    // The hub connections end while the network threads still run.
    stopHandlers.push_back([this] { hubs.Stop(); });
    if (options.settings.dev.enabled) AddDevEndpoints();
  }

  void AddGame() {
    game::GameModuleOptions gameOptions;
    gameOptions.scheduler = options.gameScheduler;
    gameOptions.broadcaster = options.gameBroadcaster;
    gameOptions.mainHub = &hubs.Main();
    gameOptions.gameHub = &hubs.Game();
    game = std::make_unique<game::GameModule>(context, router, gameOptions);
    context.hasActiveMatch = [engine = &game->Engine()](int64_t userId) { return engine->IsInMatch(userId); };
    // Matches end (fees back, players told) while the hubs can still reach the players.
    stopHandlers.push_back([this] { game->Stop(); });
  }

  void AddDevEndpoints() {
    std::string key = signalr::PrepareDevKey(options.settings.dev, options.dataDir);
    if (key.empty()) {
      wire::Log(
          wire::LogLevel::Warning,
          "Server:: Dev:: POST /dev/push stays off: no dev.key setting and no data folder to write one to");
      return;
    }
    signalr::AddDevPushEndpoint(router, hubs, std::move(key));
    wire::Log(wire::LogLevel::Info,
              options.settings.dev.key.empty()
                  ? "Server:: Dev:: POST /dev/push is on; its key is in " +
                        (std::filesystem::path(options.dataDir) / "dev-key").string()
                  : std::string("Server:: Dev:: POST /dev/push is on (key from the settings)"));
  }

  void Housekeeping() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      try {
        store->DeleteExpired(ToUnixSeconds(options.clock()));
      } catch (const std::exception& e) {
        wire::Log(wire::LogLevel::Warning, std::string("Server:: Housekeeping:: ") + e.what());
      }
      wake.wait_for(lock, std::chrono::minutes(10), [this] { return stopping; });
    }
  }

  ServerOptions options;
  std::shared_ptr<Store> store;
  std::shared_ptr<CodeSender> codeSender;
  RateLimiter limiter;
  TokenService tokens;
  ServerContext context;
  signalr::HubServer hubs;
  Router router;
  HttpServer http;
  std::unique_ptr<game::GameModule> game;
  bool running = false;
  std::vector<std::function<void()>> stopHandlers;

  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::thread housekeeper;
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Server::~Server() {
  Stop();
}

uint16_t Server::Start() {
  if (impl_->running) throw std::runtime_error("the server is running already");
  impl_->hubs.Start();
  uint16_t port = 0;
  try {
    port = impl_->http.Start(impl_->options.host, impl_->options.port);
  } catch (...) {
    impl_->hubs.Stop();
    throw;
  }
  impl_->running = true;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = false;
  }
  impl_->housekeeper = std::thread([this] { impl_->Housekeeping(); });
  wire::Log(wire::LogLevel::Info, "Server:: Start:: listening on " + BaseAddress() + " (profile " +
                                      impl_->options.settings.profile + ")");
  return port;
}

void Server::Stop() {
  if (!impl_ || !impl_->running) return;
  for (const auto& handler : impl_->stopHandlers) {
    try {
      handler();
    } catch (const std::exception& e) {
      wire::Log(wire::LogLevel::Warning, std::string("Server:: Stop:: ") + e.what());
    }
  }
  impl_->http.Stop();
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  if (impl_->housekeeper.joinable()) impl_->housekeeper.join();
  impl_->running = false;
  wire::Log(wire::LogLevel::Info, "Server:: Stop:: stopped");
}

uint16_t Server::Port() const {
  return impl_->http.Port();
}

std::string Server::BaseAddress() const {
  const std::string& host = impl_->options.host;
  const bool v6 = host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(Port());
}

Router& Server::Routes() {
  return impl_->router;
}
Store& Server::GetStore() {
  return *impl_->store;
}
const Settings& Server::GetSettings() const {
  return impl_->options.settings;
}
signalr::Hub& Server::MainHub() {
  return impl_->hubs.Main();
}
signalr::Hub& Server::GameHub() {
  return impl_->hubs.Game();
}
game::GameModule& Server::Game() {
  if (!impl_->game) throw std::logic_error("the server runs without matches (enableGame is off)");
  return *impl_->game;
}

}  // namespace dana::server
