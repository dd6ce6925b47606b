// Settling a side's choice, players who drop their connection or leave, and a side whose
// players have all left.
#include "GameFixture.h"
#include "match/GameHistoriesResponse.h"

namespace dana::server::testing {
namespace {

using game::HubChannel;
using match::GameEventType;

// Steps matches through their phases on a test clock and checks how marks, lost connections and
// leaving change whom the match waits for. RunToPhase brings a match to the wanted phase, the test
// acts through the engine or the Leave request, and time_.Advance then moves just short of a
// deadline or just past it. Outcomes are read both from the engine's current state and from the
// hub events recorded in events_. The advances are worked out from the times in Configure, so the
// two have to be changed together.
class MatchPresenceTest : public GameTest {
 protected:
  void Configure(Settings& s) override {
    // A second cycle gives a side another turn after its player has left, which the leaving test
    // waits for.
    s.game.match.cycles = 2;
    // Lies between the 400 ms advance that must not settle a choice and the 550 ms that must.
    s.game.match.settleDelaySeconds = 0.5;
    // Long enough that the short advances in these tests (0.95 s and 2 s) do not use up the phase,
    // so an earlier end can only come from settling.
    s.game.match.categoriesSeconds = 6;
    s.prices.rankedGameCoins = 100;
  }
  double Left(const Player& p) { return Engine().GameOf(p.userId)->LastEvent->RemainingSeconds; }
};

TEST_F(MatchPresenceTest, AnAgreedChoiceIsSettledAfterThePauseAndAChangeRestartsIt) {
  const Player me = StartSoloMatch();
  ASSERT_TRUE(RunToPhase(me, GameEventType::ShowingCategories, TeamOf(me)));
  // Held as a copy, because the ids are still compared after the phase that offered them is over.
  const auto offered = Engine().GameOf(me.userId)->LastEvent->ShowingCategoriesEvent->AvailableCategoryIds;
  ASSERT_GE(offered.size(), 2u);
  ASSERT_TRUE(Engine().MarkCategory(me.userId, offered[0]).Ok());
  time_.Advance(std::chrono::milliseconds(400));
  ASSERT_EQ(PhaseOf(me), GameEventType::ShowingCategories) << "still time to change";
  ASSERT_TRUE(Engine().MarkCategory(me.userId, offered[1]).Ok());
  // Now 800 ms after the first mark but only 400 ms after the second. Still being in the phase
  // shows that the 0.5 s runs from the latest mark.
  time_.Advance(std::chrono::milliseconds(400));
  ASSERT_EQ(PhaseOf(me), GameEventType::ShowingCategories) << "the change started the pause again";
  // Brings the time since the second mark to 550 ms, past the 0.5 s pause.
  time_.Advance(std::chrono::milliseconds(150));
  ASSERT_EQ(PhaseOf(me), GameEventType::ShowingSelectedCategory);
  EXPECT_EQ(Engine().GameOf(me.userId)->LastEvent->ShowingSelectedCategoryEvent->SelectedCategoryId,
            offered[1]);
}

TEST_F(MatchPresenceTest, ADisconnectedPlayerIsWaitedForUntilTheTimeRunsOut) {
  const Player me = StartSoloMatch();
  ASSERT_TRUE(RunToPhase(me, GameEventType::ShowingCategories, TeamOf(me)));
  const std::size_t before = events_.Count();
  Engine().Disconnected(me.userId);
  ASSERT_GT(events_.Count(), before);
  // The others see the player as away.
  const auto away = *Engine().GameOf(me.userId);
  for (const auto& p : away.Players) {
    if (p.Id == me.userId) {
      EXPECT_FALSE(p.IsConnected);
    }
  }
  const auto offered = Engine().GameOf(me.userId)->LastEvent->ShowingCategoriesEvent->AvailableCategoryIds;
  ASSERT_TRUE(Engine().MarkCategory(me.userId, offered[0]).Ok())
      << "a mark sent as the connection dropped counts";
  // Four times the settle delay, yet well inside the 6 s phase: with someone connected on the
  // side, the mark would have been settled by now.
  time_.Advance(std::chrono::seconds(2));
  EXPECT_EQ(PhaseOf(me), GameEventType::ShowingCategories)
      << "nobody connected on the side: no early settling";
  // No further mark is made, so the phase ends by its own time, and the mark from the disconnected
  // player still decides the category.
  ASSERT_TRUE(RunToPhase(me, GameEventType::ShowingSelectedCategory));
  EXPECT_EQ(Engine().GameOf(me.userId)->LastEvent->ShowingSelectedCategoryEvent->SelectedCategoryId,
            offered[0]);

  // Starting the match may already have produced such events, so the checks below compare with
  // these counts rather than with fixed numbers.
  const std::size_t updates = events_.For(me.userId, HubChannel::Game, "GameUpdated").size();
  const std::size_t connects = events_.For(me.userId, HubChannel::Game, "Connected").size();
  Engine().Connected(me.userId);
  const auto connected = events_.For(me.userId, HubChannel::Game, "Connected");
  ASSERT_EQ(connected.size(), connects + 1);
  EXPECT_EQ(connected.back().arguments.at(0), me.userId);
  EXPECT_GT(events_.For(me.userId, HubChannel::Game, "GameUpdated").size(), updates) << "the state again";
  // Counted afresh, because the reconnection has just added updates of its own; the further
  // connection must add exactly one.
  const std::size_t updatesNow = events_.For(me.userId, HubChannel::Game, "GameUpdated").size();
  Engine().Connected(me.userId);  // a further connection: the state for it, no "Connected"
  EXPECT_EQ(events_.For(me.userId, HubChannel::Game, "Connected").size(), connects + 1);
  EXPECT_EQ(events_.For(me.userId, HubChannel::Game, "GameUpdated").size(), updatesNow + 1);
}

TEST_F(MatchPresenceTest, ASideThatLeftLosesItsTurnsAndTheRestPlayOn) {
  const Player stays = NewPlayer(1000);
  const Player leaves = NewPlayer(1000);
  for (const Player* p : {&stays, &leaves}) {
    ASSERT_EQ(Post("/api/v1/SoloRankedGames/StartSearching", p->token).Envelope().Result,
              rest::ResultCode::Ok);
  }
  ASSERT_TRUE(
      RunUntil([&] { return Engine().IsInMatch(stays.userId) && Engine().IsInMatch(leaves.userId); }, 10));
  Engine().Connected(stays.userId);
  Engine().Connected(leaves.userId);
  // Kept from before the leave: afterwards the leaver's own lookup finds no match, so everything
  // about the match is read through the player who stays.
  const int32_t leaverTeam = TeamOf(leaves);

  // Leaving on the side's own turn passes the turn at once.
  ASSERT_TRUE(RunToPhase(leaves, GameEventType::ShowingCategories, leaverTeam));
  ASSERT_EQ(Post("/api/v1/Games/Leave", leaves.token).Envelope().Data, true);
  EXPECT_NE(TeamOnTurn(stays), leaverTeam);
  // Which of the two phases follows depends on the turn order: another side's turn if one remains
  // in this cycle, or the turn direction of a new cycle if the leaver's side was the last.
  EXPECT_TRUE(PhaseOf(stays) == GameEventType::ShowingTeamTurnStart ||
              PhaseOf(stays) == GameEventType::ShowingTurnDirection)
      << "the next side, or the next cycle";
  EXPECT_EQ(Get("/api/v1/Games/GetGame", leaves.token).Envelope().Result, rest::ResultCode::NotFound)
      << "a player who left is not taken back into the match";
  const auto state = *Engine().GameOf(stays.userId);
  for (const auto& p : state.Players) {
    if (p.Id == leaves.userId) {
      EXPECT_TRUE(p.HasLeftTheGame);
    }
  }
  // Counted after the leave, so whatever the leaving itself sent is included and only later events
  // would break the comparison at the end.
  const std::size_t leaverEvents = events_.For(leaves.userId, HubChannel::Game).size();

  // The side's next turn: shown as left, briefly, then the next side.
  ASSERT_TRUE(RunToPhase(stays, GameEventType::ShowingTeamTurnStart, leaverTeam));
  // A copy of the event, so the checks on it do not depend on the match moving on.
  const auto turn = *Engine().GameOf(stays.userId)->LastEvent;
  EXPECT_TRUE(turn.ShowingTeamTurnStartEvent->TeamHasLeft);
  EXPECT_NEAR(turn.TotalSeconds, settings_.game.match.leftTeamTurnSeconds, 1e-3);
  // The extra 0.01 s puts the clock past the end of the shortened turn instead of right on it.
  time_.Advance(std::chrono::duration<double>(settings_.game.match.leftTeamTurnSeconds + 0.01));
  EXPECT_NE(TeamOnTurn(stays), leaverTeam);
  EXPECT_TRUE(PhaseOf(stays) == GameEventType::ShowingTeamTurnStart ||
              PhaseOf(stays) == GameEventType::ShowingTurnDirection)
      << "the next side, or the next cycle";

  ASSERT_TRUE(RunUntil([&] { return !Engine().IsInMatch(stays.userId); }));
  EXPECT_EQ(events_.For(leaves.userId, HubChannel::Game).size(), leaverEvents) << "the leaver hears no more";
  const auto result = *events_.Result(stays.userId);
  // Teams come in order of placing, so the last element is the lowest place.
  const match::TeamModel& last = result.Teams.back();
  EXPECT_EQ(last.TeamNumber, leaverTeam) << "a side that left is placed last";
  EXPECT_EQ(last.Players.at(0).CoinPrize, 0);
  // The result reports the full loss as a negative number, although the account cannot show it: a
  // new account has a score of 0 and stays there. The history entry below keeps the same negative
  // number.
  EXPECT_EQ(last.Players.at(0).GainedScore, -settings_.game.match.leaverScoreLoss);
  const Account leaver = AccountOf(leaves);
  // 1000 less the fee of 100. A match that runs to its proper end does not give the fee back to
  // someone who left it.
  EXPECT_EQ(leaver.coins, 900);
  EXPECT_EQ(leaver.seasonScore, 0) << "a season score does not go below nothing";
  EXPECT_EQ(leaver.experience, 0);
  const auto history = Get("/api/v1/Games/GetGameHistories", leaves.token).Envelope();
  const auto list = wire::ReadRecord<match::GameHistoriesResponse>(history.Data).value.GameHistories;
  // Leaving does not keep the match out of the player's history; it is listed once, as a loss.
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FALSE(list[0].Win);
  EXPECT_EQ(list[0].GainedScore, -settings_.game.match.leaverScoreLoss);
}

TEST_F(MatchPresenceTest, WhenEveryPersonHasLeftTheMatchEndsAtOnce) {
  const Player me = StartSoloMatch();
  ASSERT_TRUE(RunToPhase(me, GameEventType::ShowingCategories, TeamOf(me)));
  ASSERT_EQ(Post("/api/v1/Games/Leave", me.token).Envelope().Data, true);
  // No time is advanced after the leave, so the match must be gone by the time the request
  // returns; bots do not keep it running.
  EXPECT_EQ(Engine().RunningMatches(), 0u);
  EXPECT_FALSE(Engine().IsInMatch(me.userId));
  const auto again = Post("/api/v1/SoloRankedGames/StartSearching", me.token).Envelope();
  EXPECT_EQ(again.Result, rest::ResultCode::Ok) << "free to search again";
}

}  // namespace
}  // namespace dana::server::testing
