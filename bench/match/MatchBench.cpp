// Cost of the match on the client: one "GameUpdated" of an eight-player match from its JSON
// text to the board (parse, apply, every view object updated), and one frame of the real
// board while the question timer runs (clock tick, QML bindings, software render).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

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

void BM_BoardFrameDuringQuestion(benchmark::State& state) {
  dana::engine::FrameClock clock(dana::engine::FrameClock::Mode::Manual);
  dana::engine::ScopedMainClock scoped(clock);
  dana::app::CreateServices(nullptr);
  InstallServices();
  {
    QQmlEngine engine;
    dana::app::PrepareQmlEngine(engine);
    QQuickWindow window;
    window.resize(405, 720);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport Dana\nItem { width: 405; height: 720; LayoutMirroring.enabled: true;"
        " LayoutMirroring.childrenInherit: true; MatchScene { anchors.fill: parent } }",
        QUrl("qrc:/bench/MatchRoot.qml"));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
      state.SkipWithError(component.errorString().toStdString().c_str());
      return;
    }
    root->setParentItem(window.contentItem());
    window.show();
    GameManager* manager = GameManager::Current();
    clock.Advance(1.0);
    manager->OnGameUpdated(dana::wire::FromJsonText<GameModel>(QuestionUpdateJson(0)).value);
    for (auto _ : state) {
      clock.Tick(1.0 / 60.0);
      QCoreApplication::processEvents();
      benchmark::DoNotOptimize(window.grabWindow());  // polish, sync and a software render
    }
    delete root;
  }
  MatchServices::Reset();
  dana::app::DestroyServices();
}
BENCHMARK(BM_BoardFrameDuringQuestion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
