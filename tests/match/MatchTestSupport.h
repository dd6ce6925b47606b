/*
 * Builds players, questions and phase events with fixed defaults, wraps an event in a complete
 * game state, and runs a real GameManager on it under a clock that moves when told to. A test sets
 * the fixture's fields, calls Start, raises hub events directly or through Update, and moves time
 * with RunFor. What the controller does is read back from the hub's call strings, from the
 * counters and vectors the service callbacks write, and from the view behind Board. The services
 * and the return-to-game fields are static, so they are set up before a test and cleared after it.
 */
#pragma once

// Builders of match states and a scripted stand-in for the game hub, for the match tests.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/FrameClock.h"
#include "match/GameManager.h"
#include "match/GameModel.h"
#include "match/MatchServices.h"

namespace dana::match::test {

// An empty name becomes "P" and the id, so id 7 shows as "P7". The avatar cycles through "1" to
// "24": id 10 gives "11", id 23 gives "24" and id 24 starts again at "1".
inline PlayerModel Player(std::int64_t id, int team, std::string name = {}, int hints = 3) {
  PlayerModel p;
  p.Id = id;
  p.TeamNumber = team;
  p.DisplayName = name.empty() ? "P" + std::to_string(id) : name;
  p.Avatar = std::to_string(id % 24 + 1);
  p.IsConnected = true;
  p.RemainingHintCount = hints;
  return p;
}

// Each id is ten times its team number, so a test that mixes up ids and teams gets a visibly wrong
// value.
inline std::vector<PlayerModel> FourPlayers() {
  return {Player(10, 1, "سارا"), Player(20, 2, "علی"), Player(30, 3, "مریم"), Player(40, 4, "رضا")};
}

// Ids start at 1 while the loop starts at 0, and the difficulty repeats after three: ids 1 and 4
// share one, as do 2 and 5, and 3 and 6.
inline std::vector<CategoryModel> SixCategories() {
  const char* names[] = {"تاریخ", "ورزش", "علوم", "ادبیات", "جغرافیا", "سینما"};
  std::vector<CategoryModel> all;
  for (int i = 0; i < 6; ++i) all.push_back({names[i], i + 1, static_cast<Difficulty>(i % 3)});
  return all;
}

// Without an argument the question has no correct index, as AskQuestion sends it; AnswerResult
// passes the index in.
inline GameQuestionModel Question(std::optional<int> correct = std::nullopt) {
  GameQuestionModel q;
  q.Id = 77;
  q.CategoryId = 3;
  q.CategoryName = "علوم";
  q.Difficulty = Difficulty::Normal;
  q.QuestionText = "نزدیک‌ترین سیاره به خورشید کدام است؟";
  q.ChoiceA = "عطارد";
  q.ChoiceB = "زهره";
  q.ChoiceC = "مریخ";
  q.ChoiceD = "مشتری";
  q.CorrectChoiceIndex = correct;
  return q;
}

// Fills in the type and the times and leaves the payload members at their defaults. The builders
// below each add the one payload that belongs to their type.
inline EventModel Event(GameEventType type, float remaining = 10, float total = 10) {
  EventModel e;
  e.Type = type;
  e.RemainingSeconds = remaining;
  e.TotalSeconds = total;
  return e;
}

inline EventModel TurnDirection(int starter, Direction direction) {
  EventModel e = Event(GameEventType::ShowingTurnDirection, 3, 3);
  e.ShowingTurnDirectionEvent = ShowingTurnDirection{starter, direction};
  return e;
}
// The record takes the flag before the team, the reverse of this function's parameters.
inline EventModel TurnStart(int team, bool left = false) {
  EventModel e = Event(GameEventType::ShowingTeamTurnStart, 2, 2);
  e.ShowingTeamTurnStartEvent = ShowingTeamTurnStart{left, team};
  return e;
}
// The full list of six categories goes along whatever is available; the available ids alone say
// which are still open.
inline EventModel Categories(int team, std::vector<std::int32_t> available = {1, 2, 3, 4, 5, 6},
                             std::map<std::int64_t, std::int32_t> marks = {}) {
  EventModel e = Event(GameEventType::ShowingCategories, 10, 10);
  e.ShowingCategoriesEvent = ShowingCategories{team, std::move(available), SixCategories(), std::move(marks)};
  return e;
}
// The available ids are fixed and lack 3, so 3 is the selection that fits them; Question carries
// the same category id.
inline EventModel SelectedCategory(int team, int selected) {
  EventModel e = Event(GameEventType::ShowingSelectedCategory, 2.5, 2.5);
  e.ShowingSelectedCategoryEvent = ShowingSelectedCategory{team, selected, {1, 2, 4, 5, 6}, SixCategories()};
  return e;
}
// The total stays at 20, so a smaller remaining time describes a question joined midway: 5 means
// 15 of the 20 seconds are gone.
inline EventModel AskQuestion(int team, float remaining = 20, std::vector<std::int32_t> wrong = {},
                              std::map<std::int64_t, std::int32_t> marks = {}) {
  EventModel e = Event(GameEventType::ShowingQuestion, remaining, 20);
  ShowingQuestion q;
  q.TeamNumber = team;
  q.WrongChoiceIndexes = std::move(wrong);
  q.GameQuestion = Question();
  q.UsersSelectedIndexes = std::move(marks);
  e.ShowingQuestionEvent = q;
  return e;
}
inline EventModel AnswerResult(int team, std::optional<int> selected, int correct) {
  EventModel e = Event(GameEventType::ShowingAnswerResult, 3.5, 3.5);
  e.ShowingAnswerResultEvent = ShowingAnswerResult{Question(correct), selected, team};
  return e;
}

// Points are filled for teams 1 to 4 as 10, 20, 30 and 40, whoever the players are. An empty event
// gives a state with no last event.
inline GameModel State(std::vector<PlayerModel> players, std::optional<EventModel> event) {
  GameModel g;
  g.Id = "match-1";
  g.Players = std::move(players);
  for (int t = 1; t <= 4; ++t) g.TeamPoints.push_back({t * 10, t});
  g.LastEvent = std::move(event);
  return g;
}

// The game hub as the controller sees it: the events to raise, and the calls it received.
struct ScriptedHub {
  engine::Event<std::int64_t, std::int32_t> OnCategoryMarked;
  engine::Event<std::int64_t, std::int32_t> OnChoiceMarkedAsAnswer;
  engine::Event<std::int64_t> OnConnected, OnDisconnected, OnDisliked, OnLiked;
  engine::Event<float> OnExtraTimeAdded;
  engine::Event<std::string> OnGameRemoved;
  engine::Event<GameResultModel> OnGameResulted;
  engine::Event<GameModel> OnGameUpdated;
  engine::Event<std::vector<std::int32_t>> OnTwoChoicesRemoved;
  engine::Event<std::int32_t> OnViewerCountChanged;

  // Calls are kept as text, the name and then the argument in parentheses. ServerMatchTest splits
  // these strings to replay them, so a change of format has to be made there too.
  std::vector<std::string> calls;
  void MarkCategory(std::int32_t id) { calls.push_back("MarkCategory(" + std::to_string(id) + ")"); }
  void MarkAsAnswer(std::int32_t i) { calls.push_back("MarkAsAnswer(" + std::to_string(i) + ")"); }
  void AddExtraTime() { calls.push_back("AddExtraTime()"); }
  void RemoveTwoChoices() { calls.push_back("RemoveTwoChoices()"); }
};

// A match scene's controller on a manual clock, with every outside service recorded.
class MatchFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    // Static fields outlive a controller, so a value left by an earlier test would change how this
    // one starts.
    GameManager::RETURN_TO_GAME = false;
    GameManager::RETURN_TO_GAME_DATA.reset();
    MatchServices s;
    // The callbacks capture the fixture and read its fields when called, so a test can still
    // change me, players or coins after SetUp.
    s.signedInUserId = [this] { return me; };
    s.currentPlayers = [this] { return players; };
    s.matchKind = [this] { return matchKind; };
    s.extraTimeCoins = [] { return 40; };
    s.removeTwoChoiceCoins = [] { return 30; };
    // From 100 coins, one extra time at 40 and one removal at 30 leave 30: enough for another
    // removal, too little for more extra time.
    s.hasEnoughCoins = [this](std::int32_t c) { return coins >= c; };
    s.decreaseCoins = [this](std::int32_t c) { coins -= c; };
    // Leaving does not finish by itself. The callback is stored, and the test runs leaveDone when
    // the leave should complete.
    s.leave = [this](std::function<void()> done) {
      ++leaves;
      leaveDone = std::move(done);
    };
    s.restartGame = [this] { ++restarts; };
    s.notify = [this](const QString& t) { notices.push_back(t); };
    s.playSound = [this](MatchSound m) { sounds.push_back(m); };
    s.stopThinking = [] {};
    s.designEvent = [this](const std::string& n) { designEvents.push_back(n); };
    s.gameEnd = [this](const GameResultModel&) { ++gameEnds; };
    s.removedPopup = [this](const QString& text, std::function<void()> onClick) {
      removedText = text;
      removedClick = std::move(onClick);
    };
    // Returns a bare pointer to an object that stays owned by popups, so it lives until TearDown
    // unless a test removes it. Neither answer is given until the test runs exitCancel or
    // exitConfirm.
    s.exitPopup = [this](const QString& text, std::function<void()> onCancel,
                         std::function<void()> onConfirm) -> QObject* {
      ++exitPopups;
      exitText = text;
      exitCancel = std::move(onCancel);
      exitConfirm = std::move(onConfirm);
      popups.push_back(std::make_unique<QObject>());
      return popups.back().get();
    };
    s.reportQuestion = [this](std::int32_t id) { reported.push_back(id); };
    MatchServices::Install(s);
  }
  void TearDown() override {
    // The controller goes first, while the popup objects it was handed and the installed services
    // still exist.
    manager.reset();
    popups.clear();
    MatchServices::Reset();
    GameManager::RETURN_TO_GAME = false;
    GameManager::RETURN_TO_GAME_DATA.reset();
  }

  // A new controller attached to the scripted hub, its scene started.
  GameManager& Start() {
    // Calling Start again builds the new controller before the old one is destroyed, so for that
    // moment both exist.
    manager = std::make_unique<GameManager>(nullptr, &clock);
    manager->Attach(hub);
    manager->StartScene();
    return *manager;
  }
  // Sends a whole state, as the server does, with the players as they are now; changing players
  // between updates changes the next state.
  void Update(const EventModel& e) { hub.OnGameUpdated(State(players, e)); }
  void RunFor(double seconds) { clock.Advance(seconds, kFrame); }
  GameView& Board() { return *manager->View(); }
  std::size_t Count(MatchSound s) const { return std::count(sounds.begin(), sounds.end(), s); }

  // Order matters from here to the manager: members are destroyed in reverse, so the controller
  // goes before the hub it is attached to, and the scope before the clock it refers to.
  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scoped{clock};
  ScriptedHub hub;
  std::unique_ptr<GameManager> manager;

  // Player 20 is on team 2 in FourPlayers.
  std::int64_t me = 20;
  std::vector<PlayerModel> players = FourPlayers();
  int matchKind = 1;
  int coins = 100;
  int leaves = 0, restarts = 0, exitPopups = 0, gameEnds = 0;
  std::function<void()> leaveDone, exitCancel, exitConfirm, removedClick;
  QString exitText, removedText;
  std::vector<std::unique_ptr<QObject>> popups;
  std::vector<QString> notices;
  std::vector<MatchSound> sounds;
  std::vector<std::string> designEvents;
  std::vector<std::int32_t> reported;
};

}  // namespace dana::match::test
