// Watching a running match: joining as a viewer, what a viewer hears and may do, leaving,
// a player who has left coming back as a viewer, and the requests that are refused.
#include "GameFixture.h"

namespace dana::server::testing {
namespace {

using game::HubChannel;
using match::GameEventType;

class MatchViewersTest : public GameTest {
 protected:
  void Configure(Settings& s) override {
    s.game.match.cycles = 2;
    s.prices.rankedGameCoins = 100;
  }
  // Serves viewers as well as players, since GameOf also finds the match a user is watching.
  std::string GameIdOf(const Player& p) const {
    const auto game = Engine().GameOf(p.userId);
    return game ? game->Id : "";
  }
  // Goes through the HTTP endpoint, so the token and body checks are exercised too. Malformed
  // bodies are posted directly in the refusal test, because this helper can only build a
  // well-formed one.
  TestResponse Join(const Player& viewer, const std::string& gameId) const {
    return Post("/api/v1/Games/JoinAsViewer", viewer.token, wire::Json{{"GameId", gameId}}.dump());
  }
  // Gives the announced counts in the order they were sent. A list of 1, 0 means one viewer came
  // and went, and a missing or repeated announcement changes the list even when the final count is
  // right.
  std::vector<int32_t> ViewerCounts(const Player& p) const {
    std::vector<int32_t> counts;
    for (const auto& e : events_.For(p.userId, HubChannel::Game, "ViewerCountChanged")) {
      counts.push_back(e.arguments.at(0).get<int32_t>());
    }
    return counts;
  }
  // Two people seated in one match (with two bots), both connected.
  std::pair<Player, Player> StartMatchOfTwo() {
    const Player a = NewPlayer(1000);
    const Player b = NewPlayer(1000);
    for (const Player* p : {&a, &b}) {
      // EXPECT instead of ASSERT, because a fatal assertion can only be used in a function
      // returning void and this one returns the pair.
      EXPECT_EQ(Post("/api/v1/SoloRankedGames/StartSearching", p->token).Envelope().Result,
                rest::ResultCode::Ok);
    }
    EXPECT_TRUE(RunUntil([&] { return Engine().IsInMatch(a.userId) && Engine().IsInMatch(b.userId); }, 10));
    // The callers treat the two as opponents in one match, which would mean nothing if the search
    // had seated them apart.
    EXPECT_EQ(GameIdOf(a), GameIdOf(b));
    Engine().Connected(a.userId);
    Engine().Connected(b.userId);
    return {a, b};
  }
};

TEST_F(MatchViewersTest, AViewerWatchesCountsWhileConnectedAndLeavesFreeToPlay) {
  const Player player = StartSoloMatch();
  const Player viewer = NewPlayer();
  const std::string gameId = GameIdOf(player);

  const auto joined = Join(viewer, gameId).Envelope();
  ASSERT_EQ(joined.Result, rest::ResultCode::Ok) << joined.Message.value_or("");
  EXPECT_EQ(joined.Data, true);
  const auto watched = Get("/api/v1/Games/GetGame", viewer.token).Envelope();
  ASSERT_EQ(watched.Result, rest::ResultCode::Ok);
  const auto game = wire::ReadRecord<match::GameModel>(watched.Data).value;
  EXPECT_EQ(game.Id, gameId);
  for (const auto& p : game.Players) EXPECT_NE(p.Id, viewer.userId) << "a viewer has no seat";
  EXPECT_EQ(game.ViewerCount, 0) << "not watching until the game hub is connected";
  EXPECT_TRUE(Join(viewer, gameId).Envelope().Data == true) << "joining again changes nothing";

  Engine().Connected(viewer.userId);
  // A single entry, so neither the first join nor the repeated one announced anything; only
  // connecting did.
  EXPECT_EQ(ViewerCounts(player), std::vector<int32_t>{1});
  EXPECT_EQ(Engine().GameOf(player.userId)->ViewerCount, 1);
  ASSERT_FALSE(events_.For(viewer.userId, HubChannel::Game, "GameUpdated").empty())
      << "the state on connecting";
  // The state sent on connecting already counts the viewer who receives it.
  EXPECT_EQ(events_.LastGame(viewer.userId)->ViewerCount, 1);

  // The viewer hears the match, may react, but plays no part and cannot search meanwhile.
  ASSERT_TRUE(RunToPhase(player, GameEventType::ShowingCategories));
  // Read from the recorded events, not from the engine: this proves the phase was actually sent to
  // the viewer.
  EXPECT_EQ(events_.LastGame(viewer.userId)->LastEvent->Type, GameEventType::ShowingCategories);
  const auto offered =
      Engine().GameOf(viewer.userId)->LastEvent->ShowingCategoriesEvent->AvailableCategoryIds;
  // The id is one really on offer and the phase is the right one, so the refusal can only come
  // from the caller's role.
  EXPECT_EQ(Engine().MarkCategory(viewer.userId, offered.at(0)).fault, game::CallFault::NotAPlayer);
  EXPECT_TRUE(Engine().Like(viewer.userId).Ok());
  // Being tied to a match as a viewer blocks a search just as a seat does, until the viewer
  // leaves.
  EXPECT_EQ(Post("/api/v1/SoloRankedGames/StartSearching", viewer.token).Envelope().Result,
            rest::ResultCode::TheUserAlreadyIsInGame);

  // A dropped connection stops the count; the viewer is still taken back to the match.
  Engine().Disconnected(viewer.userId);
  EXPECT_EQ(ViewerCounts(player), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(Get("/api/v1/Games/GetGame", viewer.token).Envelope().Result, rest::ResultCode::Ok);
  // Counted again, which adds another 1 to the announcements; the leave below must then add the
  // final 0.
  Engine().Connected(viewer.userId);

  // Counted before the leave, so not even the leaving itself may send the viewer another game
  // event.
  const std::size_t heard = events_.For(viewer.userId, HubChannel::Game).size();
  ASSERT_EQ(Post("/api/v1/Games/Leave", viewer.token).Envelope().Data, true);
  EXPECT_EQ(ViewerCounts(player), (std::vector<int32_t>{1, 0, 1, 0}));
  EXPECT_EQ(Get("/api/v1/Games/GetGame", viewer.token).Envelope().Result, rest::ResultCode::NotFound);
  EXPECT_TRUE(Engine().IsInMatch(player.userId)) << "the match goes on";
  // Lets the match run on for a while, to give it the chance to send something to the viewer who
  // left.
  time_.Advance(std::chrono::seconds(5));
  EXPECT_EQ(events_.For(viewer.userId, HubChannel::Game).size(), heard) << "a viewer who left hears no more";
  EXPECT_EQ(Post("/api/v1/SoloRankedGames/StartSearching", viewer.token).Envelope().Result,
            rest::ResultCode::Ok);
  // The search just accepted has not charged anything either, as the fee is due only when a match
  // starts.
  EXPECT_EQ(AccountOf(viewer).coins, 1000) << "watching costs nothing";
}

TEST_F(MatchViewersTest, APlayerWhoLeftComesBackAsAViewerUntilTheEnd) {
  const auto [stays, leaves] = StartMatchOfTwo();
  const std::string gameId = GameIdOf(stays);
  ASSERT_TRUE(RunToPhase(stays, GameEventType::ShowingCategories));
  ASSERT_EQ(Post("/api/v1/Games/Leave", leaves.token).Envelope().Data, true);
  // Makes sure the tie to the match is really cut, so that the lookup after joining can succeed
  // only because of the join.
  ASSERT_EQ(Get("/api/v1/Games/GetGame", leaves.token).Envelope().Result, rest::ResultCode::NotFound);

  // A seat marked as left does not count as playing, so this is not refused the way a join by an
  // active player is.
  ASSERT_EQ(Join(leaves, gameId).Envelope().Result, rest::ResultCode::Ok);
  const auto back =
      wire::ReadRecord<match::GameModel>(Get("/api/v1/Games/GetGame", leaves.token).Envelope().Data);
  ASSERT_TRUE(back.ok);
  bool seatedAsLeft = false;
  // The comparison and the && are evaluated before the |=, so the flag becomes true if any seat
  // belongs to the leaver and is marked as left.
  for (const auto& p : back.value.Players) seatedAsLeft |= p.Id == leaves.userId && p.HasLeftTheGame;
  EXPECT_TRUE(seatedAsLeft) << "the seat stays a left one";
  Engine().Connected(leaves.userId);
  // The leaver now has two roles in the same match: counted here as a viewer, while the seat
  // checked below stays left and unconnected.
  EXPECT_EQ(Engine().GameOf(stays.userId)->ViewerCount, 1);
  const auto again = Engine().GameOf(stays.userId);
  for (const auto& p : again->Players) {
    if (p.Id == leaves.userId) {
      EXPECT_TRUE(p.HasLeftTheGame) << "watching does not put the leaver back in play";
      EXPECT_FALSE(p.IsConnected) << "a left seat is not shown as connected";
    }
  }

  // Here stays is a structured binding, which standard C++ lets a lambda capture only from C++20
  // on.
  ASSERT_TRUE(RunUntil([&] { return !Engine().IsInMatch(stays.userId); }));
  // Only the join as a viewer brings this result; a leaver who does not come back gets no further
  // game events.
  ASSERT_TRUE(events_.Result(leaves.userId).has_value()) << "the viewer sees the results";
  EXPECT_EQ(events_.Result(leaves.userId)->Teams.back().Players.at(0).Id, leaves.userId)
      << "still placed last";
  EXPECT_FALSE(Engine().IsInMatch(leaves.userId)) << "the end lets the viewer go";
  // 1000 less the fee of 100: coming back to watch does not return it.
  EXPECT_EQ(AccountOf(leaves).coins, 900);
}

TEST_F(MatchViewersTest, AViewerOfOneMatchWhoJoinsAnotherStopsWatchingTheFirst) {
  const Player first = StartSoloMatch();
  const Player second = StartSoloMatch();
  // Guards the setup: had both players landed in the same match, the move between matches below
  // would test nothing.
  ASSERT_NE(GameIdOf(first), GameIdOf(second));
  const Player viewer = NewPlayer();
  ASSERT_EQ(Join(viewer, GameIdOf(first)).Envelope().Result, rest::ResultCode::Ok);
  Engine().Connected(viewer.userId);
  // No Disconnected, Leave or second Connected call is made, so the join alone has to take the
  // viewer out of the first match.
  ASSERT_EQ(Join(viewer, GameIdOf(second)).Envelope().Result, rest::ResultCode::Ok);
  EXPECT_EQ(GameIdOf(viewer), GameIdOf(second));
  EXPECT_EQ(Engine().GameOf(first.userId)->ViewerCount, 0);
  // The players of the first match are told about the departure, not just the stored count
  // corrected.
  EXPECT_EQ(ViewerCounts(first), (std::vector<int32_t>{1, 0}));
}

TEST_F(MatchViewersTest, JoinRequestsThatCannotBeMetAreRefused) {
  const Player player = StartSoloMatch();
  const Player other = StartSoloMatch();
  const Player viewer = NewPlayer();
  const std::string gameId = GameIdOf(player);
  struct Case {
    const char* name;
    // Points at the players declared above, which outlive the table.
    const Player* who;
    std::string body;
    int status;
    rest::ResultCode result;
  };
  // The cases fall into two groups. A well-formed request refused because of the state of the
  // match or the user gets status 200 with a specific result code, while a body that cannot be
  // accepted gets status 400 with GeneralError.
  const std::vector<Case> cases = {
      {"a match that is not running", &viewer, wire::Json{{"GameId", "no-such-game"}}.dump(), 200,
       rest::ResultCode::NotFound},
      {"a player of the match", &player, wire::Json{{"GameId", gameId}}.dump(), 200,
       rest::ResultCode::TheUserAlreadyIsInGame},
      {"a player of another match", &other, wire::Json{{"GameId", gameId}}.dump(), 200,
       rest::ResultCode::TheUserAlreadyIsInGame},
      {"no game id", &viewer, "{}", 400, rest::ResultCode::GeneralError},
      {"a game id of the wrong type", &viewer, R"({"GameId": 7})", 400, rest::ResultCode::GeneralError},
      {"an overlong game id", &viewer, wire::Json{{"GameId", std::string(200, 'a')}}.dump(), 400,
       rest::ResultCode::GeneralError},
      {"no JSON", &viewer, "GameId=1", 400, rest::ResultCode::GeneralError},
  };
  for (const Case& c : cases) {
    // Sends the body as written in the table, since some of them are deliberately not valid
    // requests.
    const auto response = Post("/api/v1/Games/JoinAsViewer", c.who->token, c.body);
    EXPECT_EQ(response.status, c.status) << c.name;
    EXPECT_EQ(response.Envelope().Result, c.result) << c.name;
  }
  // Kept out of the table because each case there sends a player's token; without one the request
  // is turned away with 401.
  EXPECT_EQ(Post("/api/v1/Games/JoinAsViewer", "", wire::Json{{"GameId", gameId}}.dump()).status, 401);
  // The refusals must leave no trace: nobody is counted as watching, the other player keeps their
  // own match, and the viewer is tied to none.
  EXPECT_EQ(Engine().GameOf(player.userId)->ViewerCount, 0);
  EXPECT_NE(GameIdOf(other), gameId) << "a refused player stays in their own match";
  EXPECT_FALSE(Engine().IsInMatch(viewer.userId));
}

}  // namespace
}  // namespace dana::server::testing
