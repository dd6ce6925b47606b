// What the rest of the server does with the hubs: pushes to users, groups and connections,
// presence and its callbacks, closing with an error, slow clients, and the development push.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "HubFixture.h"
#include "match/GameModel.h"
#include "signalr/DevPushEndpoint.h"

namespace dana::server::testing {
namespace {

using Json = nlohmann::ordered_json;

class HubSendTest : public HubTest {};

// The hub is asked by user id, so the return value counts connections, not users. The same user's
// game hub connection is not counted, because MainHub() and GameHub() keep separate connections.
TEST_F(HubSendTest, APushToAUserReachesEveryConnectionOfThatUserOnly) {
  const Account me = NewAccount();
  const Account other = NewAccount();
  auto phone = Connect("main", me.token, "phone");
  auto tablet = Connect("main", me.token, "tablet");
  auto theirs = Connect("main", other.token);
  auto myGame = Connect("game", me.token);

  const Json created = "2024-05-01T10:00:00+03:30";
  // Phone and tablet make 2. The arguments go out as a JSON array in the order given here, which
  // is why one expected record serves both devices.
  EXPECT_EQ(MainHub().SendToUser(me.userId, "MessageReceived", {other.userId, 41, "سلام", created}), 2u);
  const Json expected = {
      {"type", 1}, {"target", "MessageReceived"}, {"arguments", {other.userId, 41, "سلام", created}}};
  EXPECT_EQ(phone->Next(), expected);
  EXPECT_EQ(tablet->Next(), expected);
  // Nothing for the other user, nor on the other hub.
  EXPECT_FALSE(theirs->Next(std::chrono::milliseconds(100)));
  // Silence can only be shown by waiting, so a passing check takes the full 100 ms. A longer wait
  // would slow the suite, and a much shorter one could miss a late record.
  EXPECT_FALSE(myGame->Next(std::chrono::milliseconds(100)));

  // The user's id is listed twice on purpose. Delivery still counts 3, two connections of this
  // user and one of the other, so a duplicate id must not send the event twice.
  EXPECT_EQ(MainHub().SendToUsers({me.userId, other.userId, me.userId}, "NewInboxMessageNotified", {}), 3u);
  for (auto* c : {phone.get(), tablet.get(), theirs.get()}) {
    EXPECT_EQ(c->Next(),
              Json({{"type", 1}, {"target", "NewInboxMessageNotified"}, {"arguments", Json::array()}}));
  }
  // A user without a connection is not an error: the push reaches nobody and reports 0.
  EXPECT_EQ(MainHub().SendToUser(424242, "Disconnect", {}), 0u);
}

TEST_F(HubSendTest, ARecordGoesOutCamelCaseAsItIsWritten) {
  const Account me = NewAccount();
  auto game = Connect("game", me.token);
  match::GameModel model;
  model.Id = "g-1";
  model.Players.resize(1);
  model.Players[0].DisplayName = "مریم";
  model.ViewerCount = 3;
  // The camelCase option has to reach nested records too: Players[0].DisplayName is read back
  // below as players[0].displayName, and the Persian name must survive the trip unchanged.
  GameHub().SendToUser(me.userId, "GameUpdated", {wire::ToJson(model, {.camelCase = true})});
  const auto message = game->Next();
  // The record is checked before it is dereferenced, and it stays in a local because the reference
  // taken next points into it.
  ASSERT_TRUE(message);
  const Json& sent = (*message)["arguments"][0];
  EXPECT_EQ(sent["id"], "g-1");
  EXPECT_EQ(sent["players"][0]["displayName"], "مریم");
  EXPECT_EQ(sent["viewerCount"], 3);
}

TEST_F(HubSendTest, APushToAConnectionOrToAllReachesExactlyThose) {
  const Account me = NewAccount();
  const Account other = NewAccount();
  auto a = Connect("main", me.token);
  auto b = Connect("main", me.token);
  auto c = Connect("main", other.token);
  // Both a and b belong to one user, so a user id could not tell them apart. The server's own
  // connection id is needed to address b alone.
  const std::string idOfB = WhoAmI(*b)["connectionId"];
  EXPECT_EQ(MainHub().SendToConnection(idOfB, "ChatDeleted", {7}), 1u);
  EXPECT_EQ((*b->Next())["arguments"], Json({7}));
  EXPECT_FALSE(a->Next(std::chrono::milliseconds(100)));
  // An unknown connection id is treated like an absent user, with a count of 0 and no failure.
  EXPECT_EQ(MainHub().SendToConnection("gone", "ChatDeleted", {7}), 0u);
  // The count spans users: two connections of the first and one of the second give 3. Reading 12
  // next on b also shows that the earlier push to it came just once.
  EXPECT_EQ(MainHub().SendToAll("RankedGameSearchingPlayerCountUpdated", {12}), 3u);
  for (auto* client : {a.get(), b.get(), c.get()}) EXPECT_EQ((*client->Next())["arguments"], Json({12}));
}

TEST_F(HubSendTest, GroupsReachTheirConnectionsAndUsersAndUsersStayAcrossReconnects) {
  const Account player = NewAccount();
  const Account viewer = NewAccount();
  const Account outsider = NewAccount();
  auto playerGame = Connect("game", player.token);
  auto viewerGame = Connect("game", viewer.token);
  auto outsiderGame = Connect("game", outsider.token);
  const std::string viewerConnection = WhoAmI(*viewerGame)["connectionId"];

  // Membership comes in two kinds here. The player is added by user id, the viewer by connection
  // id, and the rest of the test turns on how differently the two behave when a connection ends.
  GameHub().AddUserToGroup(player.userId, "match:1");
  GameHub().AddConnectionToGroup(viewerConnection, "match:1");
  EXPECT_TRUE(GameHub().IsUserInGroup(player.userId, "match:1"));
  // The viewer was added through a connection, yet the question by user id is answered with true,
  // so the lookup has to cover both kinds of membership.
  EXPECT_TRUE(GameHub().IsUserInGroup(viewer.userId, "match:1"));
  EXPECT_FALSE(GameHub().IsUserInGroup(outsider.userId, "match:1"));

  EXPECT_EQ(GameHub().SendToGroup("match:1", "Liked", {player.userId}), 2u);
  EXPECT_EQ((*playerGame->Next())["target"], "Liked");
  EXPECT_EQ((*viewerGame->Next())["target"], "Liked");
  EXPECT_FALSE(outsiderGame->Next(std::chrono::milliseconds(100)));
  // Except the sender's own connection.
  EXPECT_EQ(GameHub().SendToGroup("match:1", "Disliked", {viewer.userId}, viewerConnection), 1u);
  EXPECT_EQ((*playerGame->Next())["target"], "Disliked");

  // The player comes back on a new connection and is still in the match; the viewer's
  // connection left the group when it ended.
  playerGame.reset();
  viewerGame.reset();
  // The server learns of a closed socket some time after reset() returns. Without this wait the
  // viewer's old connection could still be in the group and be counted by the push below.
  ASSERT_TRUE(Eventually([&] { return !GameHub().IsUserConnected(viewer.userId); }));
  auto playerAgain = Connect("game", player.token);
  auto viewerAgain = Connect("game", viewer.token);
  // The single receiver is the player's new connection, found through the user's membership. The
  // viewer is connected again but has not been added again, so it gets nothing.
  EXPECT_EQ(GameHub().SendToGroup("match:1", "ViewerCountChanged", {0}), 1u);
  EXPECT_EQ((*playerAgain->Next())["target"], "ViewerCountChanged");
  EXPECT_FALSE(viewerAgain->Next(std::chrono::milliseconds(100)));

  // Once the player is out, the group has no receivers left and a push reports 0. RemoveGroup has
  // the same effect in one call, even for a member added by user id.
  GameHub().RemoveUserFromGroup(player.userId, "match:1");
  EXPECT_EQ(GameHub().SendToGroup("match:1", "GameRemoved", {"x"}), 0u);
  GameHub().AddUserToGroup(player.userId, "match:2");
  GameHub().RemoveGroup("match:2");
  EXPECT_EQ(GameHub().SendToGroup("match:2", "GameRemoved", {"x"}), 0u);
}

// NewAccount() makes one visit of its own, and the two connections below share a second one. That
// gives three connects and three disconnects, hence the six events awaited later.
TEST_F(HubSendTest, ConnectionCallbacksTellTheFirstAndTheLastConnectionOfAUser) {
  struct Event {
    bool connected;
    int64_t user;
    bool edge;
  };
  // The hub's callbacks append to the list while the test thread polls its size, so both sides
  // take this lock.
  std::mutex mutex;
  std::vector<Event> events;
  MainHub().OnConnected([&](const signalr::CallContext& c, bool first) {
    std::lock_guard lock(mutex);
    events.push_back({true, c.userId, first});
  });
  MainHub().OnDisconnected([&](const signalr::CallContext& c, bool last) {
    std::lock_guard lock(mutex);
    events.push_back({false, c.userId, last});
  });
  const Account me = NewAccount();  // connects and disconnects once
  // The visit made by NewAccount() must be over first. If it still lingered, the next connection
  // would not be the user's first and the flags counted at the end would shift.
  ASSERT_TRUE(Eventually([&] {
    std::lock_guard lock(mutex);
    return events.size() == 2;
  }));
  auto first = Connect("main", me.token);
  auto second = Connect("main", me.token);
  EXPECT_TRUE(MainHub().IsUserConnected(me.userId));
  // A user with two connections is listed once.
  EXPECT_EQ(MainHub().ConnectedUsers(), std::vector<int64_t>{me.userId});
  first.reset();
  // The first closing is awaited before the second starts, so there is a moment with exactly one
  // connection in which the user must still count as connected.
  ASSERT_TRUE(Eventually([&] { return MainHub().ConnectionsOf(me.userId).size() == 1; }));
  EXPECT_TRUE(MainHub().IsUserConnected(me.userId));
  second.reset();
  ASSERT_TRUE(Eventually([&] {
    std::lock_guard lock(mutex);
    return events.size() == 6;
  }));
  EXPECT_FALSE(MainHub().IsUserConnected(me.userId));
  std::lock_guard lock(mutex);
  // Each connection's callbacks in order; across connections the order is free, so compare
  // the flags: one "first" and one "last" per visit of the user.
  int firsts = 0, lasts = 0, connects = 0;
  for (const auto& e : events) {
    EXPECT_EQ(e.user, me.userId);
    // Adding a bool counts it as 0 or 1. Connects are first, first, not first, which gives 3
    // connects and 2 firsts; disconnects are last, not last, last, which gives 2 lasts.
    connects += e.connected;
    firsts += e.connected && e.edge;
    lasts += !e.connected && e.edge;
  }
  EXPECT_EQ(connects, 3);
  EXPECT_EQ(firsts, 2);
  EXPECT_EQ(lasts, 2);
}

TEST_F(HubSendTest, AConnectionCallbackRunsBeforeTheConnectionsCallsAndMaySendToIt) {
  // The callback pushes to the very connection that is being announced, so the hub must already be
  // able to find it by id and must not hold a lock that the push needs.
  GameHub().OnConnected([this](const signalr::CallContext& c, bool) {
    GameHub().SendToConnection(c.connectionId, "ViewerCountChanged", {5});
  });
  const Account me = NewAccount();
  auto game = Connect("game", me.token);
  // The call is sent right after connecting. Were it handled before the callback, its completion
  // could overtake the event, so the order of the next two records is the point of the test.
  game->Invoke("Like", Json::array(), "l");
  EXPECT_EQ((*game->Next())["target"], "ViewerCountChanged");
  EXPECT_EQ((*game->Next())["invocationId"], "l");
}

TEST_F(HubSendTest, AMethodMayAnswerWithAnEventBeforeItsCompletion) {
  // The handler pushes first and returns afterwards. The completion is built from the returned
  // value, so it has to follow the event on the same connection.
  MainHub().RegisterMethod(
      "GetVoiceConnectionDetails", [this](const signalr::CallContext& c, const signalr::Json&) {
        MainHub().SendToConnection(c.connectionId, "VoiceConnectionNeeded", {"127.0.0.1", 5090});
        return signalr::HubResult::Ok();
      });
  const Account me = NewAccount();
  auto main = Connect("main", me.token);
  main->Invoke("GetVoiceConnectionDetails", Json::array(), "v");
  EXPECT_EQ(main->Next(),
            Json({{"type", 1}, {"target", "VoiceConnectionNeeded"}, {"arguments", {"127.0.0.1", 5090}}}));
  // Ok() without a value gives a completion with neither a result nor an error field, and the
  // exact comparison would catch either one.
  EXPECT_EQ(main->Next(), Json({{"type", 3}, {"invocationId", "v"}}));
}

TEST_F(HubSendTest, CloseUserEndsItsConnectionsWithTheError) {
  const Account me = NewAccount();
  auto a = Connect("main", me.token);
  auto b = Connect("main", me.token);
  // The error text goes into the close record of both connections, and the count says how many
  // were closed.
  EXPECT_EQ(MainHub().CloseUser(me.userId, std::string("Signed in elsewhere.")), 2u);
  for (auto* client : {a.get(), b.get()}) {
    EXPECT_EQ(client->NextOfType(7), Json({{"type", 7}, {"error", "Signed in elsewhere."}}));
    // The close record is followed by a WebSocket close frame with 1000, the code for a normal
    // closure. The reason therefore travels in the record and not in the code.
    EXPECT_EQ(client->WaitClosed(), 1000);
  }
  auto c = Connect("main", me.token);
  // Without an error text the field is left out of the record altogether instead of being sent as
  // null.
  EXPECT_TRUE(MainHub().CloseConnection(WhoAmI(*c)["connectionId"].get<std::string>(), std::nullopt));
  EXPECT_EQ(c->NextOfType(7), Json({{"type", 7}}));
  EXPECT_TRUE(Eventually([&] { return !MainHub().IsUserConnected(me.userId); }));
}

class HubLimitTest : public HubTest {
 protected:
  void ConfigureHubs(HubSettings& hubs) override {
    // Small limits make both cases quick to reach: a third connection is already one too many, and
    // 256 KiB is filled by eight texts of 32 KiB.
    hubs.maxConnectionsPerUser = 2;
    hubs.maxQueuedBytes = 256 * 1024;
  }
};

TEST_F(HubLimitTest, AFreshConnectionBeyondTheLimitIsTakenAndTheOldestLeaves) {
  const Account me = NewAccount();
  auto oldest = Connect("main", me.token);
  const std::string oldestId = WhoAmI(*oldest)["connectionId"];
  auto middle = Connect("main", me.token);
  auto newest = Connect("main", me.token);
  // An answer on the newest connection proves that it was accepted and works, and was not merely
  // opened and then dropped.
  EXPECT_EQ(WhoAmI(*newest)["userId"], me.userId);
  const auto close = oldest->NextOfType(7);
  ASSERT_TRUE(close);
  EXPECT_TRUE(close->contains("error"));
  // The close record may arrive before the hub has forgotten the connection, so the count is
  // polled until it settles at 2.
  EXPECT_TRUE(Eventually([&] { return MainHub().ConnectionsOf(me.userId).size() == 2; }));
  const auto ids = MainHub().ConnectionsOf(me.userId);
  EXPECT_EQ(std::find(ids.begin(), ids.end(), oldestId), ids.end());
}

TEST_F(HubLimitTest, AClientThatStopsReadingIsDroppedAndDoesNotHoldUpTheOthers) {
  const Account slow = NewAccount();
  const Account quick = NewAccount();
  auto stalled = Connect("game", slow.token, "slow", /*read=*/false);
  auto reader = Connect("game", quick.token);
  // The stalled client reads nothing and so cannot confirm anything itself. The hub is asked
  // instead whether the user has arrived before the group is used.
  ASSERT_TRUE(Eventually([&] { return GameHub().IsUserConnected(slow.userId); }));
  GameHub().AddUserToGroup(slow.userId, "match:9");
  GameHub().AddUserToGroup(quick.userId, "match:9");

  const Json big = std::string(32 * 1024, 'x');
  // The cap keeps the loop finite if the drop fails to happen: 4000 texts of 32 KiB are 125 MiB.
  int sent = 0;
  // Far more than the socket buffers and the queue bound hold for the client that reads nothing.
  while (GameHub().IsUserConnected(slow.userId) && sent < 4000) {
    GameHub().SendToGroup("match:9", "MessageReceived", {1, big, "d"});
    ++sent;
    // The reading client takes each message as it comes.
    ASSERT_TRUE(reader->Next(std::chrono::seconds(5))) << "message " << sent;
  }
  EXPECT_TRUE(Eventually([&] { return !GameHub().IsUserConnected(slow.userId); }));
  // Staying below the cap shows that the loop ended because the slow user was dropped, not because
  // it ran out of messages.
  EXPECT_LT(sent, 4000);
  EXPECT_TRUE(GameHub().IsUserConnected(quick.userId));
}

class DevPushTest : public HubTest {
 protected:
  void Configure(Settings& settings) override {
    // The base settings are applied first and the key is set on top, so the fixture's own
    // configuration stays in place.
    HubTest::Configure(settings);
    settings.dev.key = "test-dev-key";
  }
  // An empty key leaves the header out completely, which lets a test tell a missing key from a
  // wrong one.
  TestResponse Push(const Json& body, const std::string& key = "test-dev-key") {
    Headers headers;
    if (!key.empty()) headers.emplace_back("X-Dev-Key", key);
    return Client().Post("/dev/push", body.dump(), headers);
  }
};

TEST_F(DevPushTest, PushesAnyEventOfEitherHubToASignedInUser) {
  const Account me = NewAccount();
  auto main = Connect("main", me.token);
  auto game = Connect("game", me.token);
  // Json::array is spelled out because a plain brace list made of string and value pairs would be
  // read as an object, not as a list holding one.
  const auto pushed = Push({{"UserId", me.userId},
                            {"Hub", "main"},
                            {"Target", "GameStarted"},
                            {"Args", {1, Json::array({{{"id", me.userId}, {"displayName", "من"}}})}}});
  EXPECT_EQ(pushed.status, 200u) << pushed.body;
  EXPECT_EQ(pushed.Envelope().Data["Connections"], 1);
  EXPECT_EQ(main->Next(),
            Json({{"type", 1},
                  {"target", "GameStarted"},
                  {"arguments", {1, Json::array({{{"id", me.userId}, {"displayName", "من"}}})}}}));
  // Here the hub name is in capitals and Args is missing. The name is matched regardless of case,
  // and the event goes out with an empty argument list.
  EXPECT_EQ(Push({{"UserId", me.userId}, {"Hub", "GAME"}, {"Target", "NewTarget"}}).status, 200u);
  EXPECT_EQ(game->Next(), Json({{"type", 1}, {"target", "NewTarget"}, {"arguments", Json::array()}}));
}

TEST_F(DevPushTest, RefusesAWrongKeyAndABadBodyAndTellsWhenNobodyIsReached) {
  const Account me = NewAccount();
  auto main = Connect("main", me.token);
  const Json good = {{"UserId", me.userId}, {"Hub", "main"}, {"Target", "Disconnect"}};
  EXPECT_EQ(Push(good, "").status, 403u);
  EXPECT_EQ(Push(good, "guess").status, 403u);
  struct Case {
    const char* name;
    Json body;
    unsigned status;
  };
  const std::vector<Case> cases = {
      {"unknown hub", {{"UserId", me.userId}, {"Hub", "chat"}, {"Target", "X"}}, 400},
      {"no target", {{"UserId", me.userId}, {"Hub", "main"}}, 400},
      {"args not an array", {{"UserId", me.userId}, {"Hub", "main"}, {"Target", "X"}, {"Args", 5}}, 400},
      {"no receiver", {{"Hub", "main"}, {"Target", "X"}}, 400},
      {"user id as text", {{"UserId", "me"}, {"Hub", "main"}, {"Target", "X"}}, 400},
      {"user not connected", {{"UserId", me.userId + 1000}, {"Hub", "main"}, {"Target", "X"}}, 404},
  };
  // The cases separate a malformed body, answered with 400, from a well-formed one whose user has
  // no connection, answered with 404. The name is printed so that a failure shows which case
  // broke.
  for (const auto& c : cases) EXPECT_EQ(Push(c.body).status, c.status) << c.name;
  // The user was connected throughout and named in several of the refused bodies, so silence shows
  // that a refusal sends nothing.
  EXPECT_FALSE(main->Next(std::chrono::milliseconds(100)));
}

class DevPushOffTest : public HubTest {
 protected:
  void Configure(Settings& settings) override {
    HubTest::Configure(settings);
    settings.dev.enabled = false;
  }
};

TEST_F(DevPushOffTest, TheEndpointIsAbsentUnlessEnabled) {
  // The answer is 404, not the 403 of a wrong key: with the setting off the route itself is
  // missing.
  EXPECT_EQ(Client().Post("/dev/push", "{}", {{"X-Dev-Key", ""}}).status, 404u);
}

TEST(DevKeyTest, AMissingKeyIsCreatedInTheDataFolderForItsOwnerOnly) {
  // The process id in the folder name keeps test runs that happen at the same time out of each
  // other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("dana-dev-key-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string key = signalr::PrepareDevKey(DevSettings{true, ""}, dir.string());
  EXPECT_GE(key.size(), 24u);
  std::ifstream in(dir / "dev-key");
  std::string stored;
  in >> stored;
  EXPECT_EQ(stored, key);
  // Masking with perms::all keeps the permission and mode bits and drops the rest of the value.
  // Equality then demands read and write for the owner and nothing for group or others.
  EXPECT_EQ(std::filesystem::status(dir / "dev-key").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // A second call with the same settings and folder gives a different key, so the stored file is
  // written for people to read and is not reused at the next start.
  EXPECT_NE(signalr::PrepareDevKey(DevSettings{true, ""}, dir.string()), key);
  EXPECT_EQ(signalr::PrepareDevKey(DevSettings{true, "set"}, dir.string()), "set");
  EXPECT_EQ(signalr::PrepareDevKey(DevSettings{true, ""}, ""), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dana::server::testing
