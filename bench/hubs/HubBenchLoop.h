#pragma once

// What the hub benchmarks share: a full 8-player match state, a connected game hub whose
// typed events are counted on the main thread, and the latency and throughput loops.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/FrameClock.h"
#include "hubs/GameHub.h"
#include "match/GameModel.h"
#include "wire/Record.h"

namespace dana::bench {

using SteadyClock = std::chrono::steady_clock;

// A full match state: 8 players in 4 teams, the question phase with every player's pick, the
// team scores, the voice relay and a chat history.
inline match::GameModel FullGameModel() {
  using namespace match;
  GameModel game;
  game.Id = "0d4c2a8e-5b1f-4c55-9a61-3e0f2b7d9c10";
  ShowingQuestion question;
  for (int i = 0; i < 8; ++i) {
    PlayerModel p;
    p.Avatar = "avatar_" + std::to_string(i);
    p.DisplayName = "بازیکن شماره " + std::to_string(i + 1);
    p.Id = 100000 + i;
    p.IsConnected = true;
    p.Seat = i + 1;
    p.TeamNumber = i / 2 + 1;
    p.RemainingHintCount = 2;
    game.Players.push_back(p);
    question.UsersSelectedIndexes[p.Id] = i % 4;
  }
  for (int team = 1; team <= 4; ++team) game.TeamPoints.push_back({team * 10, team});
  question.RemoveTwoChoicesRequesterId = 100003;
  question.TeamNumber = 2;
  question.WrongChoiceIndexes = {1, 3};
  question.GameQuestion = {4711,
                           3,
                           "تاریخ و جغرافیا",
                           Difficulty::Normal,
                           "گزینه اول پاسخ",
                           "گزینه دوم پاسخ",
                           "گزینه سوم پاسخ",
                           "گزینه چهارم پاسخ",
                           "کدام شهر پایتخت ایران در دوره صفویه بوده است؟",
                           std::nullopt};
  EventModel event;
  event.Type = GameEventType::ShowingQuestion;
  event.RemainingSeconds = 12.5F;
  event.TotalSeconds = 20;
  event.ShowingQuestionEvent = question;
  game.LastEvent = event;
  game.HostAddress = "127.0.0.1";
  game.Port = 7777;
  game.ChatMessages.emplace();
  for (int i = 0; i < 20; ++i) {
    game.ChatMessages->push_back(
        {"2024-03-01T10:00:00+03:30", "سلام به همه، بازی خوبی است " + std::to_string(i), 100000 + i % 8});
  }
  game.ViewerCount = 12;
  return game;
}

// The full match state as a server's hub writes it (camelCase).
inline wire::Json FullGameModelJson() {
  return wire::ToJson(FullGameModel(), {.camelCase = true});
}

// One game hub on the main thread against some server; counts its "GameUpdated" and
// "ViewerCountChanged" events as they fire there.
class GameHubLoop {
 public:
  explicit GameHubLoop(engine::FrameClock::Mode mode) : clock_(mode), scoped_(clock_) {}
  virtual ~GameHubLoop() = default;

  // Sends `count` server invocations of `target` with the one argument; SentAt() is then the
  // time the first went out.
  virtual void Send(const char* target, const wire::Json& argument, int count) = 0;
  SteadyClock::time_point SentAt() const {
    return SteadyClock::time_point(SteadyClock::duration(sentAt_.load()));
  }

  // The main thread: frames until `done` holds (manual clock: zero-length frames as fast as
  // possible; realtime clock: the app's frame loop at its target rate).
  template <class P>
  void WaitFor(P done) {
    while (!done()) {
      if (clock_.GetMode() == engine::FrameClock::Mode::Manual) {
        clock_.Tick(0);
      } else {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
      }
    }
  }
  std::int64_t FiredCount() const { return fired_; }
  SteadyClock::time_point LastFired() const { return lastFired_; }

 protected:
  void Attach(std::unique_ptr<hubs::GameHub> hub) {
    hub_ = std::move(hub);
    updates_ = hub_->OnGameUpdated.Subscribe([this](const match::GameModel&) { Fired(); });
    viewers_ = hub_->OnViewerCountChanged.Subscribe([this](std::int32_t) { Fired(); });
  }
  void Detach() {
    updates_.Reset();
    viewers_.Reset();
    hub_.reset();
  }
  hubs::GameHub& Hub() { return *hub_; }
  void StampSent() { sentAt_ = SteadyClock::now().time_since_epoch().count(); }

 private:
  void Fired() {
    lastFired_ = SteadyClock::now();
    ++fired_;
  }
  engine::FrameClock clock_;
  engine::ScopedMainClock scoped_;
  std::unique_ptr<hubs::GameHub> hub_;
  engine::Subscription updates_, viewers_;
  std::atomic<std::int64_t> sentAt_{0};  // stamped on whichever thread sends
  std::int64_t fired_ = 0;               // main thread only
  SteadyClock::time_point lastFired_;
};

inline double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(at, samples.size() - 1)];
}

// One message at a time: from the server's send to the typed event on the main thread; the
// median and 99th percentile go out as counters (microseconds).
inline void MeasureLatency(benchmark::State& state, GameHubLoop& loop, const char* target,
                           const wire::Json& argument) {
  std::vector<double> micros;
  for (auto _ : state) {
    const std::int64_t before = loop.FiredCount();
    loop.Send(target, argument, 1);
    loop.WaitFor([&] { return loop.FiredCount() > before; });
    const double seconds = std::chrono::duration<double>(loop.LastFired() - loop.SentAt()).count();
    state.SetIterationTime(seconds);
    micros.push_back(seconds * 1e6);
  }
  state.counters["median_us"] = Percentile(micros, 0.5);
  state.counters["p99_us"] = Percentile(micros, 0.99);
  state.counters["payload_bytes"] = static_cast<double>(argument.dump().size());
}

// A burst of state.range(0) messages sent as fast as the server can, timed from the first
// send to the last typed event on the main thread.
inline void MeasureThroughput(benchmark::State& state, GameHubLoop& loop, const char* target,
                              const wire::Json& argument) {
  const int burst = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const std::int64_t before = loop.FiredCount();
    loop.Send(target, argument, burst);
    loop.WaitFor([&] { return loop.FiredCount() >= before + burst; });
    state.SetIterationTime(std::chrono::duration<double>(loop.LastFired() - loop.SentAt()).count());
  }
  state.SetItemsProcessed(state.iterations() * burst);
}

// Registers the latency and throughput benchmarks of one kind of loop (constructed from a
// frame clock mode), their names starting with `prefix`.
template <class Loop>
void RegisterLoopBenchmarks(const std::string& prefix) {
  using Mode = engine::FrameClock::Mode;
  benchmark::RegisterBenchmark((prefix + "GameUpdatedLatency_ImmediateFrame").c_str(),
                               [](benchmark::State& state) {
                                 Loop loop(Mode::Manual);
                                 MeasureLatency(state, loop, "GameUpdated", FullGameModelJson());
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(2000);
  // With the app's frame loop the event also waits for the next frame.
  benchmark::RegisterBenchmark((prefix + "GameUpdatedLatency_AppFrameLoop").c_str(),
                               [](benchmark::State& state) {
                                 Loop loop(Mode::Realtime);
                                 MeasureLatency(state, loop, "GameUpdated", FullGameModelJson());
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(200);
  benchmark::RegisterBenchmark((prefix + "Throughput_FullGameUpdated").c_str(),
                               [](benchmark::State& state) {
                                 Loop loop(Mode::Manual);
                                 MeasureThroughput(state, loop, "GameUpdated", FullGameModelJson());
                               })
      ->Arg(2000)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((prefix + "Throughput_SmallEvent").c_str(),
                               [](benchmark::State& state) {
                                 Loop loop(Mode::Manual);
                                 MeasureThroughput(state, loop, "ViewerCountChanged", 42);
                               })
      ->Arg(20000)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

// The main of a hub benchmark: a Qt application for the hub's thread, then every benchmark.
inline int RunHubBenchmarks(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace dana::bench
