// The list of live games: what GetLiveGames answers, and the changes sent to the users
// watching the list (a match starting, a player leaving, the viewer count, the end).
#include "GameFixture.h"
#include "matchmaking/LiveGamesModel.h"

namespace dana::server::testing {
namespace {

using game::HubChannel;
using dana::matchmaking::LiveGame;
using dana::matchmaking::LiveGamesModel;

class LiveGamesTest : public GameTest {
 protected:
  // One cycle keeps the matches short, as these tests run them to their end.
  void Configure(Settings& s) override { s.game.match.cycles = 1; }

  // Goes through the public endpoint, so the list is checked as a client gets it, after a round
  // trip through the wire format.
  std::vector<LiveGame> Listed(const Player& asker) const {
    const auto envelope = Get("/api/v1/Games/GetLiveGames", asker.token).Envelope();
    EXPECT_EQ(envelope.Result, rest::ResultCode::Ok);
    return wire::ReadRecord<LiveGamesModel>(envelope.Data).value.LiveGames;
  }
  // What a watcher heard of the list, in order: "+id/players/viewers" or "-id".
  std::vector<std::string> Heard(const Player& watcher) const {
    std::vector<std::string> heard;
    // Takes the whole recorded history, not just what is new since the last call, so the expected
    // lists in the tests grow from the start. Events of the main hub that do not concern the list
    // are skipped.
    for (const auto& e : events_.For(watcher.userId, HubChannel::Main)) {
      if (e.target == "LiveGameRemoved") heard.push_back("-" + e.arguments.at(0).get<std::string>());
      if (e.target != "LiveGameAddedOrUpdated") continue;
      const auto live = wire::ReadRecord<LiveGame>(e.arguments.at(0)).value;
      heard.push_back("+" + live.GameId + "/" + std::to_string(live.Players.size()) + "/" +
                      std::to_string(live.ViewerCount));
    }
    return heard;
  }
  // The player must be in a running match, as the result is dereferenced unchecked.
  std::string GameIdOf(const Player& p) const { return Engine().GameOf(p.userId)->Id; }
};

TEST_F(LiveGamesTest, TheListHoldsTheRunningMatchesOldestFirstWithTheirPlayersBySeat) {
  const Player asker = NewPlayer();
  EXPECT_TRUE(Listed(asker).empty());
  EXPECT_EQ(Get("/api/v1/Games/GetLiveGames", "").status, 401u);

  const Player first = StartSoloMatch();
  // The clock moves only when the test moves it. Without this gap both matches could carry the
  // same start time, and the strict comparison of the dates below would fail.
  time_.Advance(std::chrono::seconds(2));
  const Player second = StartSoloMatch();
  const auto games = Listed(asker);
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].GameId, GameIdOf(first));
  EXPECT_EQ(games[1].GameId, GameIdOf(second));
  EXPECT_LT(games[0].StartDate.ToUtc(), games[1].StartDate.ToUtc());
  ASSERT_EQ(games[0].Players.size(), 4u) << "the player and three bots";
  for (std::size_t i = 0; i < games[0].Players.size(); ++i) {
    // Seats count from 1, so the player at index 0 must hold seat 1.
    EXPECT_EQ(games[0].Players[i].Seat, static_cast<int32_t>(i + 1));
    EXPECT_FALSE(games[0].Players[i].DisplayName.empty());
    EXPECT_FALSE(games[0].Players[i].Avatar.empty());
  }
  EXPECT_EQ(games[0].ViewerCount, 0);

  ASSERT_TRUE(
      RunUntil([&] { return !Engine().IsInMatch(first.userId) && !Engine().IsInMatch(second.userId); }));
  EXPECT_TRUE(Listed(asker).empty()) << "ended matches leave the list";
}

TEST_F(LiveGamesTest, AWatcherHearsEveryChangeOfTheListUntilTheyStopWatching) {
  const Player watcher = NewPlayer();
  const Player bystander = NewPlayer();
  Engine().SetWatchingLiveGames(watcher.userId, true);

  const Player player = StartSoloMatch();
  const std::string id = GameIdOf(player);
  EXPECT_EQ(Heard(watcher), std::vector<std::string>{"+" + id + "/4/0"}) << "a match that starts";

  const Player viewer = NewPlayer();
  ASSERT_EQ(
      Post("/api/v1/Games/JoinAsViewer", viewer.token, wire::Json{{"GameId", id}}.dump()).Envelope().Result,
      rest::ResultCode::Ok);
  Engine().Connected(viewer.userId);
  time_.Advance(std::chrono::seconds(3));  // phases pass: they change nothing the list shows
  EXPECT_EQ(Heard(watcher), (std::vector<std::string>{"+" + id + "/4/0", "+" + id + "/4/1"}));

  // Watching stops before the viewer leaves and the match ends. Both would change the list, so a
  // count that stays at 2 shows that the watcher is no longer told.
  Engine().SetWatchingLiveGames(watcher.userId, false);
  Engine().Disconnected(viewer.userId);
  ASSERT_TRUE(RunUntil([&] { return !Engine().IsInMatch(player.userId); }));
  EXPECT_EQ(Heard(watcher).size(), 2u) << "nothing after the list closed";
  EXPECT_TRUE(events_.For(bystander.userId, HubChannel::Main).empty()) << "nobody else hears the list";
}

TEST_F(LiveGamesTest, APlayerWhoLeavesLeavesTheRowAndTheEndRemovesIt) {
  const Player a = NewPlayer(1000);
  const Player b = NewPlayer(1000);
  for (const Player* p : {&a, &b}) {
    ASSERT_EQ(Post("/api/v1/SoloRankedGames/StartSearching", p->token).Envelope().Result,
              rest::ResultCode::Ok);
  }
  // Both people search at the same time and end up in one match together with two bots. The id
  // taken from a is later used for b's leaving as well, which the row of three players confirms.
  ASSERT_TRUE(RunUntil([&] { return Engine().IsInMatch(a.userId) && Engine().IsInMatch(b.userId); }, 10));
  const std::string id = GameIdOf(a);
  const Player watcher = NewPlayer();
  // Watching starts after the match did, so the opening entry with four players is absent from
  // what is heard.
  Engine().SetWatchingLiveGames(watcher.userId, true);

  ASSERT_EQ(Post("/api/v1/Games/Leave", b.token).Envelope().Data, true);
  const auto row = Listed(watcher).at(0);
  ASSERT_EQ(row.Players.size(), 3u);
  for (const auto& p : row.Players) EXPECT_NE(p.Id, b.userId) << "a player who left is no longer shown";
  // Only bots would remain after this, and a match without people ends at once instead of being
  // played out.
  ASSERT_EQ(Post("/api/v1/Games/Leave", a.token).Envelope().Data, true);  // the last person: the end
  EXPECT_EQ(Heard(watcher), (std::vector<std::string>{"+" + id + "/3/0", "-" + id}));
}

}  // namespace
}  // namespace dana::server::testing
