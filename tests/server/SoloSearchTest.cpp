// Solo ranked search: who may search, the counter, people seated together before bots, the
// search given up, and leaving it.
#include <set>

#include "GameFixture.h"

namespace dana::server::testing {
namespace {

using game::HubChannel;

// Drives the search through its two HTTP endpoints and watches the outcome in three places: the
// events sent to each player, the matchmaker's count and the engine's matches. Time moves only
// when a test advances it, so the waiting limits can be checked from both sides. The tests rest on
// the limits set in Configure: a price of 100 coins, bots after 5 seconds and giving up after 20.
constexpr const char* kStart = "/api/v1/SoloRankedGames/StartSearching";
constexpr const char* kStop = "/api/v1/SoloRankedGames/StopSearching";

class SoloSearchTest : public GameTest {
 protected:
  void Configure(Settings& s) override {
    s.prices.rankedGameCoins = 100;
    // The fill delay is shorter than the give-up time, so with bots on, a lone searcher gets a
    // match before the search is given up.
    s.game.matchmaking.botFillSeconds = 5;
    s.game.matchmaking.giveUpSeconds = 20;
  }
  int LastCount(const Player& p) {
    const auto counts = events_.For(p.userId, HubChannel::Main, "RankedGameSearchingPlayerCountUpdated");
    // -1 means the player has not been sent a count, which no real count can equal.
    return counts.empty() ? -1 : counts.back().arguments.at(0).get<int>();
  }
};

TEST_F(SoloSearchTest, RefusalsSayWhy) {
  // One coin short of the price of 100.
  const Player poor = NewPlayer(99);
  const auto refused = Post(kStart, poor.token).Envelope();
  EXPECT_EQ(refused.Result, rest::ResultCode::GeneralError);
  ASSERT_TRUE(refused.Message);
  // The message is in Persian, so the price is looked for in Persian digits.
  EXPECT_NE(refused.Message->find("۱۰۰"), std::string::npos) << "names the price: " << *refused.Message;
  // A missing or unknown token is stopped by the HTTP status, while the refusals of a known player
  // come as a result code in the envelope.
  EXPECT_EQ(Post(kStart, "").status, 401u);
  EXPECT_EQ(Post(kStart, "not-a-token").status, 401u);

  const Player playing = StartSoloMatch();
  const auto busy = Post(kStart, playing.token).Envelope();
  EXPECT_EQ(busy.Result, rest::ResultCode::TheUserAlreadyIsInGame);
  EXPECT_TRUE(busy.Message.has_value());
  // Neither refused player was left in the queue.
  EXPECT_EQ(Module().Matchmaker().SearchingCount(), 0u);
}

TEST_F(SoloSearchTest, FourPeopleAreSeatedTogetherWithoutBots) {
  std::vector<Player> people;
  for (int i = 0; i < 4; ++i) {
    people.push_back(NewPlayer());
    ASSERT_EQ(Post(kStart, people.back().token).Envelope().Result, rest::ResultCode::Ok);
    // The fourth search completes the table and starts the match, so the count is checked only for
    // the first three: after the second person, i is 1 and the count 2.
    if (i < 3) {
      EXPECT_EQ(LastCount(people.front()), i + 1) << "every searcher hears the count";
    }
  }
  const std::set<int64_t> ids = {people[0].userId, people[1].userId, people[2].userId, people[3].userId};
  std::string matchId;
  for (const Player& p : people) {
    const auto started = events_.For(p.userId, HubChannel::Main, "GameStarted");
    ASSERT_EQ(started.size(), 1u);
    std::set<int64_t> seated;
    for (const auto& player :
         wire::ReadRecord<std::vector<match::PlayerModel>>(started[0].arguments.at(1)).value) {
      seated.insert(player.Id);
    }
    // Comparing sets ignores the seat order. A bot at the table would bring in an id that is not
    // among the four.
    EXPECT_EQ(seated, ids);
    // 1000 coins less the price of 100, so each player has paid exactly once.
    EXPECT_EQ(AccountOf(p).coins, 900);
    const auto game = Engine().GameOf(p.userId);
    ASSERT_TRUE(game);
    // The first player's match id is the one the other three are compared with.
    if (matchId.empty()) matchId = game->Id;
    EXPECT_EQ(game->Id, matchId);
  }
  EXPECT_EQ(Module().Matchmaker().SearchingCount(), 0u);
}

TEST_F(SoloSearchTest, BotsFillTheSeatsOnlyAfterTheFillDelay) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  ASSERT_EQ(Post(kStart, a.token).Envelope().Result, rest::ResultCode::Ok);
  time_.Advance(std::chrono::seconds(3));
  ASSERT_EQ(Post(kStart, b.token).Envelope().Result, rest::ResultCode::Ok);
  EXPECT_EQ(LastCount(a), 2);
  // The first player has now waited 3 + 1.9 = 4.9 seconds, just under the delay of 5.
  time_.Advance(std::chrono::milliseconds(1900));
  EXPECT_FALSE(Engine().IsInMatch(a.userId)) << "not before the oldest has waited the fill delay";
  // Now 5.1 seconds for the first player but only 2.1 for the second: the longest wait decides,
  // and the later searcher is seated along.
  time_.Advance(std::chrono::milliseconds(200));
  ASSERT_TRUE(Engine().IsInMatch(a.userId));
  ASSERT_TRUE(Engine().IsInMatch(b.userId));
  EXPECT_EQ(Engine().GameOf(a.userId)->Id, Engine().GameOf(b.userId)->Id) << "people first, then bots";
  EXPECT_EQ(Engine().GameOf(a.userId)->Players.size(), 4u);
}

TEST_F(SoloSearchTest, StoppingAndGivingUp) {
  const Player quitter = NewPlayer();
  const Player waiter = NewPlayer();
  ASSERT_EQ(Post(kStart, quitter.token).Envelope().Result, rest::ResultCode::Ok);
  ASSERT_EQ(Post(kStart, quitter.token).Envelope().Result, rest::ResultCode::Ok)
      << "searching twice is one search";
  ASSERT_EQ(Post(kStart, waiter.token).Envelope().Result, rest::ResultCode::Ok);
  // Three start calls but two searchers, so the repeated one added nothing.
  EXPECT_EQ(LastCount(waiter), 2);
  EXPECT_EQ(Post(kStop, quitter.token).Envelope().Data, true);
  // Data tells whether a search was ended, so the second stop answers false without being an
  // error.
  EXPECT_EQ(Post(kStop, quitter.token).Envelope().Data, false);
  EXPECT_EQ(LastCount(waiter), 1);
  EXPECT_EQ(Module().Matchmaker().SearchingCount(), 1u);
}

// With bots on, the fill at 5 seconds would end the search first, so the give-up time can be
// reached only with them off.
class SearchWithoutBotsTest : public SoloSearchTest {
 protected:
  void Configure(Settings& s) override {
    // The base settings come first, to keep the price and both time limits.
    SoloSearchTest::Configure(s);
    s.game.matchmaking.botsEnabled = false;
  }
};

TEST_F(SearchWithoutBotsTest, TheServerGivesUpAfterTheGiveUpTime) {
  const Player p = NewPlayer();
  ASSERT_EQ(Post(kStart, p.token).Envelope().Result, rest::ResultCode::Ok);
  time_.Advance(std::chrono::seconds(19));
  EXPECT_TRUE(events_.For(p.userId, HubChannel::Main, "RankedGameSearchStopped").empty());
  // 19 + 2 = 21 seconds, past the limit of 20. The player must be told exactly once.
  time_.Advance(std::chrono::seconds(2));
  EXPECT_EQ(events_.For(p.userId, HubChannel::Main, "RankedGameSearchStopped").size(), 1u);
  EXPECT_EQ(Module().Matchmaker().SearchingCount(), 0u);
  EXPECT_FALSE(Engine().IsInMatch(p.userId));
  // A search that finds no match costs nothing.
  EXPECT_EQ(AccountOf(p).coins, 1000);
}

}  // namespace
}  // namespace dana::server::testing
