// A whole match as a client plays it: REST for the search and re-entry, the main hub for the
// start, the game hub for the board and the calls. One person, three bots, real WebSockets
// on loopback, and the match clock moved by the test.
#include <limits>
#include <thread>

#include "GameFixture.h"
#include "HubTestClient.h"
#include "match/GameHistoriesResponse.h"

namespace dana::server::testing {
namespace {

using Json = nlohmann::ordered_json;
using match::GameEventType;

// Plays against GameTest's match engine with hubs switched on, over real sockets. Events and
// completions share one stream per connection, so Call and NextEvent both keep the invocations
// they read in the caller's `seen` list; use one list per connection. Two clocks are at work:
// waits for the network use steady_clock, while the match moves on time_.
class HubMatchTest : public GameTest {
 protected:
  bool UseHubs() const override { return true; }
  // The whole-match test repeats this 40 as a literal in its coin sums, so change them together.
  void Configure(Settings& s) override { s.prices.extraTimeCoins = 40; }

  std::unique_ptr<HubTestClient> Connect(const std::string& hub, const std::string& token) {
    auto client = std::make_unique<HubTestClient>(server_->Port());
    const Headers headers = {{"Authorization", "Bearer " + token}, {"UniqueId", "device-1"}};
    const auto negotiated =
        TestClient(server_->Port()).Post("/signalr/" + hub + "/negotiate?negotiateVersion=1", "", headers);
    EXPECT_EQ(negotiated.status, 200u) << negotiated.body;
    const std::string id = negotiated.Json().value("connectionToken", "");
    EXPECT_EQ(client->Open("/signalr/" + hub + "?id=" + id, headers), 101u) << client->RefusalBody();
    EXPECT_EQ(client->Handshake(), Json::object());
    return client;
  }

  // The first invocation of `target` the client received after the first `from` ones of
  // `seen`, waiting for it when it has not come yet (what comes is kept in `seen`).
  // With `by`, only an event whose first argument is that user counts.
  std::optional<Json> NextEvent(HubTestClient& client, const std::string& target, std::vector<Json>& seen,
                                std::size_t from = std::numeric_limits<std::size_t>::max(),
                                std::optional<int64_t> by = std::nullopt) {
    auto fits = [&](const Json& record) {
      // Give `by` only for targets whose first argument is a user id, as the argument is read
      // without checking that it exists.
      return record.value("target", "") == target && (!by || record["arguments"][0] == *by);
    };
    // With the default `from` this loop is skipped and only records read from now on count. With a
    // size taken before a Call, say 7, the events that Call stored at 7 and 8 are searched first.
    for (std::size_t i = from; i < seen.size(); ++i) {
      if (fits(seen[i])) return seen[i];
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      auto record = client.Next(std::chrono::milliseconds(50));
      // Records that are not invocations are dropped here, completions included, so an invocation
      // whose completion matters must go through Call and not be left open across this wait.
      if (!record || record->value("type", 0) != 1) continue;
      seen.push_back(*record);
      if (fits(*record)) return record;
    }
    return std::nullopt;
  }

  // Invokes and returns the completion.
  Json Call(HubTestClient& client, const std::string& target, const Json& arguments,
            std::vector<Json>& seen) {
    // The counter is shared by all connections of a test, so ids run c1, c2, c3 and never repeat
    // within it.
    const std::string id = "c" + std::to_string(++calls_);
    client.Invoke(target, arguments, id);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
      auto record = client.Next(std::chrono::milliseconds(50));
      if (!record) continue;
      // An event can overtake the completion; keeping it lets a later NextEvent find it.
      if (record->value("type", 0) == 1) seen.push_back(*record);
      if (record->value("type", 0) == 3 && record->value("invocationId", "") == id) return *record;
    }
    ADD_FAILURE() << "no completion for " << target;
    // An empty object has no "error" and would look like success to the caller; the failure added
    // above is what fails the test.
    return Json::object();
  }

  // Reads the match as a client would after re-entry; nullopt means the server answered with
  // anything but Ok, as it does once the match is over.
  std::optional<match::GameModel> RestGame(const Player& p) {
    const auto envelope = Get("/api/v1/Games/GetGame", p.token).Envelope();
    if (envelope.Result != rest::ResultCode::Ok) return std::nullopt;
    return wire::ReadRecord<match::GameModel>(envelope.Data).value;
  }

  // Up to 500 tries 10 ms apart, about five seconds of real time, plus one last try after the
  // final sleep.
  static bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 500; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
  }

  int calls_ = 0;
};

TEST_F(HubMatchTest, APlayerPlaysAWholeMatchThroughTheHubs) {
  const Player me = NewPlayer(1000);
  // Connected before the search begins, so the count and start events have an open connection to
  // arrive on.
  auto main = Connect("main", me.token);
  std::vector<Json> mainSeen, gameSeen;

  ASSERT_EQ(Post("/api/v1/SoloRankedGames/StartSearching", me.token).Envelope().Result, rest::ResultCode::Ok);
  const auto count = NextEvent(*main, "RankedGameSearchingPlayerCountUpdated", mainSeen);
  ASSERT_TRUE(count);
  EXPECT_EQ((*count)["arguments"], Json::array({1}));
  // Steps just past the bot-fill time, so the lone searcher gets a match filled up with bots.
  time_.Advance(std::chrono::duration<double>(settings_.game.matchmaking.botFillSeconds + 0.1));
  const auto started = NextEvent(*main, "GameStarted", mainSeen);
  ASSERT_TRUE(started);
  ASSERT_EQ((*started)["arguments"].size(), 2u);
  EXPECT_EQ((*started)["arguments"][0], 0);
  ASSERT_EQ((*started)["arguments"][1].size(), 4u);
  EXPECT_TRUE((*started)["arguments"][1][0].contains("displayName")) << "hub payloads are camelCase";

  auto game = Connect("game", me.token);
  // The order of these two waits matters: a "GameUpdated" read while waiting for "Connected" goes
  // into gameSeen and would not satisfy the second wait.
  const auto connected = NextEvent(*game, "Connected", gameSeen);
  ASSERT_TRUE(connected);
  EXPECT_EQ((*connected)["arguments"], Json::array({me.userId}));
  ASSERT_TRUE(NextEvent(*game, "GameUpdated", gameSeen));
  const int32_t myTeam = TeamOf(me);

  // A call the hub cannot read, and one the match refuses, both complete with an error.
  const Json badArgument = Call(*game, "MarkAsAnswer", Json::array({"A"}), gameSeen);
  EXPECT_TRUE(badArgument.contains("error"));
  // This argument is well formed, so the error comes from the match and must carry a text.
  const Json offTurn = Call(*game, "MarkAsAnswer", Json::array({0}), gameSeen);
  ASSERT_TRUE(offTurn.contains("error"));
  EXPECT_FALSE(offTurn["error"].get<std::string>().empty());

  bool marked = false, answered = false, boughtTime = false;
  int markedTurns = 0, answeredTurns = 0;
  int32_t lastTeam = -1;
  // The guard bounds the loop to 20000 steps of 0.05 s, 1000 s of match time; a stuck match then
  // fails the assertion after the loop instead of hanging.
  for (int guard = 0; guard < 20000 && Engine().IsInMatch(me.userId); ++guard) {
    const auto now = RestGame(me);
    if (!now) break;
    const auto& e = *now->LastEvent;
    const int32_t team = TeamOnTurn(me);
    // The flags allow one mark and one answer per turn. They reset when the team on turn changes,
    // which relies on other teams playing between two turns of the same team.
    if (team != lastTeam) {
      marked = answered = false;
      lastTeam = team;
    }
    if (e.Type == GameEventType::ShowingCategories && team == myTeam && !marked) {
      const int32_t category = e.ShowingCategoriesEvent->AvailableCategoryIds.front();
      // Taken before the Call, because the echo may arrive ahead of the completion and already be
      // in gameSeen when NextEvent starts.
      const std::size_t from = gameSeen.size();
      const Json done = Call(*game, "MarkCategory", Json::array({category}), gameSeen);
      EXPECT_FALSE(done.contains("error")) << done.dump();
      const auto echo = NextEvent(*game, "CategoryMarked", gameSeen, from, me.userId);
      ASSERT_TRUE(echo);
      EXPECT_EQ((*echo)["arguments"], Json::array({me.userId, category}));
      marked = true;
      ++markedTurns;
    }
    if (e.Type == GameEventType::ShowingQuestion && team == myTeam && !answered) {
      // Bought once in the whole match, so the coin sums below subtract the price a single time.
      if (!boughtTime) {
        const std::size_t from = gameSeen.size();
        const Json done = Call(*game, "AddExtraTime", Json::array(), gameSeen);
        EXPECT_FALSE(done.contains("error")) << done.dump();
        const auto extra = NextEvent(*game, "ExtraTimeAdded", gameSeen, from);
        ASSERT_TRUE(extra);
        // `e` was read before the purchase and the test does not advance the clock until the end
        // of the pass, so the old remaining time plus the extra is the expected value.
        EXPECT_NEAR((*extra)["arguments"][0].get<double>(),
                    e.RemainingSeconds + settings_.game.match.extraTimeSeconds, 0.01);
        EXPECT_EQ(AccountOf(me).coins, 1000 - settings_.prices.rankedGameCoins - 40);
        boughtTime = true;
      }
      // The right choice comes from the server's own question bank, looked up by the id the client
      // was shown.
      const BankQuestion* q = Module().Bank().FindQuestion(e.ShowingQuestionEvent->GameQuestion.Id);
      ASSERT_NE(q, nullptr);
      const std::size_t from = gameSeen.size();
      const Json done = Call(*game, "MarkAsAnswer", Json::array({q->correctChoiceIndex}), gameSeen);
      EXPECT_FALSE(done.contains("error")) << done.dump();
      ASSERT_TRUE(NextEvent(*game, "ChoiceMarkedAsAnswer", gameSeen, from, me.userId));
      answered = true;
      ++answeredTurns;
    }
    // The clock moves only after this pass's calls and echoes are done. Small steps let the loop
    // read the state again before a phase has run out.
    time_.Advance(std::chrono::duration<double>(0.05));
  }
  ASSERT_FALSE(Engine().IsInMatch(me.userId));
  // This wait also pulls the updates still queued on the socket into gameSeen, which the phase
  // check below depends on.
  const auto resulted = NextEvent(*game, "GameResulted", gameSeen);
  ASSERT_TRUE(resulted);
  const auto result = wire::ReadRecord<match::GameResultModel>((*resulted)["arguments"][0]).value;
  ASSERT_EQ(result.Teams.size(), 4u);
  EXPECT_EQ(markedTurns, settings_.game.match.cycles);
  EXPECT_EQ(answeredTurns, settings_.game.match.cycles);

  // Every update arrived, in order, and with them every phase of the one cycle.
  std::vector<GameEventType> phases;
  for (const Json& record : gameSeen) {
    if (record.value("target", "") != "GameUpdated") continue;
    const auto model = wire::ReadRecord<match::GameModel>(record["arguments"][0]).value;
    const auto type = model.LastEvent->Type;
    // Repeated updates of one phase collapse into one entry: A A B B gives A B. Swapped updates, A
    // B A B, would give four entries and upset the count.
    if (phases.empty() || phases.back() != type) phases.push_back(type);
  }
  ASSERT_FALSE(phases.empty());
  EXPECT_EQ(phases.front(), GameEventType::ShowingTurnDirection);
  EXPECT_EQ(phases.back(), GameEventType::ShowingAnswerResult);
  // One opening phase, then five phases for each of four teams: 1 + 4 * 5 = 21. This holds for a
  // single cycle only.
  EXPECT_EQ(phases.size(), 1u + 4u * 5u);

  // The result is the account's and the history's.
  int32_t prize = -1;
  // Starting from -1 tells a player missing from the result apart from one who won 0 coins.
  for (const auto& t : result.Teams) {
    for (const auto& p : t.Players) {
      if (p.Id == me.userId) prize = p.CoinPrize;
    }
  }
  ASSERT_GE(prize, 0);
  EXPECT_EQ(AccountOf(me).coins, 1000 - settings_.prices.rankedGameCoins - 40 + prize);
  const auto histories = Get("/api/v1/Games/GetGameHistories", me.token).Envelope();
  EXPECT_EQ(wire::ReadRecord<match::GameHistoriesResponse>(histories.Data).value.GameHistories.size(), 1u);
  EXPECT_FALSE(RestGame(me));
}

TEST_F(HubMatchTest, ClosingTheLastConnectionsLeavesTheSearchAndMarksThePlayerAway) {
  const Player searcher = NewPlayer();
  {
    // The client lives only in this block; leaving it closes the connection.
    auto main = Connect("main", searcher.token);
    ASSERT_EQ(Post("/api/v1/SoloRankedGames/StartSearching", searcher.token).Envelope().Result,
              rest::ResultCode::Ok);
    EXPECT_EQ(Module().Matchmaker().SearchingCount(), 1u);
  }
  // The hub tells of the closed connection on its own threads.
  EXPECT_TRUE(WaitFor([&] { return Module().Matchmaker().SearchingCount() == 0; }));
  // The count would also drop to 0 if the search had ended in a match, so that is ruled out here.
  EXPECT_FALSE(Engine().IsInMatch(searcher.userId));

  const Player player = StartSoloMatch();
  {
    auto game = Connect("game", player.token);
    std::vector<Json> seen;
    // Waits until the game hub has served this connection, so that the close which follows is one
    // the match should notice.
    ASSERT_TRUE(NextEvent(*game, "GameUpdated", seen));
  }
  // Answers true when the player is not in the list, so a missing player times out instead of
  // passing as away. The state is dereferenced directly, so the match must still be running; this
  // test never advances the clock itself.
  auto isConnected = [&] {
    const auto state = Engine().GameOf(player.userId);
    for (const auto& p : state->Players) {
      if (p.Id == player.userId) return p.IsConnected;
    }
    return true;
  };
  EXPECT_TRUE(WaitFor([&] { return !isConnected(); }));
}

// The live-games list through the main hub: "WatchingLiveGames" turns its changes on and off,
// and closing the connection turns them off.
TEST_F(HubMatchTest, TheLiveGamesListIsHeardWhileWatchingThroughTheMainHub) {
  const Player watcher = NewPlayer();
  auto main = Connect("main", watcher.token);
  std::vector<Json> seen;
  // Call returns only after the completion, so watching is on before the match below starts.
  EXPECT_EQ(Call(*main, "WatchingLiveGames", Json::array({true}), seen).value("error", ""), "");
  const Player player = StartSoloMatch();
  const auto added = NextEvent(*main, "LiveGameAddedOrUpdated", seen);
  ASSERT_TRUE(added);
  EXPECT_EQ((*added)["arguments"][0]["gameId"], Engine().GameOf(player.userId)->Id);
  EXPECT_EQ((*added)["arguments"][0]["players"].size(), 4u);

  EXPECT_EQ(Call(*main, "WatchingLiveGames", Json::array({false}), seen).value("error", ""), "");
  EXPECT_FALSE(Engine().IsWatchingLiveGames(watcher.userId));
  StartSoloMatch();
  // Absence cannot be waited for, so this listens for 300 ms of real time after a second match has
  // started. Events of the first match that came before the completion are already in `seen` and
  // do not count.
  for (auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
       std::chrono::steady_clock::now() < until;) {
    if (auto record = main->Next(std::chrono::milliseconds(20))) {
      EXPECT_NE(record->value("target", ""), "LiveGameAddedOrUpdated") << "not watching any more";
    }
  }

  // Switched on again, and checked, so that closing the connection has something to turn off.
  EXPECT_EQ(Call(*main, "WatchingLiveGames", Json::array({true}), seen).value("error", ""), "");
  EXPECT_TRUE(Engine().IsWatchingLiveGames(watcher.userId));
  main.reset();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The close is handled asynchronously, so the state is polled for up to five seconds before the
  // final check.
  while (Engine().IsWatchingLiveGames(watcher.userId) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(Engine().IsWatchingLiveGames(watcher.userId)) << "a closed connection stops watching";
}

}  // namespace
}  // namespace dana::server::testing
