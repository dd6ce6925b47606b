// A whole solo match through the server's public interfaces: the search and game endpoints
// over loopback, the player's hub calls, and the events the server sends. One person plays
// against three bots on a clock the test moves.
#include <algorithm>
#include <set>

#include "GameFixture.h"
#include "game/GameRules.h"
#include "match/GameHistoriesResponse.h"

namespace dana::server::testing {
namespace {

using game::CallFault;
using game::HubChannel;
using match::GameEventType;

// Tells whose turn a phase belongs to, with 0 for the turn direction, which concerns no single
// team, and -1 for a type not handled here. LastEvent must be set, and so must the part that
// matches its type.
int32_t TeamOnTurnIn(const match::GameModel& g) {
  const match::EventModel& e = *g.LastEvent;
  switch (e.Type) {
    case GameEventType::ShowingTurnDirection:
      return 0;
    case GameEventType::ShowingTeamTurnStart:
      return e.ShowingTeamTurnStartEvent->TeamNumber;
    case GameEventType::ShowingCategories:
      return e.ShowingCategoriesEvent->TeamNumber;
    case GameEventType::ShowingSelectedCategory:
      return e.ShowingSelectedCategoryEvent->TeamNumber;
    case GameEventType::ShowingQuestion:
      return e.ShowingQuestionEvent->TeamNumber;
    case GameEventType::ShowingAnswerResult:
      return e.ShowingAnswerResultEvent->TeamNumber;
  }
  return -1;
}

int32_t Points(const match::GameModel& g, int32_t team) {
  for (const auto& t : g.TeamPoints) {
    if (t.TeamNumber == team) return t.Points;
  }
  return -1;
}

// The pointer leads into the given model and is valid only as long as that model lives. It is null
// when the user is not among the players.
const match::PlayerModel* PlayerIn(const match::GameModel& g, int64_t userId) {
  for (const auto& p : g.Players) {
    if (p.Id == userId) return &p;
  }
  return nullptr;
}

// Seconds since the current countdown began: 20 in total with 18.5 remaining gives 1.5. Extra time
// starts a new countdown, so read this before buying it if the time since the question appeared is
// wanted.
double Elapsed(const match::GameModel& g) {
  return g.LastEvent->TotalSeconds - g.LastEvent->RemainingSeconds;
}

// The teams in the order the turn passes from the starter.
std::vector<int32_t> TurnOrder(int32_t starter, match::Direction direction, int teams) {
  std::vector<int32_t> order;
  for (int k = 0; k < teams; ++k) {
    const int step = direction == match::Direction::Clockwise ? k : -k;
    // The second addition of teams is there because % keeps the sign of a negative number. With
    // starter 1, counter-clockwise and 4 teams, k = 1 gives -1 % 4 = -1, then 3, then team 4, so
    // the order is 1, 4, 3, 2.
    order.push_back(((starter - 1 + step) % teams + teams) % teams + 1);
  }
  return order;
}

class MatchFlowTest : public GameTest {
 protected:
  void Configure(Settings& s) override {
    // Two cycles give the player two questions, and two hints cover one powerup on each. The three
    // prices differ, so a mixed-up charge shows in the balance.
    s.game.match.cycles = 2;
    s.game.match.hintsPerTeam = 2;
    s.prices.rankedGameCoins = 100;
    s.prices.extraTimeCoins = 40;
    s.prices.removeTwoChoicesCoins = 30;
  }
};

TEST_F(MatchFlowTest, OnePersonAndThreeBotsPlayAWholeMatch) {
  const auto& rules = settings_.game.match;
  const Player me = NewPlayer(1000);

  // The search: tips back, the count pushed, bots fill the seats after the fill delay.
  const auto search = Post("/api/v1/SoloRankedGames/StartSearching", me.token).Envelope();
  ASSERT_EQ(search.Result, rest::ResultCode::Ok) << search.Message.value_or("");
  EXPECT_FALSE(search.Data.value("Guides", wire::Json::array()).empty());
  const auto counts = events_.For(me.userId, HubChannel::Main, "RankedGameSearchingPlayerCountUpdated");
  ASSERT_FALSE(counts.empty());
  // The player is the only one searching, so the first count pushed is 1.
  EXPECT_EQ(counts.front().arguments.at(0), 1);
  EXPECT_EQ(AccountOf(me).coins, 1000) << "nothing is taken before the game starts";
  ASSERT_TRUE(RunUntil([&] { return !events_.For(me.userId, HubChannel::Main, "GameStarted").empty(); }, 10));

  const auto started = events_.For(me.userId, HubChannel::Main, "GameStarted").front();
  EXPECT_EQ(started.arguments.at(0), static_cast<int>(match::GameType::Ranked));
  const auto players = wire::ReadRecord<std::vector<match::PlayerModel>>(started.arguments.at(1)).value;
  ASSERT_EQ(players.size(), 4u);
  // Sets drop duplicates, so four entries from four players prove the ids distinct, and the exact
  // set of teams proves that each player has a team of their own.
  std::set<int64_t> ids;
  std::set<int32_t> teams;
  for (const auto& p : players) {
    ids.insert(p.Id);
    teams.insert(p.TeamNumber);
    EXPECT_FALSE(p.DisplayName.empty());
    EXPECT_FALSE(p.Avatar.empty());
    EXPECT_GT(p.Id, 0) << "a bot's id looks like any other";
    EXPECT_EQ(p.RemainingHintCount, rules.hintsPerTeam);
  }
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(teams, (std::set<int32_t>{1, 2, 3, 4}));
  ASSERT_EQ(ids.count(me.userId), 1u);
  EXPECT_EQ(AccountOf(me).coins, 900) << "the entry fee is taken when the game starts";

  Engine().Connected(me.userId);
  // The team is drawn by the server, so it is looked up here. The loop below needs it to recognise
  // the player's own turns.
  const int32_t myTeam = PlayerIn(*events_.LastGame(me.userId), me.userId)->TeamNumber;
  EXPECT_TRUE(PlayerIn(*events_.LastGame(me.userId), me.userId)->IsConnected);

  // Re-entry while it runs: the same match with its phase and the time left.
  {
    const auto game = Get("/api/v1/Games/GetGame", me.token).Envelope();
    ASSERT_EQ(game.Result, rest::ResultCode::Ok);
    const auto model = wire::ReadRecord<match::GameModel>(game.Data).value;
    EXPECT_EQ(model.Players.size(), 4u);
    ASSERT_TRUE(model.LastEvent);
    EXPECT_LE(model.LastEvent->RemainingSeconds, model.LastEvent->TotalSeconds);
    EXPECT_TRUE(model.ChatMessages.has_value());
    // The fallback is the opposite of the expected value, so a missing field fails the test
    // instead of passing unnoticed. The check after the match uses true for the same reason.
    EXPECT_EQ(Get("/api/v1/Startup/GetGameData", me.token).Envelope().Data.value("HasActiveMatch", false),
              true);
  }

  // Type and team together identify a phase. Updates that repeat the last pair belong to the same
  // phase, which is how the loop finds the moment a new one begins.
  struct Seen {
    GameEventType type;
    int32_t team;
  };
  std::vector<Seen> phases;
  std::vector<match::ShowingTurnDirection> directions;
  int ownQuestions = 0;
  int coinsSpent = 0;
  bool marked = false;
  bool answered = false;
  int32_t myExpectedPoints = 0;
  // Points per team as of that team's latest result. The difference from the next result is what
  // the answer earned.
  std::map<int32_t, int32_t> lastPoints = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  std::size_t seenUpdates = 0;

  // Plays the match in small steps until the result arrives: first it checks the updates that came
  // since the last step, then it acts if it is the player's turn, then it moves the clock. The
  // guard ends a stuck match after 100000 steps of 0.05 s, which is 5000 s of match time.
  for (int guard = 0; !events_.Result(me.userId) && guard < 100000; ++guard) {
    const auto updates = events_.For(me.userId, HubChannel::Game, "GameUpdated");
    // The events are fetched in full each time, and the index, which is kept between steps, makes
    // sure an update is examined once.
    for (; seenUpdates < updates.size(); ++seenUpdates) {
      const auto g = wire::ReadRecord<match::GameModel>(updates[seenUpdates].arguments.at(0)).value;
      ASSERT_TRUE(g.LastEvent);
      EXPECT_LE(g.LastEvent->RemainingSeconds, g.LastEvent->TotalSeconds + 1e-3);
      const Seen now{g.LastEvent->Type, TeamOnTurnIn(g)};
      // Marks and powerups send further updates within a phase. They must be skipped here, because
      // the checks below expect a full countdown, and the phase would be listed twice.
      if (!phases.empty() && phases.back().type == now.type && phases.back().team == now.team) continue;
      phases.push_back(now);
      // A new phase is shown whole: its time is full at first sight.
      EXPECT_NEAR(g.LastEvent->RemainingSeconds, g.LastEvent->TotalSeconds, 1e-3);
      if (now.type == GameEventType::ShowingTurnDirection)
        directions.push_back(*g.LastEvent->ShowingTurnDirectionEvent);
      if (now.type == GameEventType::ShowingQuestion) {
        EXPECT_NEAR(g.LastEvent->TotalSeconds, rules.questionSeconds, 1e-3);
        EXPECT_FALSE(g.LastEvent->ShowingQuestionEvent->GameQuestion.CorrectChoiceIndex.has_value())
            << "the answer is not shown before the result";
      }
      if (now.type == GameEventType::ShowingAnswerResult) {
        const auto& r = *g.LastEvent->ShowingAnswerResultEvent;
        ASSERT_TRUE(r.GameQuestion.CorrectChoiceIndex);
        const int32_t gained = Points(g, r.TeamNumber) - lastPoints[r.TeamNumber];
        // A team that gave no answer counts as wrong, and the test for a value comes first because
        // the comparison dereferences it.
        const bool right =
            r.SelectedIndexByTeam && *r.SelectedIndexByTeam == *r.GameQuestion.CorrectChoiceIndex;
        if (r.TeamNumber == myTeam) {
          EXPECT_EQ(gained, myExpectedPoints);
        } else {
          EXPECT_TRUE(r.SelectedIndexByTeam.has_value()) << "bots answer in time";
          if (right) {
            // The moment a bot answered is not known here, so only a lower bound is checked: what
            // a right answer earns when the whole question time has been used.
            EXPECT_GE(gained, game::AnswerPoints(static_cast<int32_t>(r.GameQuestion.Difficulty),
                                                 rules.questionSeconds, rules.questionSeconds, rules));
          } else {
            EXPECT_EQ(gained, 0);
          }
        }
        lastPoints[r.TeamNumber] = Points(g, r.TeamNumber);
      }
      if (now.type == GameEventType::ShowingTeamTurnStart) {
        // Reset when a turn starts and not when a result is shown, because the result check still
        // needs the expected points. A turn in which the player gives no answer therefore expects
        // 0.
        marked = answered = false;
        myExpectedPoints = 0;
      }
    }

    const auto g = *events_.LastGame(me.userId);
    const auto type = g.LastEvent->Type;
    if (type == GameEventType::ShowingCategories && TeamOnTurnIn(g) == myTeam && !marked) {
      // The choice is taken from the categories on offer, as those can differ from turn to turn.
      const int32_t category = g.LastEvent->ShowingCategoriesEvent->AvailableCategoryIds.front();
      ASSERT_TRUE(Engine().MarkCategory(me.userId, category).Ok());
      // The mark comes back to the player who made it, as an event of its own and also in the game
      // state sent with the update.
      const auto echo = events_.For(me.userId, HubChannel::Game, "CategoryMarked").back();
      EXPECT_EQ(echo.arguments.at(0), me.userId);
      EXPECT_EQ(echo.arguments.at(1), category);
      EXPECT_EQ(events_.LastGame(me.userId)->LastEvent->ShowingCategoriesEvent->UsersSelectedCategoryIds.at(
                    me.userId),
                category);
      marked = true;
    }
    // The state as it is now (an update is sent on changes only, so the last one may be older).
    const auto current = Engine().GameOf(me.userId);
    // The player waits at least a second before acting, so that the points have to reflect a real
    // delay. The current state is used because the last update may still show the full time.
    if (type == GameEventType::ShowingQuestion && TeamOnTurnIn(g) == myTeam && !answered && current &&
        Elapsed(*current) >= 1.0) {
      // Taken before a powerup is used. Extra time replaces the countdown, and reading the value
      // afterwards would give 0.
      const double elapsed = Elapsed(*current);
      const auto& q = current->LastEvent->ShowingQuestionEvent->GameQuestion;
      // The question sent to players hides the right choice, so it is looked up in the server's
      // own bank by id.
      const BankQuestion* known = Module().Bank().FindQuestion(q.Id);
      ASSERT_NE(known, nullptr);
      if (ownQuestions == 0) {
        const int coinsBefore = AccountOf(me).coins;
        const double left = current->LastEvent->RemainingSeconds;
        ASSERT_TRUE(Engine().AddExtraTime(me.userId).Ok());
        coinsSpent += 40;
        EXPECT_EQ(AccountOf(me).coins, coinsBefore - 40);
        const auto extra = events_.For(me.userId, HubChannel::Game, "ExtraTimeAdded").back();
        EXPECT_NEAR(extra.arguments.at(0).get<double>(), left + rules.extraTimeSeconds, 1e-3);
        const auto after = *events_.LastGame(me.userId);
        // Extra time begins a fresh countdown from what was left. With 19 s left and 10 s added,
        // total and remaining both read 29.
        EXPECT_NEAR(after.LastEvent->TotalSeconds, left + rules.extraTimeSeconds, 1e-3);
        EXPECT_NEAR(after.LastEvent->RemainingSeconds, after.LastEvent->TotalSeconds, 1e-3);
        EXPECT_EQ(after.LastEvent->ShowingQuestionEvent->ExtraTimeRequsterId, me.userId);
        EXPECT_EQ(PlayerIn(after, me.userId)->RemainingHintCount, 1);
        // One hint is still left at this point, so the refusal comes from having used the powerup
        // on this question already, not from a lack of hints.
        EXPECT_EQ(Engine().AddExtraTime(me.userId).fault, CallFault::AlreadyUsed);
        EXPECT_EQ(AccountOf(me).coins, coinsBefore - 40) << "a refused powerup costs nothing";
      } else if (ownQuestions == 1) {
        ASSERT_TRUE(Engine().RemoveTwoChoices(me.userId).Ok());
        coinsSpent += 30;
        const auto removed =
            events_.For(me.userId, HubChannel::Game, "TwoChoicesRemoved").back().arguments.at(0);
        ASSERT_EQ(removed.size(), 2u);
        // The two removed choices have to be wrong ones, or the player could no longer answer
        // correctly.
        for (const auto& i : removed) EXPECT_NE(i.get<int>(), known->correctChoiceIndex);
        const auto after = *events_.LastGame(me.userId);
        EXPECT_EQ(after.LastEvent->ShowingQuestionEvent->WrongChoiceIndexes,
                  (std::vector<int32_t>{removed[0].get<int32_t>(), removed[1].get<int32_t>()}));
        EXPECT_EQ(PlayerIn(after, me.userId)->RemainingHintCount, 0);
        // A removed choice cannot be picked. The refusal does not use up the answer, since the
        // real one is accepted right after.
        EXPECT_EQ(Engine().MarkAsAnswer(me.userId, removed[0].get<int32_t>()).fault, CallFault::BadChoice);
      } else {
        EXPECT_EQ(Engine().AddExtraTime(me.userId).fault, CallFault::NoHintsLeft);
        EXPECT_EQ(Engine().RemoveTwoChoices(me.userId).fault, CallFault::NoHintsLeft);
      }
      // Right on the first two questions, wrong on the others.
      const int32_t choice =
          ownQuestions < 2 ? known->correctChoiceIndex : (known->correctChoiceIndex + 1) % 4;
      ASSERT_TRUE(Engine().MarkAsAnswer(me.userId, choice).Ok());
      EXPECT_EQ(events_.For(me.userId, HubChannel::Game, "ChoiceMarkedAsAnswer").back().arguments.at(1),
                choice);
      // The points are reckoned from the time since the question appeared and the normal question
      // time, even when extra time was bought. Buying time must not raise or lower what the same
      // moment earns.
      myExpectedPoints =
          ownQuestions < 2 ? game::AnswerPoints(known->difficulty, elapsed, rules.questionSeconds, rules) : 0;
      ++ownQuestions;
      answered = true;
    }
    // The step has to be much shorter than a phase, so that the loop gets to act within the
    // player's own turn and sees the question soon after the first second.
    time_.Advance(std::chrono::duration<double>(0.05));
  }

  // Phases in order: each cycle opens with the turn direction, then every team in turn order.
  ASSERT_EQ(directions.size(), static_cast<std::size_t>(rules.cycles));
  // The order is rebuilt from the directions the server announced. Two cycles of one direction
  // phase and five phases for each of four teams make 2 * (1 + 4 * 5) = 42.
  std::vector<Seen> expected;
  for (const auto& d : directions) {
    expected.push_back({GameEventType::ShowingTurnDirection, 0});
    for (int32_t team : TurnOrder(d.StarterTeamNumber, d.Direction, 4)) {
      for (auto type : {GameEventType::ShowingTeamTurnStart, GameEventType::ShowingCategories,
                        GameEventType::ShowingSelectedCategory, GameEventType::ShowingQuestion,
                        GameEventType::ShowingAnswerResult}) {
        expected.push_back({type, team});
      }
    }
  }
  // Must hold before the loop, which reads both lists with one index.
  ASSERT_EQ(phases.size(), expected.size());
  for (std::size_t i = 0; i < phases.size(); ++i) {
    EXPECT_EQ(phases[i].type, expected[i].type) << "phase " << i;
    EXPECT_EQ(phases[i].team, expected[i].team) << "phase " << i;
  }
  EXPECT_EQ(ownQuestions, rules.cycles);
  // Every bot marked in its turns, and its marks were echoed.
  for (const auto& p : players) {
    if (p.Id == me.userId) continue;
    bool markedCategory = false, markedAnswer = false;
    for (const auto& e : events_.For(me.userId, HubChannel::Game, "CategoryMarked")) {
      // The event list covers the whole match, so one mark by this bot in either of its turns is
      // enough.
      markedCategory |= e.arguments.at(0) == p.Id;
    }
    for (const auto& e : events_.For(me.userId, HubChannel::Game, "ChoiceMarkedAsAnswer")) {
      markedAnswer |= e.arguments.at(0) == p.Id;
    }
    EXPECT_TRUE(markedCategory && markedAnswer) << p.DisplayName;
  }

  // The result: places follow the points, rewards follow the places.
  const match::GameResultModel result = *events_.Result(me.userId);
  ASSERT_EQ(result.Teams.size(), 4u);
  std::vector<game::TeamStanding> standings;
  for (const auto& t : result.Teams) {
    EXPECT_EQ(t.Points, lastPoints[t.TeamNumber]);
    standings.push_back({t.TeamNumber, t.Points, false});
  }
  // Ranks are worked out again from the points with the game's own rules, then compared with the
  // ranks the server sent.
  const auto ranks = game::RankTeams(standings);
  int32_t previousRank = 0;
  const match::ResultPlayerModel* mine = nullptr;
  int32_t myRank = 0;
  for (const auto& t : result.Teams) {
    EXPECT_EQ(t.Rank, ranks.at(t.TeamNumber));
    // Equal neighbours are allowed by this check; only a better rank after a worse one fails it.
    EXPECT_GE(t.Rank, previousRank) << "listed best first";
    previousRank = t.Rank;
    ASSERT_EQ(t.Players.size(), 1u);
    const auto reward = game::RewardFor(t.Rank, 4, false, rules);
    EXPECT_EQ(t.Players[0].CoinPrize, reward.coinPrize);
    EXPECT_EQ(t.Players[0].GainedScore, reward.gainedScore);
    if (t.Players[0].Id == me.userId) {
      // Safe to keep after the loop, as t refers to the element inside result and is not a copy.
      mine = &t.Players[0];
      myRank = t.Rank;
    }
  }
  ASSERT_NE(mine, nullptr);

  // The account: fee, powerups and prize; experience and season score from the gained score.
  const Account after = AccountOf(me);
  // The powerups cost 40 + 30, so the balance is 1000 - 100 - 70 = 830 plus the prize.
  EXPECT_EQ(after.coins, 1000 - 100 - coinsSpent + mine->CoinPrize);
  // The gained score can be negative after a poor place. A new account starts at 0 and must not
  // fall below it.
  EXPECT_EQ(after.seasonScore, std::max(0, mine->GainedScore));
  EXPECT_EQ(after.experience, std::max(0, mine->GainedScore));
  EXPECT_EQ(after.level, 1);

  // The match is over: no re-entry, and it is in the history.
  EXPECT_EQ(Get("/api/v1/Games/GetGame", me.token).Envelope().Result, rest::ResultCode::NotFound);
  EXPECT_EQ(Get("/api/v1/Startup/GetGameData", me.token).Envelope().Data.value("HasActiveMatch", true),
            false);
  const auto histories = Get("/api/v1/Games/GetGameHistories", me.token).Envelope();
  ASSERT_EQ(histories.Result, rest::ResultCode::Ok);
  const auto list = wire::ReadRecord<match::GameHistoriesResponse>(histories.Data).value.GameHistories;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].GameType, match::GameType::Ranked);
  EXPECT_EQ(list[0].Win, myRank == 1);
  EXPECT_EQ(list[0].CoinPrize, mine->CoinPrize);
  EXPECT_EQ(list[0].GainedScore, mine->GainedScore);
  ASSERT_EQ(list[0].Players.size(), 1u) << "the player's own team";
  EXPECT_EQ(list[0].Players[0].DisplayName, after.displayName);
  const auto detail = Get("/api/v1/Games/GetGameHistory?id=" + list[0].GameId, me.token).Envelope();
  ASSERT_EQ(detail.Result, rest::ResultCode::Ok);
  // Both sides go through the same conversion to JSON, so the whole record is compared, nested
  // teams and players included, without listing the fields.
  EXPECT_EQ(wire::ToJson(wire::ReadRecord<match::GameResultModel>(detail.Data).value), wire::ToJson(result));
  const Player stranger = NewPlayer();
  EXPECT_EQ(Get("/api/v1/Games/GetGameHistory?id=" + list[0].GameId, stranger.token).Envelope().Result,
            rest::ResultCode::NotFound)
      << "only the players of a match see it";
  // A missing id is refused as a bad request by HTTP status, whereas an id that the caller may not
  // see is answered inside the envelope.
  EXPECT_EQ(Get("/api/v1/Games/GetGameHistory", me.token).status, 400u);
  // The finished match must also be gone from the engine, or it would stay in memory after its
  // end.
  EXPECT_EQ(Engine().RunningMatches(), 0u);
}

}  // namespace
}  // namespace dana::server::testing
