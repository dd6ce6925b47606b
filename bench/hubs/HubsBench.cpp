// The game hub on loopback: the latency from the server sending "GameUpdated" with a full
// 8-player match state to OnGameUpdated firing on the main thread, and how many messages per
// second one connection takes. The fixture server runs on its own thread, as a real server
// would be another process; the main thread only runs frames.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "SignalRFixtureServer.h"
#include "engine/FrameClock.h"
#include "hubs/GameHub.h"
#include "hubs/HubLogText.h"
#include "hubs/HubProtocol.h"

namespace {

using dana::engine::FrameClock;
using dana::hubs::GameHub;
using dana::hubs::test::SignalRFixtureServer;
using dana::wire::Json;
using Clock = std::chrono::steady_clock;

// A full match state as the hub's serializer writes it (camelCase): 8 players in 4 teams, the
// question phase with every player's pick, and a chat history.
Json FullGameModel() {
  Json players = Json::array();
  Json picks = Json::object();
  for (int i = 0; i < 8; ++i) {
    const std::int64_t id = 100000 + i;
    players.push_back({{"avatar", "avatar_" + std::to_string(i)},
                       {"displayName", "بازیکن شماره " + std::to_string(i + 1)},
                       {"hasLeftTheGame", false},
                       {"id", id},
                       {"isConnected", true},
                       {"seat", i + 1},
                       {"teamNumber", i / 2 + 1},
                       {"remainingHintCount", 2}});
    picks[std::to_string(id)] = i % 4;
  }
  Json points = Json::array();
  for (int t = 1; t <= 4; ++t) points.push_back({{"points", t * 10}, {"teamNumber", t}});
  Json chat = Json::array();
  for (int i = 0; i < 20; ++i) {
    chat.push_back({{"createdDate", "2024-03-01T10:00:00+03:30"},
                    {"message", "سلام به همه، بازی خوبی است " + std::to_string(i)},
                    {"playerId", 100000 + i % 8}});
  }
  Json question = {{"id", 4711},
                   {"categoryId", 3},
                   {"categoryName", "تاریخ و جغرافیا"},
                   {"difficulty", "Normal"},
                   {"choiceA", "گزینه اول پاسخ"},
                   {"choiceB", "گزینه دوم پاسخ"},
                   {"choiceC", "گزینه سوم پاسخ"},
                   {"choiceD", "گزینه چهارم پاسخ"},
                   {"questionText", "کدام شهر پایتخت ایران در دوره صفویه بوده است؟"},
                   {"correctChoiceIndex", nullptr}};
  Json event = {{"remainingSeconds", 12.5},
                {"totalSeconds", 20},
                {"showingQuestionEvent",
                 {{"extraTimeRequsterId", nullptr},
                  {"removeTwoChoicesRequesterId", 100003},
                  {"teamNumber", 2},
                  {"wrongChoiceIndexes", {1, 3}},
                  {"gameQuestion", question},
                  {"usersSelectedIndexes", picks}}},
                {"type", "ShowingQuestion"}};
  return {{"id", "0d4c2a8e-5b1f-4c55-9a61-3e0f2b7d9c10"},
          {"lastEvent", event},
          {"players", players},
          {"teamPoints", points},
          {"hostAddress", "127.0.0.1"},
          {"port", 7777},
          {"chatMessages", chat},
          {"viewerCount", 12}};
}

// The client's own work per "GameUpdated", without the network: reading the record off the
// wire, binding it to a GameModel, and the log line's JSON text.
void BM_DecodeFullGameUpdated(benchmark::State& state) {
  const std::string record = [] {
    std::string r = dana::hubs::WriteInvocation(std::nullopt, "GameUpdated", Json::array({FullGameModel()}));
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
class Loopback {
 public:
  explicit Loopback(FrameClock::Mode mode) : clock_(mode), scoped_(clock_) {
    thread_.start();
    context_.moveToThread(&thread_);
    OnServer([this] {
      server_ = new SignalRFixtureServer();
      server_->Start();
    });
    hub_ = std::make_unique<GameHub>(server_->Url(QStringLiteral("/signalr/game")),
                                     QStringLiteral("bench-token"));
    updates_ = hub_->OnGameUpdated.Subscribe([this](const dana::match::GameModel&) { Fired(); });
    viewers_ = hub_->OnViewerCountChanged.Subscribe([this](std::int32_t) { Fired(); });
    WaitFor([this] { return hub_->Connection().State() == dana::hubs::HubConnectionState::Connected; });
  }
  ~Loopback() {
    updates_.Reset();
    viewers_.Reset();
    hub_.reset();
    OnServer([this] { delete server_; });
    thread_.quit();
    thread_.wait();
  }

  // Runs `action` on the server's thread and waits for it.
  template <class F>
  void OnServer(F action) {
    QMetaObject::invokeMethod(&context_, action, Qt::BlockingQueuedConnection);
  }
  // Runs `action` on the server's thread without waiting.
  template <class F>
  void PostToServer(F action) {
    QMetaObject::invokeMethod(&context_, action, Qt::QueuedConnection);
  }
  SignalRFixtureServer& Server() { return *server_; }

  // The main thread's side: frames until `done` holds (manual clock: zero-length frames as fast
  // as possible; realtime clock: the app's frame loop at its target rate).
  template <class P>
  void WaitFor(P done) {
    while (!done()) {
      if (clock_.GetMode() == FrameClock::Mode::Manual) {
        clock_.Tick(0);
      } else {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
      }
    }
  }
  std::int64_t FiredCount() const { return fired_.load(); }
  Clock::time_point LastFired() const { return lastFired_; }

 private:
  void Fired() {
    lastFired_ = Clock::now();
    fired_.fetch_add(1);
  }
  FrameClock clock_;
  dana::engine::ScopedMainClock scoped_;
  QThread thread_;
  QObject context_;
  SignalRFixtureServer* server_ = nullptr;
  std::unique_ptr<GameHub> hub_;
  dana::engine::Subscription updates_, viewers_;
  std::atomic<std::int64_t> fired_{0};
  Clock::time_point lastFired_;
};

// Latency of one full "GameUpdated": server send -> OnGameUpdated on the main thread.
void GameUpdatedLatency(benchmark::State& state, FrameClock::Mode mode) {
  Loopback loop(mode);
  const Json arguments = Json::array({FullGameModel()});
  state.counters["message_bytes"] =
      static_cast<double>(dana::hubs::WriteInvocation(std::nullopt, "GameUpdated", arguments).size());
  for (auto _ : state) {
    const std::int64_t before = loop.FiredCount();
    std::atomic<std::int64_t> sentAt{0};
    loop.PostToServer([&] {
      sentAt = Clock::now().time_since_epoch().count();
      loop.Server().Push("GameUpdated", arguments);
    });
    loop.WaitFor([&] { return loop.FiredCount() > before; });
    const auto sent = Clock::time_point(Clock::duration(sentAt.load()));
    state.SetIterationTime(std::chrono::duration<double>(loop.LastFired() - sent).count());
  }
}

void BM_GameUpdatedLatency_ImmediateFrame(benchmark::State& state) {
  GameUpdatedLatency(state, FrameClock::Mode::Manual);
}
BENCHMARK(BM_GameUpdatedLatency_ImmediateFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(500);

void BM_GameUpdatedLatency_AppFrameLoop60Fps(benchmark::State& state) {
  GameUpdatedLatency(state, FrameClock::Mode::Realtime);
}
BENCHMARK(BM_GameUpdatedLatency_AppFrameLoop60Fps)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

// Messages per second one connection takes: a burst sent as fast as the server can, timed
// from the first send to the last typed event on the main thread.
void Throughput(benchmark::State& state, const std::string& target, const Json& arguments) {
  Loopback loop(FrameClock::Mode::Manual);
  const int burst = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::int64_t before = loop.FiredCount();
    std::atomic<std::int64_t> startedAt{0};
    loop.PostToServer([&] {
      startedAt = Clock::now().time_since_epoch().count();
      for (int i = 0; i < burst; ++i) loop.Server().Push(target, arguments);
    });
    loop.WaitFor([&] { return loop.FiredCount() >= before + burst; });
    const auto started = Clock::time_point(Clock::duration(startedAt.load()));
    state.SetIterationTime(std::chrono::duration<double>(loop.LastFired() - started).count());
  }
  state.SetItemsProcessed(state.iterations() * burst);
}

void BM_Throughput_FullGameUpdated(benchmark::State& state) {
  Throughput(state, "GameUpdated", Json::array({FullGameModel()}));
}
BENCHMARK(BM_Throughput_FullGameUpdated)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Throughput_SmallEvent(benchmark::State& state) {
  Throughput(state, "ViewerCountChanged", Json::array({42}));
}
BENCHMARK(BM_Throughput_SmallEvent)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
