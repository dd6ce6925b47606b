// The client's MainHub and GameHub against the reference server's hubs on 127.0.0.1: events
// pushed through the server's typed API, calls received by its method handlers, the
// connection's loss, recovery, closing and refusal, on the manual frame clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <map>
#include <type_traits>

#include "HubEventTables.h"
#include "ServerHubFixture.h"
#include "hubs/GameHub.h"
#include "hubs/MainHub.h"

namespace dana::e2e {
namespace {

using hubs::GameHub;
using hubs::HubConnectionState;
using hubs::MainHub;
using hubs::test::PumpFor;
using hubs::test::WaitFrames;
using hubs::test::WaitUntil;

// A record as the server's hubs write it.
template <class T>
Json Camel(const T& value) {
  // Payloads go out with camelCase keys, while the expected texts use the declared names: GameId
  // is sent as gameId and compared as GameId. A record that matches has therefore passed through
  // the client's own mapping.
  return wire::ToJson(value, {.camelCase = true});
}

// One typed argument as the test compares it: enumerations by name, times as text with a
// note when they carry no offset, everything else with the record mapping's declared names.
template <class T>
Json Rendered(const T& value) {
  // Applies only to an argument that is itself an enumeration. The same GameType reads "Friendly"
  // as an argument of GameStarted but 1 as a field inside the LiveGame record, which goes through
  // ToJson.
  if constexpr (std::is_enum_v<T>) {
    return std::string(wire::EnumToName(value));
  } else if constexpr (std::is_same_v<T, wire::DateTime>) {
    // The note makes a dropped offset visible in the comparison; the bare clock time alone would
    // not say whether one had been there.
    return value.ToString() + (value.offset ? "" : " without offset");
  } else {
    return wire::ToJson(value);
  }
}

// What the typed events delivered, each as [name, arguments...], and whether any ran off the
// main thread.
struct Seen {
  std::vector<Json> entries;
  bool offMainThread = false;
  void Add(Json entry) {
    // Once set, the flag stays set, so a single delivery on another thread is enough to fail
    // PushAndWait.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) offMainThread = true;
    entries.push_back(std::move(entry));
  }
};

template <class... A>
engine::Subscription Watch(engine::Event<A...>& event, const std::string& name, Seen& seen) {
  // The name is copied because the caller's string may be gone when the event fires. Seen is held
  // by reference, so it must outlive the subscription; the tests declare it before their
  // SubscriptionBag for that reason.
  return event.Subscribe([name, &seen](const A&... args) {
    // Each argument is rendered by its own type and appended after the name, so MessageDeleted
    // with 5 and 99 becomes ["MessageDeleted",5,99].
    seen.Add(Json::array({name, Rendered(args)...}));
  });
}

struct PushCase {
  std::string target;
  std::vector<Json> arguments;  // as the server's code hands them to the hub
  std::string expected;         // [name, arguments...] as the typed event delivered them
};

class HubsEndToEndTest : public ServerHubTest {
 protected:
  void SetUp() override {
    ServerHubTest::SetUp();
    me = NewAccount();
  }
  // Pushes every case to `me` on `hub`, in order, and waits until `seen` has them all.
  void PushAndWait(const std::string& hub, const std::vector<PushCase>& cases, Seen& seen) {
    // The expected result of 1 means the account has exactly one connection on this hub, so the
    // test must have connected it, and only once, before calling this.
    for (const PushCase& c : cases)
      ASSERT_EQ(ServerHub(hub).SendToUser(me.hubUserId, c.target, c.arguments), 1u) << c.target;
    // Waits with >= so that a surplus delivery seen by then shows up in the comparison instead of
    // running into a timeout. A failed ASSERT leaves only this helper, and the calling test
    // carries on.
    ASSERT_TRUE(WaitFrames(clock, [&] { return seen.entries.size() >= cases.size(); }));
    std::vector<Json> expected;
    // Both sides are compared as parsed JSON, so spacing in the expected texts does not matter,
    // but the order of the events does.
    for (const PushCase& c : cases) expected.push_back(Json::parse(c.expected));
    EXPECT_EQ(seen.entries, expected);
    EXPECT_FALSE(seen.offMainThread);
  }
  // Searching from position 0 backwards can match only at the start, so this is a prefix test. It
  // looks at what the log holds since it was last cleared.
  bool HasClientLine(const std::string& prefix) const {
    for (const std::string& line : ClientLines())
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }

  // Made anew for each test. Its token opens the hubs, and its hubUserId is what the server
  // addresses and reports as the caller.
  Account me;
};

// The expected JSON in the tests spells out these values, so a change here has to be made there
// too: id 7 gives "avatar-7", and the field left alone, HasLeftTheGame, appears as false.
match::PlayerModel Player(std::int64_t id, const std::string& name, std::int32_t seat, std::int32_t team) {
  match::PlayerModel p;
  p.Avatar = "avatar-" + std::to_string(id);
  p.DisplayName = name;
  p.Id = id;
  p.IsConnected = true;
  p.Seat = seat;
  p.TeamNumber = team;
  p.RemainingHintCount = 1;
  return p;
}

wire::DateTime Time(const char* text) {
  // Dereferences the parse result without a check, so pass only text that is a valid time.
  return *wire::DateTime::Parse(text);
}

TEST_F(HubsEndToEndTest, BothHubsConnectWithTheTokenAndTheDeviceHeader) {
  auto main = Connected<MainHub>("main", me);
  auto game = Connected<GameHub>("game", me);
  // The connection id known to the client is compared with the one the server recorded, which ties
  // both ends to the same connection on each hub.
  for (const auto& [hub, connectionId] :
       {std::pair{"main", main->Connection().ConnectionId()}, {"game", game->Connection().ConnectionId()}}) {
    const auto connections = Connections(hub);
    // Guards the [0] below and shows that connecting once made one connection, with no silent
    // second attempt.
    ASSERT_EQ(connections.size(), 1u) << hub;
    EXPECT_EQ(connections[0].caller.userId, me.hubUserId) << hub << ": the bearer token's account";
    EXPECT_EQ(connections[0].caller.uniqueId, "phone-7") << hub;
    EXPECT_EQ(connections[0].caller.connectionId, connectionId) << hub;
  }
  EXPECT_TRUE(ServerHub("main").IsUserConnected(me.hubUserId));
  EXPECT_EQ(restarts, 0);
}

TEST_F(HubsEndToEndTest, EveryMainHubEventReachesItsTypedEventOnTheMainThreadInArrivalOrder) {
  auto hub = Connected<MainHub>("main", me);
  Seen seen;
  engine::SubscriptionBag subs;
  // The callback is generic because each event has its own argument types; Watch is instantiated
  // for each of them.
  hubs::test::WatchEveryEvent(*hub, subs,
                              [&](auto& event, const std::string& name) { return Watch(event, name, seen); });
  // This one is a single assignable callback, not an Event with subscribers, so it is recorded by
  // hand to keep its place in the sequence.
  hub->OnDisconnect = [&] { seen.Add(Json::array({"Disconnect"})); };

  matchmaking::LiveGame live;
  live.GameId = "g-1";
  live.GameType = match::GameType::Friendly;
  // The fields are Avatar, DisplayName, Id and Seat in that order, so this is player 5 in seat 1.
  live.Players = {{"av", "پرستو", 5, 1}};
  live.StartDate = Time("2024-03-01T10:00:00+03:30");
  live.ViewerCount = 3;
  hubs::TeamMatchInviteUserModel inviter;
  inviter.Avatar = "av";
  inviter.DisplayName = "Sara";
  inviter.Id = 11;
  inviter.Level = 4;
  const std::vector<hubs::UserVoiceDataModel> voices = {{1, "v1"}, {2, "v2"}};

  // The order of the rows is part of the test: they are pushed in this order over one connection
  // and must arrive in the same one.
  const std::vector<PushCase> cases = {
      {"ChatDeleted", {42}, R"(["ChatDeleted",42])"},
      {"Disconnect", {}, R"(["Disconnect"])"},
      {"GameStarted",
       {Camel(match::GameType::Friendly), Camel(std::vector{Player(7, "علی", 2, 3)})},
       R"(["GameStarted","Friendly",[{"Avatar":"avatar-7","DisplayName":"علی","HasLeftTheGame":false,"Id":7,)"
       R"("IsConnected":true,"Seat":2,"TeamNumber":3,"RemainingHintCount":1}]])"},
      {"LiveGameAddedOrUpdated",
       {Camel(live)},
       R"(["LiveGameAddedOrUpdated",{"GameId":"g-1","GameType":1,"Players":[{"Avatar":"av","DisplayName":"پرستو",)"
       R"("Id":5,"Seat":1}],"StartDate":"2024-03-01T10:00:00+03:30","ViewerCount":3}])"},
      {"LiveGameRemoved", {"g-1"}, R"(["LiveGameRemoved","g-1"])"},
      {"MessageDeleted", {5, 99}, R"(["MessageDeleted",5,99])"},
      {"MessageEdited", {5, 99, "سلام دوباره"}, R"(["MessageEdited",5,99,"سلام دوباره"])"},
      // The server writes the time with its offset; subscribers get the clock time without it.
      {"MessageReceived",
       {5, 100, "hi", Camel(Time("2024-03-01T10:00:00+03:30"))},
       R"(["MessageReceived",5,100,"hi","2024-03-01T10:00:00 without offset"])"},
      {"MessagesSeen", {8}, R"(["MessagesSeen",8])"},
      {"NewInboxMessageNotified", {}, R"(["NewInboxMessageNotified"])"},
      {"RankedGameSearchStopped", {}, R"(["RankedGameSearchStopped"])"},
      {"RankedGameSearchingPlayerCountUpdated", {12}, R"(["RankedGameSearchingPlayerCountUpdated",12])"},
      {"FriendshipAccepted", {9}, R"(["FriendshipAccepted",9])"},
      {"VoiceConnectionNeeded", {"127.0.0.1", 7777}, R"(["VoiceConnectionNeeded","127.0.0.1",7777])"},
      {"UsersVoiceDataReceived",
       {Camel(voices)},
       R"(["UsersVoiceDataReceived",[{"UserId":1,"VoiceId":"v1"},{"UserId":2,"VoiceId":"v2"}]])"},
      {"TeamMatchInviteCanceled", {3}, R"(["TeamMatchInviteCanceled",3])"},
      {"TeamMatchInviteRejected", {"busy"}, R"(["TeamMatchInviteRejected","busy"])"},
      {"TeamRankedGameSearchStopped", {"timeout"}, R"(["TeamRankedGameSearchStopped","timeout"])"},
      {"TeamRankedGameSearchStarted",
       {Json::array({"tip one", "tip two"})},
       R"(["TeamRankedGameSearchStarted",["tip one","tip two"]])"},
      {"InvitedToTeamMatch",
       {Camel(inviter)},
       R"(["InvitedToTeamMatch",{"Avatar":"av","DisplayName":"Sara","Id":11,"Level":4}])"},
      {"RankedGameSearchingTeamCountUpdated", {6}, R"(["RankedGameSearchingTeamCountUpdated",6])"},
  };
  // Both start at zero, so the 12 and 6 read after the pushes can only come from the two count
  // events. The hub stores these counts as well as passing them on.
  EXPECT_EQ(hub->RankedGameSearchingPlayersCount(), 0);
  EXPECT_EQ(hub->RankedGameTeamSearchingPlayersCount(), 0);
  PushAndWait("main", cases, seen);
  EXPECT_EQ(hub->RankedGameSearchingPlayersCount(), 12);
  EXPECT_EQ(hub->RankedGameTeamSearchingPlayersCount(), 6);
  // The log line keeps the time as the server sent it, +03:30 included, although the typed event
  // delivers it without the offset.
  EXPECT_TRUE(
      log.Has("MainHub:: MessageReceived:: New message from user 5 recieved with message id 100 and "
              "text hi in 2024-03-01T10:00:00+03:30!"));
}

// A match state with both of its maps and its named and numbered enumerations in use.
match::GameModel QuestionPhase() {
  match::GameModel game;
  game.Id = "m-1";
  game.Players = {Player(15, "Ali", 1, 2), Player(16, "Reza", 2, 2)};
  // Points come first, then the team: team 2 has 10 points.
  game.TeamPoints = {{10, 2}};
  game.ViewerCount = 4;
  match::EventModel event;
  event.Type = match::GameEventType::ShowingQuestion;
  // 9.5 has an exact binary form, so the float compares equal after its trip through JSON. A value
  // such as 9.1 could come back with extra digits.
  event.RemainingSeconds = 9.5F;
  event.TotalSeconds = 15;
  match::ShowingQuestion question;
  question.TeamNumber = 2;
  question.WrongChoiceIndexes = {1};
  question.GameQuestion.Id = 77;
  question.GameQuestion.CategoryId = 3;
  question.GameQuestion.CategoryName = "تاریخ";
  question.GameQuestion.Difficulty = match::Difficulty::Hard;
  question.GameQuestion.ChoiceA = "a";
  question.GameQuestion.QuestionText = "q?";
  // The keys are player ids, which JSON can only carry as text: player 15 with choice 2 is
  // expected as "15":2.
  question.UsersSelectedIndexes = {{15, 2}, {16, 0}};
  event.ShowingQuestionEvent = question;
  game.LastEvent = event;
  return game;
}

TEST_F(HubsEndToEndTest, EveryGameHubEventReachesItsTypedEventOnTheMainThreadInArrivalOrder) {
  auto hub = Connected<GameHub>("game", me);
  Seen seen;
  engine::SubscriptionBag subs;
  hubs::test::WatchEveryEvent(*hub, subs,
                              [&](auto& event, const std::string& name) { return Watch(event, name, seen); });
  // Assigned directly, like OnDisconnect on the main hub, since it takes one callback and not a
  // list of subscribers.
  hub->OnStickerReceived = [&](std::int64_t player, std::int32_t sticker) {
    seen.Add(Json::array({"StickerReceived", player, sticker}));
  };

  match::GameResultModel result;
  // Team number 1 with one player, 30 points and rank 1. Within the player, 50 is the coin prize,
  // 10 the gained score and 7 the id.
  result.Teams = {{1, {{"a", 50, "X", 10, 7}}, 30, 1}};
  // MessageReceived differs from its namesake on the main hub: three arguments are sent, but the
  // event delivers one record, and its CreatedDate keeps the offset.
  const std::vector<PushCase> cases = {
      {"CategoryMarked", {7, 3}, R"(["CategoryMarked",7,3])"},
      {"ChoiceMarkedAsAnswer", {7, 2}, R"(["ChoiceMarkedAsAnswer",7,2])"},
      {"Connected", {7}, R"(["Connected",7])"},
      {"Disconnected", {7}, R"(["Disconnected",7])"},
      {"Disliked", {7}, R"(["Disliked",7])"},
      {"Liked", {8}, R"(["Liked",8])"},
      {"ExtraTimeAdded", {12.5}, R"(["ExtraTimeAdded",12.5])"},
      {"GameRemoved", {"همه رفتند"}, R"(["GameRemoved","همه رفتند"])"},
      {"GameResulted",
       {Camel(result)},
       R"(["GameResulted",{"Teams":[{"Number":1,"Players":[{"Avatar":"a","CoinPrize":50,"DisplayName":"X",)"
       R"("GainedScore":10,"Id":7}],"Points":30,"Rank":1}]}])"},
      {"GameUpdated",
       {Camel(QuestionPhase())},
       R"(["GameUpdated",{"Id":"m-1","LastEvent":{"RemainingSeconds":9.5,"TotalSeconds":15.0,)"
       R"("ShowingQuestionEvent":{"TeamNumber":2,"WrongChoiceIndexes":[1],"GameQuestion":{"Id":77,"CategoryId":3,)"
       R"("CategoryName":"تاریخ","Difficulty":"Hard","ChoiceA":"a","ChoiceB":"","ChoiceC":"","ChoiceD":"",)"
       R"("QuestionText":"q?"},"UsersSelectedIndexes":{"15":2,"16":0}},"Type":"ShowingQuestion"},)"
       R"("Players":[{"Avatar":"avatar-15","DisplayName":"Ali","HasLeftTheGame":false,"Id":15,"IsConnected":true,)"
       R"("Seat":1,"TeamNumber":2,"RemainingHintCount":1},{"Avatar":"avatar-16","DisplayName":"Reza",)"
       R"("HasLeftTheGame":false,"Id":16,"IsConnected":true,"Seat":2,"TeamNumber":2,"RemainingHintCount":1}],)"
       R"("TeamPoints":[{"Points":10,"TeamNumber":2}],"HostAddress":"","ViewerCount":4}])"},
      {"StickerReceived", {7, 4}, R"(["StickerReceived",7,4])"},
      {"TwoChoicesRemoved", {Json::array({0, 2})}, R"(["TwoChoicesRemoved",[0,2]])"},
      {"ViewerCountChanged", {5}, R"(["ViewerCountChanged",5])"},
      {"MessageReceived",
       {7, "سلام", "2024-03-01T10:00:00+03:30"},
       R"(["MessageReceived",{"CreatedDate":"2024-03-01T10:00:00+03:30","Message":"سلام","PlayerId":7}])"},
      {"GiftReceived", {7, 8, 3}, R"(["GiftReceived",7,8,3])"},
  };
  PushAndWait("game", cases, seen);
}

TEST_F(HubsEndToEndTest, MapAndEnumArgumentsArriveAsTypedValues) {
  auto main = Connected<MainHub>("main", me);
  auto game = Connected<GameHub>("game", me);
  std::optional<match::GameModel> updated;
  std::vector<match::GameType> started;
  // The subscriptions are held in locals to last through the wait below.
  auto onUpdated = game->OnGameUpdated.Subscribe([&](const match::GameModel& g) { updated = g; });
  auto onStarted = main->OnGameStarted.Subscribe(
      [&](match::GameType type, const std::vector<match::PlayerModel>&) { started.push_back(type); });

  // The categories phase carries the other map; enumerations come as numbers or as names.
  match::GameModel categories = QuestionPhase();
  categories.LastEvent->Type = match::GameEventType::ShowingCategories;
  // The copy comes from the question phase, so that part is removed to leave the state with one
  // phase only.
  categories.LastEvent->ShowingQuestionEvent.reset();
  // The last map pairs player ids with chosen categories. The key -2 travels as the text "-2" and
  // checks that keys are read as signed numbers.
  categories.LastEvent->ShowingCategoriesEvent =
      match::ShowingCategories{1, {3, 4}, {{"تاریخ", 3, match::Difficulty::Normal}}, {{15, 4}, {-2, 3}}};
  ServerHub("game").SendToUser(me.hubUserId, "GameUpdated", {Camel(categories)});
  // The number 0 has to arrive as Ranked, and the lower-case name in the next push as Friendly, so
  // names are matched without regard to case.
  ServerHub("main").SendToUser(me.hubUserId, "GameStarted", {0, Json::array()});
  ServerHub("main").SendToUser(me.hubUserId, "GameStarted", {"friendly", Json::array()});
  // The two hubs use separate connections with no order between them, so the wait covers both. The
  // two GameStarted pushes share a connection and keep their order.
  ASSERT_TRUE(WaitFrames(clock, [&] { return updated && started.size() == 2; }));

  ASSERT_TRUE(updated->LastEvent && updated->LastEvent->ShowingCategoriesEvent);
  EXPECT_EQ(updated->LastEvent->Type, match::GameEventType::ShowingCategories);
  const auto& shown = *updated->LastEvent->ShowingCategoriesEvent;
  EXPECT_EQ(shown.UsersSelectedCategoryIds, (std::map<std::int64_t, std::int32_t>{{-2, 3}, {15, 4}}));
  ASSERT_EQ(shown.AllCategories.size(), 1u);
  EXPECT_EQ(shown.AllCategories[0].Difficulty, match::Difficulty::Normal);
  EXPECT_EQ(started, (std::vector{match::GameType::Ranked, match::GameType::Friendly}));
}

struct CallCase {
  std::function<void()> call;
  std::string hub;
  std::string method;
  std::string arguments;  // as the server's handler received them
};

TEST_F(HubsEndToEndTest, EveryClientCallArrivesAtTheServerWithItsArguments) {
  auto main = Connected<MainHub>("main", me);
  auto game = Connected<GameHub>("game", me);
  // The message id 4200000000 is larger than a signed 32-bit number can hold (2147483647), so it
  // arrives intact only if the whole path carries 64 bits.
  const std::vector<CallCase> cases = {
      {[&] { main->SetVoiceId("voice-15"); }, "main", "SetVoiceId", R"(["voice-15"])"},
      {[&] { main->SetWatchingLiveGames(true); }, "main", "WatchingLiveGames", "[true]"},
      {[&] { main->MarkMessageAsSeen(4200000000); }, "main", "MarkMessagesAsSeen", "[4200000000]"},
      {[&] { main->GetVoiceConnectionDetails(); }, "main", "GetVoiceConnectionDetails", "[]"},
      {[&] { game->MarkCategory(3); }, "game", "MarkCategory", "[3]"},
      {[&] { game->MarkAsAnswer(2); }, "game", "MarkAsAnswer", "[2]"},
      {[&] { game->AddExtraTime(); }, "game", "AddExtraTime", "[]"},
      {[&] { game->RemoveTwoChoices(); }, "game", "RemoveTwoChoices", "[]"},
      {[&] { game->Like(); }, "game", "Like", "[]"},
      {[&] { game->Dislike(); }, "game", "Dislike", "[]"},
      {[&] { game->SendGift(8, 3); }, "game", "SendGift", "[8,3]"},
      {[&] { game->SendMessage("سلام"); }, "game", "SendMessage", R"(["سلام"])"},
  };
  for (const CallCase& c : cases) c.call();
  // The condition looks at what the server's handlers recorded, not at an event on the client, so
  // the manual clock plays no part in this wait.
  ASSERT_TRUE(WaitUntil([&] { return Calls("main").size() + Calls("game").size() == cases.size(); }));
  // Counts the calls already checked on each hub, starting from zero. The fifth row is the first
  // for "game", so it reads index 0 there while "main" already stands at 4.
  std::map<std::string, std::size_t> next;
  for (const CallCase& c : cases) {
    const auto calls = Calls(c.hub);  // in order within each connection
    const ServerSaw& saw = calls.at(next[c.hub]++);
    EXPECT_EQ(saw.method, c.method);
    EXPECT_EQ(saw.arguments, Json::parse(c.arguments)) << c.method;
    EXPECT_EQ(saw.caller.userId, me.hubUserId) << c.method;
  }
  // A failed call is reported only when the server's answer comes back, so this leaves time for
  // such lines before checking that there are none.
  PumpFor(50);
  EXPECT_FALSE(HasClientLine("SignalRHandler [main]:: CallAsync:: call failed!"));
  EXPECT_FALSE(HasClientLine("SignalRHandler [game]:: CallAsync:: call failed!"));
}

TEST_F(HubsEndToEndTest, CallsTheServerRefusesOrThatFindNoConnectionAreOnlyLogged) {
  // From here on the method answers with an error. This handler does not record the call, which
  // matters for the count of calls further down.
  ServerHub("game").RegisterMethod("MarkAsAnswer", [](const server::signalr::CallContext&, const Json&) {
    return server::signalr::HubResult::Error("Not your turn");
  });
  auto game = Connected<GameHub>("game", me);
  const std::string failed = "SignalRHandler [game]:: CallAsync:: call failed! Message: ";
  game->MarkAsAnswer(1);
  game->CallAsync("NoSuchMethod");
  // Two failures of different kinds, one refused by its handler and one with no handler on the
  // server, must both end as log lines.
  ASSERT_TRUE(WaitUntil([&] { return log.Count(failed) == 2; }));
  EXPECT_TRUE(log.Has(failed + "Not your turn"));
  EXPECT_EQ(game->Connection().State(), HubConnectionState::Connected);
  game->Like();
  // Only Like is counted: the refused MarkAsAnswer and the unknown method leave no record.
  ASSERT_TRUE(WaitUntil([&] { return Calls("game").size() == 1; }));
  EXPECT_EQ(Calls("game")[0].method, "Like");

  // The server goes away; a call made before the hub is back fails in the client.
  StopServer();
  // The client has to have noticed the loss first. Otherwise the call could still go out on the
  // old connection and fail with another message.
  ASSERT_TRUE(WaitUntil([&] { return game->Connection().State() == HubConnectionState::Disconnected; }));
  game->Dislike();
  // (Like's completion may still have been on its way and be cancelled by the close.)
  EXPECT_TRUE(WaitUntil([&] { return log.HasPrefix(failed + "Cannot invoke 'Dislike'"); })) << [&] {
    // Builds the whole network log as the failure text; it runs only when the expectation fails.
    std::string all;
    for (const auto& line : log.Network()) all += line + "\n";
    return all;
  }();
}

TEST_F(HubsEndToEndTest, WhileTheServerIsDownTheHubRetriesEvery5000MsAndThenConnects) {
  // Read while the server is still up, because the restart below has to use the same port as the
  // hub's address.
  const std::uint16_t port = Port();
  StopServer();
  // Built directly and not through Connected, since no connection can come about yet. Constructing
  // the hub is enough to start its first attempt.
  MainHub hub(Url("main"), QString::fromStdString(me.token), Settings());
  const std::string connecting = "SignalRHandler [main]:: Connect:: Connecting...";
  const std::string failed = "SignalRHandler [main]:: Connect:: Connection failed! Message: ";
  for (int attempt = 1; attempt <= 3; ++attempt) {
    ASSERT_TRUE(WaitFrames(clock, [&] { return log.Count(failed) == attempt; })) << attempt;
    // For the first attempt: 4.9 s after the failure there is still one "Connecting" line, and
    // 0.15 s more makes 5.05 s and brings the second. The wait above matters because the delay
    // starts at the failure, not at the attempt.
    clock.Advance(4.9);
    EXPECT_EQ(log.Count(connecting), attempt) << "no attempt before 5000 ms";
    clock.Advance(0.15);
    EXPECT_EQ(log.Count(connecting), attempt + 1);
  }
  const auto lines = ClientLines();
  // Three rounds give at least six lines, "Connecting" at even positions and "failed" at odd ones.
  // The fourth attempt has already begun, so there may be more.
  ASSERT_GE(lines.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(lines[i].rfind(i % 2 == 0 ? connecting : failed, 0), 0u) << lines[i];

  // The server comes back on its port, with the account's token still valid.
  ASSERT_TRUE(WaitFrames(clock, [&] { return log.Count(failed) == 4; }));
  // Started only after the fourth failure. An attempt still under way might reach the new server,
  // and the 5.05 s step would then prove nothing.
  StartServer(port);
  clock.Advance(5.05);
  ASSERT_TRUE(WaitFrames(clock, [&] { return log.Has("SignalRHandler [main]:: Connect:: Connected!"); }));
  ASSERT_TRUE(WaitUntil([&] { return Connections("main").size() == 1; }));
  EXPECT_EQ(Connections("main")[0].caller.userId, me.hubUserId);
  EXPECT_EQ(Connections("main")[0].caller.uniqueId, "phone-7");
  // Failing to connect at first only leads to retries; the game restart is kept for an established
  // connection that closes with an error.
  EXPECT_EQ(restarts, 0);
}

struct LossCase {
  const char* name;
  std::function<void()> lose;
  std::string message;  // the error the close line carries
};

TEST_F(HubsEndToEndTest, AServerCloseWithAnErrorRestartsTheGameAndTheSameHubConnectsAgain) {
  const std::vector<LossCase> cases = {
      {"close with error", [this] { ServerHub("main").CloseUser(me.hubUserId, "Session replaced"); },
       "Server closed the connection with an error: Session replaced"},
      // The server stops (asking its clients to come back) and is started again on its port.
      {"server restart",
       [this] {
         const std::uint16_t port = Port();
         StopServer();
         StartServer(port);
       },
       "Server closed the connection with an error: The server is shutting down."},
  };
  for (const LossCase& c : cases) {
    SCOPED_TRACE(c.name);
    restarts = 0;
    // Cleared before connecting, so the hub's first "Connecting" and "Connected" lines count as
    // one each in the checks below.
    log.Clear();
    auto hub = Connected<MainHub>("main", me);
    const std::string before = hub->Connection().ConnectionId();
    // Taken before the loss: the reconnect is recognised by the list growing past this size, and
    // the newest connection is then read from its back.
    const std::size_t connections = Connections("main").size();
    c.lose();
    ASSERT_TRUE(WaitFrames(clock, [&] {
      return log.Has("SignalRHandler [main]:: OnCloseConnection:: connection closed! Message: " + c.message);
    }));
    EXPECT_EQ(log.Count("SignalRHandler [main]:: OnCloseConnection:: "), 1);
    // Neither the restart nor the new attempt may come early. At 4.9 s both counts are unchanged,
    // and at 5.05 s both have gone up by one.
    clock.Advance(4.9);
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(log.Count("SignalRHandler [main]:: Connect:: Connecting..."), 1);
    clock.Advance(0.15);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(log.Count("SignalRHandler [main]:: Connect:: Connecting..."), 2);
    // The client's log line and the server's record are written at different ends, so either may
    // come first; both are needed before the ids are compared.
    ASSERT_TRUE(WaitFrames(clock, [&] {
      return log.Count("SignalRHandler [main]:: Connect:: Connected!") == 2 &&
             Connections("main").size() > connections;
    }));
    EXPECT_NE(hub->Connection().ConnectionId(), before) << "a new connection";
    EXPECT_EQ(Connections("main").back().caller.connectionId, hub->Connection().ConnectionId());

    // The same object receives on its new connection.
    std::vector<std::int64_t> accepted;
    // Subscribed on the original hub object after the reconnect, so the delivery shows that its
    // events are fed by the new connection.
    auto sub = hub->OnFriendshipAccepted.Subscribe([&](std::int64_t id) { accepted.push_back(id); });
    ServerHub("main").SendToUser(me.hubUserId, "FriendshipAccepted", {3});
    ASSERT_TRUE(WaitFrames(clock, [&] { return !accepted.empty(); }));
    EXPECT_EQ(accepted, std::vector<std::int64_t>{3});
  }
}

struct CloseCase {
  const char* name;
  std::function<void(GameHub&)> close;
  std::vector<std::string> lines;  // every line the client writes from then on
};

TEST_F(HubsEndToEndTest, AnOrderlyCloseFromEitherSideIsNotRecovered) {
  const std::vector<CloseCase> cases = {
      {"Close()",
       [](GameHub& hub) { hub.Close(); },
       {"SignalRHandler [game]:: Close:: Stopping connection..."}},
      {"server close without error",
       [this](GameHub&) { ServerHub("game").CloseUser(me.hubUserId, std::nullopt); },
       {}},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    restarts = 0;
    auto hub = Connected<GameHub>("game", me);
    // Earlier rounds have already left disconnections behind, so this round waits for one more
    // than there were.
    const std::size_t ended = Disconnections("game").size();
    // Cleared after connecting, unlike in the loss test, because the full list of later lines is
    // compared below.
    log.Clear();
    c.close(*hub);
    // Waits for both ends to see the close, so the quiet period that follows starts from a
    // finished disconnect.
    ASSERT_TRUE(WaitUntil([&] { return Disconnections("game").size() > ended; }));
    ASSERT_TRUE(WaitUntil([&] { return hub->Connection().State() == HubConnectionState::Disconnected; }));
    // Each step of 6 s goes past the 5 s retry delay. The pause between them lets network work
    // finish, and the second step would fire a retry scheduled only during that pause.
    clock.Advance(6);
    PumpFor(50);
    clock.Advance(6);
    // Compares the complete list, so even one "Connecting" line fails it. For the server's close,
    // the client is expected to write nothing at all.
    EXPECT_EQ(ClientLines(), c.lines);
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(ServerHub("game").IsUserConnected(me.hubUserId));
  }
}

TEST_F(HubsEndToEndTest, MessagesTheClientCannotUseLeaveTheConnectionUp) {
  auto hub = Connected<MainHub>("main", me);
  std::vector<std::int64_t> seenBy;
  auto sub = hub->OnMessagesSeen.Subscribe([&](std::int64_t id) { seenBy.push_back(id); });
  server::signalr::Hub& server = ServerHub("main");
  // The first three pushes name a real event with unusable arguments: a wrong type, one too many
  // and none. Each is logged and dropped before it reaches the subscriber.
  server.SendToUser(me.hubUserId, "MessagesSeen", {"not a number"});
  server.SendToUser(me.hubUserId, "MessagesSeen", {1, 2});
  server.SendToUser(me.hubUserId, "MessagesSeen", {});
  server.SendToUser(me.hubUserId, "NoSuchEvent", {1});
  // Sent last on the same connection, so its arrival shows that the earlier messages have been
  // dealt with. It also shows that event names match without regard to case.
  server.SendToUser(me.hubUserId, "messagesseen", {77});
  ASSERT_TRUE(WaitFrames(clock, [&] { return !seenBy.empty(); }));
  EXPECT_EQ(seenBy, std::vector<std::int64_t>{77});
  EXPECT_EQ(log.Count("HubConnection [main]:: MessagesSeen:: "), 3);
  EXPECT_TRUE(log.HasPrefix("HubConnection [main]:: no handler for 'NoSuchEvent'"));
  EXPECT_FALSE(HasClientLine("SignalRHandler [main]:: OnCloseConnection"));
  EXPECT_EQ(hub->Connection().State(), HubConnectionState::Connected);
  EXPECT_TRUE(server.IsUserConnected(me.hubUserId));
}

TEST_F(HubsEndToEndTest, TheServerRefusesAHubWithoutAValidToken) {
  // A second account supplies a genuine token, so that one case differs from a valid token by a
  // single added character.
  const Account other = NewAccount();
  for (const std::string& token : {std::string(), std::string("forged-token"), other.token + "x"}) {
    SCOPED_TRACE(token);
    log.Clear();
    MainHub hub(Url("main"), QString::fromStdString(token), Settings());
    ASSERT_TRUE(WaitFrames(clock, [&] {
      return log.HasPrefix("SignalRHandler [main]:: Connect:: Connection failed! Message: ");
    }));
    // The refusal comes as an HTTP answer to the negotiation, before any hub connection exists,
    // which is why the server's list is still empty at the end.
    EXPECT_TRUE(
        log.Has("SignalRHandler [main]:: Connect:: Connection failed! Message: Negotiation failed: HTTP 401 "
                "Unauthorized"));
    // A refused token is treated like an unreachable server: the hub tries again after the same 5
    // s and does not give up.
    clock.Advance(5.05);
    ASSERT_TRUE(WaitFrames(clock, [&] {
      return log.Count("SignalRHandler [main]:: Connect:: Connection failed! Message: ") == 2;
    })) << "refused again on the next attempt";
  }
  EXPECT_TRUE(Connections("main").empty());
}

}  // namespace
}  // namespace dana::e2e
