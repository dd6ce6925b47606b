// The game hub against the SignalR fixture server of the hub tests: the client's own share of
// the latency from a server sending "GameUpdated" with a full 8-player match state to
// OnGameUpdated firing on the main thread, and how many messages per second one connection
// takes. The fixture server runs on its own thread, as a real server would be another
// process; the main thread only runs frames. HubsServerBench.cpp measures the same against the
// reference server.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <memory>
#include <string>

#include "HubBenchLoop.h"
#include "SignalRFixtureServer.h"
#include "hubs/HubLogText.h"
#include "hubs/HubProtocol.h"

namespace {

using dana::bench::FullGameModelJson;
using dana::bench::GameHubLoop;
using dana::engine::FrameClock;
using dana::hubs::test::SignalRFixtureServer;
using dana::wire::Json;

// The client's own work per "GameUpdated", without the network: reading the record off the
// wire, binding it to a GameModel, and the log line's JSON text.
void BM_DecodeFullGameUpdated(benchmark::State& state) {
  const std::string record = [] {
    std::string r =
        dana::hubs::WriteInvocation(std::nullopt, "GameUpdated", Json::array({FullGameModelJson()}));
    r.pop_back();  // without the separator
    return r;
  }();
  for (auto _ : state) {
    dana::hubs::ParsedMessage parsed = dana::hubs::ParseMessage(record);
    std::string error;
    auto values = dana::hubs::BindArguments<dana::match::GameModel>(parsed.message->arguments, error);
    std::string line = dana::hubs::AsJson(std::get<0>(*values));
    benchmark::DoNotOptimize(line);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * record.size()));
}
BENCHMARK(BM_DecodeFullGameUpdated)->Unit(benchmark::kMicrosecond);

// One fixture server on its own thread, one connected game hub on the main thread.
class FixtureLoop final : public GameHubLoop {
 public:
  explicit FixtureLoop(FrameClock::Mode mode) : GameHubLoop(mode) {
    thread_.start();
    context_.moveToThread(&thread_);
    OnServer([this] {
      server_ = new SignalRFixtureServer();
      server_->Start();
    });
    Attach(std::make_unique<dana::hubs::GameHub>(server_->Url(QStringLiteral("/signalr/game")),
                                                 QStringLiteral("bench-token")));
    WaitFor([this] { return Hub().Connection().State() == dana::hubs::HubConnectionState::Connected; });
  }
  ~FixtureLoop() override {
    Detach();
    OnServer([this] { delete server_; });
    thread_.quit();
    thread_.wait();
  }

  // The sends run on the server's thread; the main thread goes on with its frames.
  void Send(const char* target, const Json& argument, int count) override {
    QMetaObject::invokeMethod(
        &context_,
        [this, target = std::string(target), arguments = Json::array({argument}), count] {
          StampSent();
          for (int i = 0; i < count; ++i) server_->Push(target, arguments);
        },
        Qt::QueuedConnection);
  }

 private:
  // Runs `action` on the server's thread and waits for it.
  template <class F>
  void OnServer(F action) {
    QMetaObject::invokeMethod(&context_, action, Qt::BlockingQueuedConnection);
  }
  QThread thread_;
  QObject context_;
  SignalRFixtureServer* server_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  dana::bench::RegisterLoopBenchmarks<FixtureLoop>("BM_");
  return dana::bench::RunHubBenchmarks(argc, argv);
}
