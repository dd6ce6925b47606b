// Entry fees and rewards are all-or-nothing: a server that stops or dies mid-match, or a
// match whose end cannot be written, leaves no account half paid.
#include "GameFixture.h"
#include "match/GameHistoriesResponse.h"

namespace dana::server::testing {
namespace {

using game::HubChannel;

// Breaks matches off at chosen moments and reads coins, history and hub events back to see what
// was kept. A test first puts a match or a search in place, then disturbs it with Restart,
// CrashServer or direct SQL, and compares the accounts last. The prices set in Configure are the
// amounts the balance checks count on. Where a match was broken off, the test restarts once more
// at the end, so that a fee returned twice would show.
class MatchPaymentsTest : public GameTest {
 protected:
  void Configure(Settings& s) override {
    // The two prices differ so that a balance tells which payment was taken: from 1000 coins, 900
    // means the fee alone, 960 the extra time alone, 860 both.
    s.prices.rankedGameCoins = 100;
    s.prices.extraTimeCoins = 40;
  }

  // Plays into the player's own question and buys extra time there.
  void SpendInMatch(const Player& p) {
    ASSERT_TRUE(RunToPhase(p, match::GameEventType::ShowingQuestion, TeamOf(p)));
    ASSERT_TRUE(Engine().AddExtraTime(p.userId).Ok());
  }

  int HistoryLength(const Player& p) {
    const auto envelope = Get("/api/v1/Games/GetGameHistories", p.token).Envelope();
    return static_cast<int>(
        wire::ReadRecord<match::GameHistoriesResponse>(envelope.Data).value.GameHistories.size());
  }
};

TEST_F(MatchPaymentsTest, AStopMidMatchGivesTheFeeAndPowerupsBack) {
  const Player me = StartSoloMatch(1000);
  SpendInMatch(me);
  // Shows that both payments had really been taken (860 left); without it the 1000 after the
  // restart would prove nothing.
  EXPECT_EQ(AccountOf(me).coins, 1000 - 100 - 40);
  Restart();
  EXPECT_EQ(AccountOf(me).coins, 1000);
  const auto removed = events_.For(me.userId, HubChannel::Game, "GameRemoved");
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_FALSE(removed[0].arguments.at(0).get<std::string>().empty());
  EXPECT_EQ(Get("/api/v1/Games/GetGame", me.token).Envelope().Result, rest::ResultCode::NotFound);
  EXPECT_EQ(HistoryLength(me), 0);
  // A second refund of the same match would bring the account to 1140.
  Restart();
  EXPECT_EQ(AccountOf(me).coins, 1000) << "given back once";
}

TEST_F(MatchPaymentsTest, AServerThatDiedMidMatchGivesTheFeeBackOnItsNextStart) {
  const Player me = StartSoloMatch(1000);
  SpendInMatch(me);
  CrashServer();
  EXPECT_EQ(AccountOf(me).coins, 1000);
  EXPECT_EQ(HistoryLength(me), 0);
  EXPECT_FALSE(Engine().IsInMatch(me.userId));
  const auto again = Post("/api/v1/SoloRankedGames/StartSearching", me.token).Envelope();
  EXPECT_EQ(again.Result, rest::ResultCode::Ok) << "free to play again";
  Restart();
  EXPECT_EQ(AccountOf(me).coins, 1000) << "given back once";
}

TEST_F(MatchPaymentsTest, AnEndThatCannotBeWrittenPaysNoRewardAndGivesTheFeeBack) {
  const Player first = NewPlayer(1000);
  const Player second = NewPlayer(1000);
  for (const Player* p : {&first, &second}) {
    ASSERT_EQ(Post("/api/v1/SoloRankedGames/StartSearching", p->token).Envelope().Result,
              rest::ResultCode::Ok);
  }
  ASSERT_TRUE(
      RunUntil([&] { return Engine().IsInMatch(first.userId) && Engine().IsInMatch(second.userId); }, 10));
  EXPECT_EQ(Engine().GameOf(first.userId)->Id, Engine().GameOf(second.userId)->Id) << "seated together";
  // Taken after seating, so its coins already lack the fee; that is why the loop compares coins
  // with 1000 instead. Both players are held against this one snapshot, which relies on new
  // accounts starting alike.
  const Account before = AccountOf(second);
  // The second player's rewards cannot be written: the whole end is refused.
  ExecSql("CREATE TRIGGER refuse_rewards BEFORE UPDATE OF season_score ON accounts WHEN NEW.user_id = " +
          std::to_string(second.userId) + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // The trigger fires only for the second player's season_score, so a refund that writes coins
  // alone still gets through. ABORT undoes just the failing statement in SQLite; the first player
  // stays unrewarded only if the server drops the rest of the end as well.
  ASSERT_TRUE(RunUntil([&] { return !Engine().IsInMatch(first.userId); }));
  for (const Player* p : {&first, &second}) {
    const Account account = AccountOf(*p);
    EXPECT_EQ(account.coins, 1000) << "fee back, no prize";
    EXPECT_EQ(account.experience, before.experience);
    EXPECT_EQ(account.seasonScore, before.seasonScore);
    EXPECT_EQ(HistoryLength(*p), 0);
    EXPECT_TRUE(events_.For(p->userId, HubChannel::Game, "GameResulted").empty());
    EXPECT_EQ(events_.For(p->userId, HubChannel::Game, "GameRemoved").size(), 1u);
  }
  // With the trigger gone nothing blocks a late write, so a reward tried again or a second refund
  // during the restart would show in the balance.
  ExecSql("DROP TRIGGER refuse_rewards");
  Restart();
  EXPECT_EQ(AccountOf(first).coins, 1000);
}

TEST_F(MatchPaymentsTest, AFeeThatCannotBePaidAtTheStartStopsTheSearch) {
  // Exactly the fee, so the search is accepted; the update below leaves 99, one coin short when
  // the match would start.
  const Player poor = NewPlayer(100);
  ASSERT_EQ(Post("/api/v1/SoloRankedGames/StartSearching", poor.token).Envelope().Result,
            rest::ResultCode::Ok);
  // The coins go elsewhere while the player waits.
  ExecSql("UPDATE accounts SET coins = 99 WHERE user_id = " + std::to_string(poor.userId));
  ASSERT_TRUE(RunUntil(
      [&] { return !events_.For(poor.userId, HubChannel::Main, "RankedGameSearchStopped").empty(); }, 10));
  EXPECT_FALSE(Engine().IsInMatch(poor.userId));
  EXPECT_EQ(AccountOf(poor).coins, 99);
  EXPECT_TRUE(events_.For(poor.userId, HubChannel::Main, "GameStarted").empty());
  EXPECT_EQ(Engine().RunningMatches(), 0u);
}

}  // namespace
}  // namespace dana::server::testing
