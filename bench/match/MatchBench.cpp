// Cost of the match on the client: one "GameUpdated" of an eight-player match from its JSON
// text to the board (parse, apply, every view object updated), and one frame of the real
// board while the question timer runs (clock tick, QML bindings, software render): the
// usual frame, which paints only what changed, and one that paints the whole window.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "app/AppQml.h"
#include "app/AppServices.h"
#include "engine/FrameClock.h"
#include "match/GameManager.h"
#include "match/MatchServices.h"
#include "wire/Record.h"

namespace {

using namespace dana::match;

PlayerModel Player(std::int64_t id, int team) {
  PlayerModel p;
  p.Id = id;
  p.TeamNumber = team;
  p.DisplayName = "بازیکن " + std::to_string(id);
  p.Avatar = std::to_string(id % 24 + 1);
  p.IsConnected = true;
  p.RemainingHintCount = 3;
  return p;
}

std::vector<PlayerModel> EightPlayers() {
  std::vector<PlayerModel> players;
  for (int i = 0; i < 8; ++i) players.push_back(Player(10 * (i / 2 + 1) + i % 2, i / 2 + 1));
  return players;
}

// A question of team 2 with two marks, as the hub writes it (camelCase).
std::string QuestionUpdateJson(int second) {
  GameModel g;
  g.Id = "bench-match";
  g.Players = EightPlayers();
  for (int t = 1; t <= 4; ++t) g.TeamPoints.push_back({t * 10 + second, t});
  EventModel e;
  e.Type = GameEventType::ShowingQuestion;
  e.RemainingSeconds = 20.0f - second;
  e.TotalSeconds = 20;
  ShowingQuestion q;
  q.TeamNumber = 2;
  q.GameQuestion = {77,
                    3,
                    "علوم",
                    Difficulty::Normal,
                    "عطارد",
                    "زهره",
                    "مریخ",
                    "مشتری",
                    "نزدیک‌ترین سیاره به خورشید کدام است؟",
                    std::nullopt};
  q.UsersSelectedIndexes = {{20, 1}, {21, 3}};
  e.ShowingQuestionEvent = q;
  g.LastEvent = e;
  return dana::wire::ToJsonText(g, dana::wire::WriteOptions{.camelCase = true, .indent = -1});
}

void InstallServices() {
  MatchServices s;
  s.signedInUserId = [] { return std::int64_t{20}; };
  s.currentPlayers = [] { return EightPlayers(); };
  s.matchKind = [] { return 2; };
  s.playSound = [](MatchSound) {};
  s.designEvent = [](const std::string&) {};
  MatchServices::Install(s);
}

void BM_GameUpdatedEightPlayers(benchmark::State& state) {
  dana::engine::FrameClock clock(dana::engine::FrameClock::Mode::Manual);
  dana::engine::ScopedMainClock scoped(clock);
  InstallServices();
  GameManager manager(nullptr, &clock);
  manager.StartScene();
  const std::string texts[2] = {QuestionUpdateJson(1), QuestionUpdateJson(2)};
  int i = 0;
  for (auto _ : state) {
    const auto model = dana::wire::FromJsonText<GameModel>(texts[i++ & 1]);
    manager.OnGameUpdated(model.value);
    benchmark::DoNotOptimize(manager.View()->QuestionBox()->Shown());
  }
  state.counters["bytes"] = static_cast<double>(texts[0].size());
  MatchServices::Reset();
}
BENCHMARK(BM_GameUpdatedEightPlayers)->Unit(benchmark::kMicrosecond);

// The app's and the match's services for the lifetime of a board.
struct BoardServices {
  BoardServices() {
    dana::app::CreateServices(nullptr);
    InstallServices();
  }
  ~BoardServices() {
    MatchServices::Reset();
    dana::app::DestroyServices();
  }
  BoardServices(const BoardServices&) = delete;
  BoardServices& operator=(const BoardServices&) = delete;
};

// The real board of an eight-player match (four seats of two) in a phone-sized window, in
// the question phase: the question, its four answers and the timer counting down.
class QuestionBoard {
 public:
  QuestionBoard() {
    dana::app::PrepareQmlEngine(engine_);
    window_.resize(405, 720);
    QQmlComponent component(&engine_);
    component.setData(
        "import QtQuick\nimport Dana\nItem { width: 405; height: 720; LayoutMirroring.enabled: true;"
        " LayoutMirroring.childrenInherit: true; MatchScene { anchors.fill: parent } }",
        QUrl("qrc:/bench/MatchRoot.qml"));
    root_ = qobject_cast<QQuickItem*>(component.create());
    if (!root_) {
      error_ = component.errorString().toStdString();
      return;
    }
    root_->setParentItem(window_.contentItem());
    QObject::connect(&window_, &QQuickWindow::frameSwapped, [this] { ++frames_; });
    window_.show();
    clock_.Advance(1.0);  // the opening: team scores, then the players on their seats
    GameManager::Current()->OnGameUpdated(dana::wire::FromJsonText<GameModel>(QuestionUpdateJson(0)).value);
    // The fades and pops of the seats and the question box run on the wall clock: let them end.
    QEventLoop settle;
    QTimer::singleShot(1200, &settle, &QEventLoop::quit);
    settle.exec();
  }
  ~QuestionBoard() { delete root_; }
  QuestionBoard(const QuestionBoard&) = delete;
  QuestionBoard& operator=(const QuestionBoard&) = delete;

  const std::string& Error() const { return error_; }
  std::int64_t Frames() const { return frames_; }

  // One frame as the screen gets it: the clock ticks (the timer and its bindings), then the
  // window's update request polishes, syncs, paints what changed and flushes it. With
  // `everything` the board moves by a pixel first, so the whole window is painted.
  void Frame(benchmark::State& state, bool everything) {
    TimerView* timer = GameManager::Current()->View()->QuestionBox()->Timer();
    if (timer->Remaining() < 1.0) {  // keep counting: a stopped timer leaves nothing to paint
      state.PauseTiming();
      timer->Setup(20.0, 20.0);
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
    if (everything) root_->setX(root_->x() == 0 ? 1 : 0);
    clock_.Tick(1.0 / 60.0);
    QCoreApplication::processEvents();  // the update request (QT_QPA_UPDATE_IDLE_TIME=0)
  }

 private:
  dana::engine::FrameClock clock_{dana::engine::FrameClock::Mode::Manual};
  dana::engine::ScopedMainClock scoped_{clock_};
  BoardServices services_;
  QQmlEngine engine_;
  QQuickWindow window_;
  QQuickItem* root_ = nullptr;
  std::string error_;
  std::int64_t frames_ = 0;
};

// Frames of the question board; `everything` paints the whole window each frame.
void RunBoardFrames(benchmark::State& state, bool everything) {
  QuestionBoard board;
  if (!board.Error().empty()) {
    state.SkipWithError(board.Error().c_str());
    return;
  }
  const std::int64_t before = board.Frames();
  for (auto _ : state) board.Frame(state, everything);
  // About 1 (the untimed frame after each re-armed timer adds a little): one frame per iteration.
  state.counters["frames"] =
      benchmark::Counter(static_cast<double>(board.Frames() - before), benchmark::Counter::kAvgIterations);
}

void BM_BoardFrameDuringQuestion(benchmark::State& state) {
  RunBoardFrames(state, false);
}
BENCHMARK(BM_BoardFrameDuringQuestion)->Unit(benchmark::kMillisecond);

void BM_BoardFullFrameDuringQuestion(benchmark::State& state) {
  RunBoardFrames(state, true);
}
BENCHMARK(BM_BoardFullFrameDuringQuestion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  // A window's update request is served at the next event pass instead of after 5 ms, so
  // each benchmark frame renders in the render loop's own on-screen path.
  if (qEnvironmentVariableIsEmpty("QT_QPA_UPDATE_IDLE_TIME")) qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
