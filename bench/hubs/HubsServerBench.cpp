// The game hub against the reference server's own hubs on 127.0.0.1: the latency from the
// server sending "GameUpdated" with a full 8-player match state to OnGameUpdated firing on the
// main thread (median and 99th percentile), and how many messages per second one client
// connection takes. The server runs on its own threads in this process, as `dana --local`
// runs it; the main thread only runs frames.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "HubBenchLoop.h"
#include "Server.h"
#include "auth/NewAccounts.h"
#include "auth/Tokens.h"
#include "core/Clock.h"
#include "signalr/HubHost.h"
#include "store/Store.h"

namespace {

using dana::bench::GameHubLoop;
using dana::engine::FrameClock;
using dana::wire::Json;

// The server on a free port with a guest account, and that account's game hub.
class ServerLoop final : public GameHubLoop {
 public:
  explicit ServerLoop(FrameClock::Mode mode) : GameHubLoop(mode) {
    std::random_device random;
    dataDir_ = std::filesystem::temp_directory_path() / ("dana-hubs-bench-" + std::to_string(random()));
    dana::server::ServerOptions options;
    options.port = 0;
    options.dataDir = dataDir_.string();
    options.settings = dana::server::ProfileSettings("fast");
    // A burst is queued whole before the client reads it.
    options.settings.hubs.maxQueuedBytes = std::int64_t{1} << 30;
    options.enableGame = false;
    server_ = std::make_unique<dana::server::Server>(std::move(options));
    const std::uint16_t port = server_->Start();

    dana::server::Store& store = server_->GetStore();
    bool created = false;
    const auto now = dana::server::ToUnixSeconds(dana::server::SystemClock()());
    const auto account = store.FindOrCreateGuestAccount(
        "bench-device", dana::server::NewGuestAccount(server_->GetSettings().newAccount, now), created);
    userId_ = account.id;
    dana::server::TokenService tokens(store, server_->GetSettings().auth, dana::server::SystemClock());
    const std::string token = tokens.Issue(account.id, "bench-device").accessToken;

    Attach(std::make_unique<dana::hubs::GameHub>(QStringLiteral("http://127.0.0.1:%1/signalr/game").arg(port),
                                                 QString::fromStdString(token)));
    WaitFor([this] { return server_->GameHub().IsUserConnected(userId_); });
  }
  ~ServerLoop() override {
    Detach();
    server_->Stop();
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // What the match engine does: one message to the player's connections, from this thread.
  void Send(const char* target, const Json& argument, int count) override {
    StampSent();
    for (int i = 0; i < count; ++i) server_->GameHub().SendToUser(userId_, target, {argument});
  }

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<dana::server::Server> server_;
  std::int64_t userId_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  dana::bench::RegisterLoopBenchmarks<ServerLoop>("BM_Server");
  return dana::bench::RunHubBenchmarks(argc, argv);
}
