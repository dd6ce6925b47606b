// SignalRHandler, MainHub and GameHub against the fixture server, with the manual frame clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HubEventTables.h"
#include "HubTestSupport.h"
#include "SignalRFixtureServer.h"
#include "hubs/GameHub.h"
#include "hubs/HubLogText.h"
#include "hubs/MainHub.h"

namespace dana::hubs::test {
namespace {

using namespace std::chrono_literals;
using wire::Json;

// --- Rendering typed event arguments for comparison

std::string Render(std::int64_t v) {
  return std::to_string(v);
}
// The overloads for exact types win over the generic template at the end, which would go through
// AsJson. They stand before the record overloads that call them.
std::string Render(std::int32_t v) {
  return std::to_string(v);
}
// Uses the same text form as the log lines, so 12.5 appears as "12.5" and 15 as "15", without
// trailing zeros.
std::string Render(float v) {
  return Text(v);
}
// Strings come out bare, without the quotes that JSON would put around them.
std::string Render(const std::string& v) {
  return v;
}
std::string Render(match::GameType v) {
  return std::string(wire::EnumToName(v));
}
// Also tells whether the offset survived. The main hub's MessageReceived is expected to deliver
// its time with "(no offset)".
std::string Render(const wire::DateTime& v) {
  return v.ToString() + (v.offset ? " (with offset)" : " (no offset)");
}
std::string Render(const match::InGameChatMessageDto& v) {
  return "user " + Render(v.UserId) + " said " + v.Message + " at " + v.CreatedDate;
}
// The typed values a match update carries, picked field by field.
std::string Render(const match::GameModel& g) {
  std::string out = "game " + g.Id;
  // Absent parts are skipped, so a game with only an id renders without a phase.
  if (g.LastEvent) {
    out += " phase " + std::string(wire::EnumToName(g.LastEvent->Type)) + " " +
           Text(g.LastEvent->RemainingSeconds) + "/" + Text(g.LastEvent->TotalSeconds);
    if (const auto& q = g.LastEvent->ShowingQuestionEvent) {
      out += " team " + Render(q->TeamNumber) + " question " + Render(q->GameQuestion.Id) + " " +
             std::string(wire::EnumToName(q->GameQuestion.Difficulty)) + " picks";
      for (const auto& [user, choice] : q->UsersSelectedIndexes)
        out += " " + Render(user) + "=" + Render(choice);
    }
  }
  for (const auto& p : g.Players)
    out += " player " + Render(p.Id) + " " + p.DisplayName + " team " + Render(p.TeamNumber);
  for (const auto& t : g.TeamPoints) out += " points " + Render(t.TeamNumber) + ":" + Render(t.Points);
  // A missing port is spelled out as "none", so a null in the message is distinguishable from a
  // port of 0.
  out += " port " + (g.Port ? Render(*g.Port) : std::string("none")) + " viewers " + Render(g.ViewerCount);
  return out;
}
std::string Render(const match::GameResultModel& r) {
  std::string out;
  // The expected text "team 1 rank 1 points 30 [7 X +50]" is one round of this loop with one
  // player, whose number after the plus is the coin prize.
  for (const auto& t : r.Teams) {
    out += "team " + Render(t.TeamNumber) + " rank " + Render(t.Rank) + " points " + Render(t.Points);
    for (const auto& p : t.Players)
      out += " [" + Render(p.Id) + " " + p.DisplayName + " +" + Render(p.CoinPrize) + "]";
  }
  return out;
}
template <class T>
std::string Render(const T& v) {
  return AsJson(v);  // small records and lists, with their declared names
}

// What the typed events delivered, in order, and whether any ran off the main thread.
struct Seen {
  // Needs no lock, unlike the list in a recorder shared between threads: the events are expected
  // on the main thread, which is also where the tests read it.
  std::vector<std::string> entries;
  bool offMainThread = false;
  void Add(const std::string& entry) {
    // Raised once and never lowered by Add, so a single delivery on another thread is remembered
    // to the end of the test.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) offMainThread = true;
    entries.push_back(entry);
  }
};

// Takes the argument types from the event itself, so one template serves events with any number of
// arguments.
template <class... A>
engine::Subscription Watch(engine::Event<A...>& event, const std::string& name, Seen& seen) {
  // The name is copied, but `seen` is held by reference and must live as long as events can still
  // be raised.
  return event.Subscribe([name, &seen](const A&... args) {
    // The separator is empty for the first argument and ", " afterwards. Arguments 5 and 99 give
    // "MessageDeleted(5, 99)", and an event without arguments gives "NewInboxMessageNotified()".
    std::string entry = name + "(";
    std::string sep;
    ((entry += sep + Render(args), sep = ", "), ...);
    seen.Add(entry + ")");
  });
}

// Runs hubs against a real local server while frame time stands still. Network waits take real
// time, but the hubs' own delays pass only when a test advances the clock.
class HubsTest : public ::testing::Test {
 protected:
  // Makes the manual clock the main one for the life of the fixture, before any hub exists.
  HubsTest() : scoped_(clock) {}
  void SetUp() override {
    ASSERT_TRUE(server.Start());
    // The callback is static and so shared by all hubs. It counts restarts instead of performing
    // one.
    SignalRHandler::SetRestartGame([this] { ++restarts; });
  }
  // The callback captured this fixture. Left in place, it would point to a destroyed object once
  // the test is over.
  void TearDown() override { SignalRHandler::SetRestartGame({}); }

  // The device id set here is what the server later sees in the UniqueId header.
  HubSettings Settings() const {
    HubSettings settings;
    settings.deviceId = QStringLiteral("device-7");
    return settings;
  }
  template <class Hub>
  std::unique_ptr<Hub> Connected(const QString& path) {
    // Constructing the hub is enough to begin connecting. The rest of the function only waits for
    // it.
    auto hub = std::make_unique<Hub>(server.Url(path), QStringLiteral("token-abc"), Settings());
    // The wait looks for the line anywhere in the log, so an older line of a hub with the same
    // name would satisfy it at once. A test that connects such a hub twice has to clear the log in
    // between.
    const std::string line = "SignalRHandler [" + hub->HubName() + "]:: Connect:: Connected!";
    // Each round of the wait also runs a zero-length frame, so work queued for the main thread can
    // proceed without moving the clock.
    EXPECT_TRUE(WaitFrames(clock, [&] { return log.Has(line); }));
    return hub;
  }
  // Pushes every (target, arguments) in order.
  void PushAll(const std::vector<std::pair<std::string, std::string>>& pushes) {
    for (const auto& [target, arguments] : pushes)
      ASSERT_TRUE(server.Push(target, Json::parse(arguments))) << target;
  }

  // Declared before scoped_, which takes it in the constructor and is destroyed before it.
  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scoped_;
  LogLines log;
  SignalRFixtureServer server;
  int restarts = 0;
};

struct EventCase {
  std::string target;
  std::string arguments;  // the JSON arguments array, camelCase as the server writes it
  std::string expected;   // what the typed event delivered
  // Left empty when the exact line is not compared. GameUpdated does so and is checked by its
  // beginning instead.
  std::string logLine;
};

TEST_F(HubsTest, EveryMainHubEventReachesItsTypedEventOnTheMainThreadInArrivalOrder) {
  auto hub = Connected<MainHub>(QStringLiteral("/signalr/main"));
  // Declared before the subscriptions that refer to it, so it outlives them.
  Seen seen;
  engine::SubscriptionBag subs;
  WatchEveryEvent(*hub, subs, [&](auto& event, const std::string& name) { return Watch(event, name, seen); });
  // A plain callback and not a typed event, so WatchEveryEvent does not cover it. It writes to the
  // same list, which lets its place in the order be checked too.
  hub->OnDisconnect = [&] { seen.Add("Disconnect()"); };

  // The server writes camelCase names, while the text below carries the declared ones. Keeping
  // both forms side by side shows that reading and rendering go through different names.
  const std::string player =
      R"({"avatar":"a1","displayName":"Ali","hasLeftTheGame":false,"id":7,"isConnected":true,"seat":2,"teamNumber":3,"remainingHintCount":1})";
  const std::string playerOut =
      R"({"Avatar":"a1","DisplayName":"Ali","HasLeftTheGame":false,"Id":7,"IsConnected":true,"Seat":2,"TeamNumber":3,"RemainingHintCount":1})";
  // The game type arrives once as the number 1, read as Friendly, and once as the lower-case text
  // "ranked", read as Ranked. In MessageReceived the log keeps the time text as it was sent, with
  // +03:30, while the typed value has no offset.
  const std::vector<EventCase> cases = {
      {"ChatDeleted", "[42]", "ChatDeleted(42)", "MainHub:: ChatDeleted:: Chat with user 42 deleted!"},
      {"Disconnect", "[]", "Disconnect()", "MainHub:: Disconnect:: User disconnected!"},
      {"GameStarted", "[1,[" + player + "]]", "GameStarted(Friendly, [" + playerOut + "])",
       "MainHub:: GameStarted:: Game Friendly with [" + playerOut + "] players started!"},
      {"GameStarted", "[\"ranked\",[]]", "GameStarted(Ranked, [])",
       "MainHub:: GameStarted:: Game Ranked with [] players started!"},
      {"LiveGameAddedOrUpdated",
       R"([{"gameId":"g1","gameType":"Friendly","players":[{"avatar":"x","displayName":"P","id":5,"seat":1}],"startDate":"2024-03-01T10:00:00+03:30","viewerCount":3}])",
       R"(LiveGameAddedOrUpdated({"GameId":"g1","GameType":1,"Players":[{"Avatar":"x","DisplayName":"P","Id":5,"Seat":1}],"StartDate":"2024-03-01T10:00:00+03:30","ViewerCount":3}))",
       R"(MainHub:: LiveGameAddedOrUpdated:: Live game {"GameId":"g1","GameType":1,"Players":[{"Avatar":"x","DisplayName":"P","Id":5,"Seat":1}],"StartDate":"2024-03-01T10:00:00+03:30","ViewerCount":3} updated)"},
      {"LiveGameRemoved", R"(["g1"])", "LiveGameRemoved(g1)",
       "MainHub:: LiveGameRemoved:: Live game g1 removed!"},
      {"MessageDeleted", "[5,99]", "MessageDeleted(5, 99)",
       "MainHub:: MessageDeleted:: Message 99 with user 5 deleted!"},
      {"MessageEdited", R"([5,99,"سلام دوباره"])", "MessageEdited(5, 99, سلام دوباره)",
       "MainHub:: MessageEdited:: Message 99 with user 5 edited with message سلام دوباره!"},
      {"MessageReceived", R"([5,100,"hi","2024-03-01T10:00:00+03:30"])",
       "MessageReceived(5, 100, hi, 2024-03-01T10:00:00 (no offset))",
       "MainHub:: MessageReceived:: New message from user 5 recieved with message id 100 and text hi in "
       "2024-03-01T10:00:00+03:30!"},
      {"MessagesSeen", "[8]", "MessagesSeen(8)", "MainHub:: MessagesSeen:: Your messages seen by 8"},
      {"NewInboxMessageNotified", "[]", "NewInboxMessageNotified()",
       "MainHub:: OnNewInboxMessage:: New inbox message!"},
      {"RankedGameSearchStopped", "[]", "RankedGameSearchStopped()",
       "MainHub:: RankedGameSearchStopped:: Ranked game search stopped!"},
      {"RankedGameSearchingPlayerCountUpdated", "[12]", "RankedGameSearchingPlayerCountUpdated(12)",
       "MainHub:: RankedGameSearchingPlayerCountUpdated:: Ranked game searching players updated to 12!"},
      {"FriendshipAccepted", "[9]", "FriendshipAccepted(9)",
       "MainHub:: FriendshipAccepted:: Friendship accepted from 9"},
      {"VoiceConnectionNeeded", R"(["10.0.0.1",7777])", "VoiceConnectionNeeded(10.0.0.1, 7777)",
       "MainHub:: VoiceConnectionNeeded:: Voice connection needed! 10.0.0.1:7777"},
      {"UsersVoiceDataReceived", R"([[{"userId":1,"voiceId":"v1"},{"userId":2,"voiceId":"v2"}]])",
       R"(UsersVoiceDataReceived([{"UserId":1,"VoiceId":"v1"},{"UserId":2,"VoiceId":"v2"}]))",
       "MainHub:: UsersVoiceDataReceived:: Users voice data received!\nJson: "
       R"([{"UserId":1,"VoiceId":"v1"},{"UserId":2,"VoiceId":"v2"}])"},
      {"TeamMatchInviteCanceled", "[3]", "TeamMatchInviteCanceled(3)",
       "MainHub:: TeamMatchInviteCanceled:: TeamMatchInviteCanceled received by 3!"},
      {"TeamMatchInviteRejected", R"(["busy"])", "TeamMatchInviteRejected(busy)",
       "MainHub:: TeamMatchInviteRejected:: TeamMatchInviteRejected received!"},
      {"TeamRankedGameSearchStopped", R"(["timeout"])", "TeamRankedGameSearchStopped(timeout)",
       "MainHub:: TeamRankedGameSearchStopped:: OnTeamMatchInviteRejected reason: timeout!"},
      {"TeamRankedGameSearchStarted", R"([["tip one","tip two"]])",
       R"(TeamRankedGameSearchStarted(["tip one","tip two"]))",
       "MainHub:: TeamRankedGameSearchStarted:: TeamRankedGameSearchStarted !"},
      {"InvitedToTeamMatch", R"([{"avatar":"av","displayName":"Sara","id":11,"level":4}])",
       R"(InvitedToTeamMatch({"Avatar":"av","DisplayName":"Sara","Id":11,"Level":4}))",
       "MainHub:: InvitedToTeamMatch:: InvitedToTeamMatch received by TeamMatchInviteUserModel!"},
      {"RankedGameSearchingTeamCountUpdated", "[6]", "RankedGameSearchingTeamCountUpdated(6)",
       "MainHub:: RankedGameSearchingTeamCountUpdated:: RankedGameSearchingTeamCountUpdated received!"},
  };
  EXPECT_EQ(hub->RankedGameSearchingPlayersCount(), 0);
  EXPECT_EQ(hub->RankedGameTeamSearchingPlayersCount(), 0);
  // The pushes go out back to back, so many actions are queued together and their order is really
  // put to the test.
  for (const EventCase& c : cases) ASSERT_TRUE(server.Push(c.target, Json::parse(c.arguments))) << c.target;

  // Waits for the full number of entries. The comparison below then catches a wrong order or a
  // wrong value.
  ASSERT_TRUE(WaitFrames(clock, [&] { return seen.entries.size() == cases.size(); }));
  std::vector<std::string> expected;
  for (const EventCase& c : cases) expected.push_back(c.expected);
  EXPECT_EQ(seen.entries, expected);
  EXPECT_FALSE(seen.offMainThread);
  for (const EventCase& c : cases) EXPECT_TRUE(log.Has(c.logLine)) << c.logLine;
  // The values 12 and 6 come from the two count events in the table. Both counts were 0 before the
  // pushes.
  EXPECT_EQ(hub->RankedGameSearchingPlayersCount(), 12);
  EXPECT_EQ(hub->RankedGameTeamSearchingPlayersCount(), 6);
}

TEST_F(HubsTest, MainHubLogsSomeEventsOnArrivalAndOthersWhenTheirActionRuns) {
  auto hub = Connected<MainHub>(QStringLiteral("/signalr/main"));
  Seen seen;
  auto sub = Watch(hub->OnChatDeleted, "ChatDeleted", seen);
  // ChatDeleted goes last. Messages arrive in order, so once its line is in the log the two count
  // updates have been received as well.
  PushAll({{"RankedGameSearchingTeamCountUpdated", "[4]"},
           {"RankedGameSearchingPlayerCountUpdated", "[9]"},
           {"ChatDeleted", "[1]"}});
  // No frame has run: the on-arrival lines and the searching-players count are there already...
  ASSERT_TRUE(WaitUntil([&] { return log.Has("MainHub:: ChatDeleted:: Chat with user 1 deleted!"); }));
  EXPECT_TRUE(log.Has(
      "MainHub:: RankedGameSearchingPlayerCountUpdated:: Ranked game searching players updated to 9!"));
  EXPECT_EQ(hub->RankedGameSearchingPlayersCount(), 9);
  // ...the main-thread ones are not, nor any typed event.
  EXPECT_FALSE(log.HasPrefix("MainHub:: RankedGameSearchingTeamCountUpdated"));
  // This count is set by the queued action, unlike the players count above, which changes on
  // arrival.
  EXPECT_EQ(hub->RankedGameTeamSearchingPlayersCount(), 0);
  EXPECT_TRUE(seen.entries.empty());

  // One zero-length frame is enough to run what was queued, so no waiting is needed before the
  // checks.
  clock.Tick(0);
  EXPECT_TRUE(log.HasPrefix("MainHub:: RankedGameSearchingTeamCountUpdated"));
  EXPECT_EQ(hub->RankedGameTeamSearchingPlayersCount(), 4);
  EXPECT_EQ(seen.entries, std::vector<std::string>{"ChatDeleted(1)"});
}

TEST_F(HubsTest, EveryGameHubEventReachesItsTypedEventOnTheMainThreadInArrivalOrder) {
  auto hub = Connected<GameHub>(QStringLiteral("/signalr/game"));
  Seen seen;
  engine::SubscriptionBag subs;
  WatchEveryEvent(*hub, subs, [&](auto& event, const std::string& name) { return Watch(event, name, seen); });
  // Stickers also come through a plain callback, which is why the entry is built by hand in the
  // form that Watch uses.
  hub->OnStickerReceived = [&](std::int64_t player, std::int32_t sticker) {
    seen.Add("StickerReceived(" + Render(player) + ", " + Render(sticker) + ")");
  };

  // Exercises the parts that need conversion: "hard" becomes Hard, the text keys "15" and "16"
  // become user ids, and the null port is rendered as "none".
  const std::string game =
      R"({"id":"g-1","lastEvent":{"remainingSeconds":9.5,"totalSeconds":15,"type":"showingQuestion",)"
      R"("showingQuestionEvent":{"teamNumber":2,"wrongChoiceIndexes":[1],"gameQuestion":{"id":77,"categoryId":3,)"
      R"("categoryName":"تاریخ","difficulty":"hard","choiceA":"a","choiceB":"b","choiceC":"c","choiceD":"d",)"
      R"("questionText":"q?"},"usersSelectedIndexes":{"15":2,"16":0}}},)"
      R"("players":[{"avatar":"a1","displayName":"Ali","id":15,"isConnected":true,"seat":1,"teamNumber":2}],)"
      R"("teamPoints":[{"points":10,"teamNumber":2}],"hostAddress":"","port":null,"viewerCount":4})";
  const std::vector<EventCase> cases = {
      {"CategoryMarked", "[7,3]", "CategoryMarked(7, 3)",
       "GameHub:: CategoryMarked:: User 7 marked category 3"},
      {"ChoiceMarkedAsAnswer", "[7,2]", "ChoiceMarkedAsAnswer(7, 2)",
       "GameHub:: ChoiceMarkedAsAnswer:: User 7 marked answer index 2"},
      {"Connected", "[7]", "Connected(7)", "GameHub:: Connected:: User 7 connected to game!"},
      {"Disconnected", "[7]", "Disconnected(7)", "GameHub:: Disconnected:: User 7 disconnected from game!"},
      {"Disliked", "[7]", "Disliked(7)", "GameHub:: Disliked:: User 7 disliked!"},
      {"Liked", "[8]", "Liked(8)", "GameHub:: Liked:: User 8 liked!"},
      {"ExtraTimeAdded", "[12.5]", "ExtraTimeAdded(12.5)",
       "GameHub:: ExtraTimeAdded:: Extra time of 12.5 seconds (totalTime) applied!"},
      {"GameRemoved", R"(["همه رفتند"])", "GameRemoved(همه رفتند)",
       "GameHub:: GameRemoved:: Game removed with reason همه رفتند"},
      {"GameResulted",
       R"([{"teams":[{"number":1,"players":[{"avatar":"a","coinPrize":50,"displayName":"X","gainedScore":10,"id":7}],"points":30,"rank":1}]}])",
       "GameResulted(team 1 rank 1 points 30 [7 X +50])",
       R"(GameHub:: GameResulted:: Game ended! Results: {"Teams":[{"Number":1,"Players":[{"Avatar":"a","CoinPrize":50,"DisplayName":"X","GainedScore":10,"Id":7}],"Points":30,"Rank":1}]})"},
      {"GameUpdated", "[" + game + "]",
       "GameUpdated(game g-1 phase ShowingQuestion 9.5/15 team 2 question 77 Hard picks 15=2 16=0 player 15 "
       "Ali "
       "team 2 points 2:10 port none viewers 4)",
       ""},
      {"StickerReceived", "[7,4]", "StickerReceived(7, 4)",
       "GameHub:: StickerReceived:: Sticker 4 recieved from user 7"},
      {"TwoChoicesRemoved", "[[0,2]]", "TwoChoicesRemoved([0,2])",
       "GameHub:: TwoChoicesRemoved:: Two choices removed called! Removed choices: [0,2]"},
      {"ViewerCountChanged", "[5]", "ViewerCountChanged(5)",
       "GameHub:: ViewerCountChanged:: Viewers count changed to 5"},
      {"MessageReceived", R"([7,"salam","2024-03-01T10:00:00+03:30"])",
       "MessageReceived(user 7 said salam at 2024-03-01T10:00:00+03:30)",
       "GameHub:: MessageReceived:: 7 sent a message:\nsalam"},
      {"GiftReceived", "[7,8,3]", "GiftReceived(7, 8, 3)", "GameHub:: GiftSent:: 7 sent gift 3 to 8"},
  };
  for (const EventCase& c : cases) ASSERT_TRUE(server.Push(c.target, Json::parse(c.arguments))) << c.target;

  // Nothing is logged or raised before the main thread runs the queued actions.
  ASSERT_TRUE(WaitUntil([&] { return hub->Connection().State() == HubConnectionState::Connected; }));
  // Pumps without ticking the clock. The messages get time to arrive, but their queued actions
  // cannot run.
  PumpFor(50);
  // Where the main hub logs some events on arrival, this one leaves its lines to the queued
  // action, so none may be there yet.
  EXPECT_FALSE(log.HasPrefix("GameHub:: "));

  ASSERT_TRUE(WaitFrames(clock, [&] { return seen.entries.size() == cases.size(); }));
  std::vector<std::string> expected;
  for (const EventCase& c : cases) expected.push_back(c.expected);
  EXPECT_EQ(seen.entries, expected);
  EXPECT_FALSE(seen.offMainThread);
  for (const EventCase& c : cases) {
    // Skips GameUpdated, whose line is looked up separately below.
    if (!c.logLine.empty()) {
      EXPECT_TRUE(log.Has(c.logLine)) << c.logLine;
    }
  }
  // The logged game is long, so only its beginning and one enum are checked. That enum is written
  // as the name "ShowingQuestion", not as a number.
  const auto updated = log.Of(wire::LogLevel::NetworkInfo);
  EXPECT_TRUE(std::any_of(updated.begin(), updated.end(), [](const std::string& line) {
    return line.rfind("GameHub:: GameUpdated:: Game updated! Data: {\"Id\":\"g-1\"", 0) == 0 &&
           line.find("\"Type\":\"ShowingQuestion\"") != std::string::npos;
  }));
}

TEST_F(HubsTest, EventsWithoutSubscribersAreLoggedAndDropped) {
  // Nothing subscribes and the sticker callback is left unset, so raising the events must cope
  // with having no receiver.
  auto hub = Connected<GameHub>(QStringLiteral("/signalr/game"));
  // The game carries only an id. Its other fields are missing from the message and must not stop
  // it from being read.
  PushAll({{"GameUpdated", R"([{"id":"g-2"}])"},
           {"MessageReceived", R"([7,"x","d"])"},
           {"StickerReceived", "[1,2]"}});
  // The sticker was pushed last, so its line shows that the two messages before it have been
  // handled.
  ASSERT_TRUE(WaitFrames(
      clock, [&] { return log.HasPrefix("GameHub:: StickerReceived:: Sticker 2 recieved from user 1"); }));
  EXPECT_TRUE(log.HasPrefix("GameHub:: GameUpdated:: Game updated! Data: {\"Id\":\"g-2\""));
  EXPECT_TRUE(log.Has("GameHub:: MessageReceived:: 7 sent a message:\nx"));
}

struct CallCase {
  std::function<void()> call;
  std::string target;
  std::string arguments;  // as the server received them
};

TEST_F(HubsTest, EveryClientCallArrivesWithItsArgumentsInOrder) {
  // Both hubs talk to the same server, which collects their invocations in one list.
  auto main = Connected<MainHub>(QStringLiteral("/signalr/main"));
  auto game = Connected<GameHub>(QStringLiteral("/signalr/game"));
  // The first four calls belong to the main hub and the rest to the game hub, which the loop below
  // relies on. The id 4200000000 is beyond the signed 32-bit maximum of 2147483647, so it shows
  // that a large id arrives whole.
  const std::vector<CallCase> cases = {
      {[&] { main->SetVoiceId("voice-15"); }, "SetVoiceId", R"(["voice-15"])"},
      {[&] { main->SetWatchingLiveGames(true); }, "WatchingLiveGames", "[true]"},
      {[&] { main->MarkMessageAsSeen(4200000000); }, "MarkMessagesAsSeen", "[4200000000]"},
      {[&] { main->GetVoiceConnectionDetails(); }, "GetVoiceConnectionDetails", "[]"},
      {[&] { game->MarkCategory(3); }, "MarkCategory", "[3]"},
      {[&] { game->MarkAsAnswer(2); }, "MarkAsAnswer", "[2]"},
      {[&] { game->AddExtraTime(); }, "AddExtraTime", "[]"},
      {[&] { game->RemoveTwoChoices(); }, "RemoveTwoChoices", "[]"},
      {[&] { game->Like(); }, "Like", "[]"},
      {[&] { game->Dislike(); }, "Dislike", "[]"},
      {[&] { game->SendGift(8, 3); }, "SendGift", "[8,3]"},
      {[&] { game->SendMessage("سلام"); }, "SendMessage", R"(["سلام"])"},
  };
  // One connection after the other: the order is kept within a connection.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Index 4 is the first game-hub call. Waiting until the four earlier ones have arrived keeps
    // the two connections from mixing in the server's list, so index i there matches case i.
    // Adding a main-hub case means changing both fours.
    if (i == 4) {
      ASSERT_TRUE(WaitUntil([&] { return server.ReceivedOfType(MessageType::Invocation).size() == 4; }));
    }
    cases[i].call();
  }
  ASSERT_TRUE(
      WaitUntil([&] { return server.ReceivedOfType(MessageType::Invocation).size() == cases.size(); }));
  const auto invocations = server.ReceivedOfType(MessageType::Invocation);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(invocations[i]["target"], cases[i].target);
    EXPECT_EQ(invocations[i]["arguments"], Json::parse(cases[i].arguments)) << cases[i].target;
    // Each call carries an id, which is what lets the server answer it and the client notice a
    // failure.
    EXPECT_TRUE(invocations[i]["invocationId"].is_string()) << cases[i].target;
  }
  EXPECT_TRUE(log.Has("SignalRHandler [game]:: CallAsync:: SendGift with args [8,3] called!"));
  EXPECT_TRUE(log.Has("SignalRHandler [game]:: CallAsync:: Like with args [] called!"));
  EXPECT_TRUE(log.Has("SignalRHandler [main]:: CallAsync:: SetVoiceId with args [\"voice-15\"] called!"));
  // Time for the completions to come back, so a failed call would have been logged before the next
  // check.
  PumpFor(50);
  EXPECT_FALSE(log.HasPrefix("SignalRHandler [game]:: CallAsync:: call failed!"));
}

TEST_F(HubsTest, AFailedCallIsOnlyLogged) {
  // Only this target is answered with an error, and it is set before the call is made.
  server.SetCompletionError("MarkAsAnswer", "Not your turn");
  auto game = Connected<GameHub>(QStringLiteral("/signalr/game"));
  game->MarkAsAnswer(1);
  ASSERT_TRUE(WaitUntil([&] { return log.HasPrefix("SignalRHandler [game]:: CallAsync:: call failed!"); }));
  EXPECT_TRUE(log.Has("SignalRHandler [game]:: CallAsync:: call failed! Message: Not your turn"));
  // A call refused by the server is not a connection error, so nothing is closed or restarted.
  EXPECT_EQ(game->Connection().State(), HubConnectionState::Connected);

  // While not connected the call fails in the client and is logged the same way.
  server.Stop();
  GameHub offline(QStringLiteral("http://127.0.0.1:%1/signalr/game").arg(UnusedPort()), QStringLiteral("t"),
                  Settings());
  // Called straight after construction with nobody listening on the port, so there is no
  // connection that could carry it.
  offline.Like();
  // Two, because the line from the refused call above is still in the log.
  ASSERT_TRUE(WaitUntil(
      [&] { return log.Count("SignalRHandler [game]:: CallAsync:: call failed! Message: ") == 2; }));
  EXPECT_TRUE(
      log.HasPrefix("SignalRHandler [game]:: CallAsync:: call failed! Message: Cannot invoke 'Like'"));
}

TEST_F(HubsTest, AnUnreachableServerIsRetriedEvery5000Ms) {
  // Picked while the server still holds its own port, so the two differ. The server is started on
  // this port later, where the hub keeps trying.
  const quint16 port = UnusedPort();
  server.Stop();
  MainHub hub(QStringLiteral("http://127.0.0.1:%1/signalr/main").arg(port), QStringLiteral("token-abc"),
              Settings());
  const std::string connecting = "SignalRHandler [main]:: Connect:: Connecting...";
  const std::string failed = "SignalRHandler [main]:: Connect:: Connection failed! Message: ";
  for (int attempt = 1; attempt <= 3; ++attempt) {
    // The zero-length frames let the failure be processed without using up any of the retry delay.
    ASSERT_TRUE(WaitFrames(clock, [&] { return log.Count(failed) == attempt; })) << attempt;
    EXPECT_EQ(log.Count(connecting), attempt);
    // 4.9 s is just short of the 5 s delay, and the further 0.15 s makes 5.05 s, just past it. The
    // attempt must fall between the two.
    clock.Advance(4.9);
    EXPECT_EQ(log.Count(connecting), attempt) << "no attempt before 5000 ms";
    clock.Advance(0.15);
    EXPECT_EQ(log.Count(connecting), attempt + 1);
  }
  // The lines alternate.
  const auto lines = log.Network();
  // After three rounds the log holds at least seven lines, four attempts and three failures, so
  // the first six are there. Even positions are attempts and odd ones are failures.
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(lines[i].rfind(i % 2 == 0 ? connecting : failed, 0), 0u) << lines[i];
  }

  // Once the server is up, the next attempt connects.
  ASSERT_TRUE(WaitFrames(clock, [&] { return log.Count(failed) == 4; }));
  // The fourth attempt has already failed, so the server cannot be noticed until the next delay
  // has passed.
  ASSERT_TRUE(server.Start(port));
  clock.Advance(5.05);
  ASSERT_TRUE(WaitFrames(clock, [&] { return log.Has("SignalRHandler [main]:: Connect:: Connected!"); }));
  // The first negotiation this server sees is the one that succeeds. It shows the token given to
  // the hub turned into a bearer header.
  EXPECT_EQ(server.NegotiateRequests()[0].Header("Authorization"), "Bearer token-abc");
  EXPECT_EQ(server.UpgradeRequests()[0].Header("UniqueId"), "device-7");
  // Failing to connect in the first place is only retried. The restart belongs to a connection
  // that was up and got lost.
  EXPECT_EQ(restarts, 0);
}

struct LossCase {
  const char* name;
  std::function<void(SignalRFixtureServer&)> lose;
  // Compared as a prefix, because the text after it can vary with the socket error.
  std::string message;  // the start of the error the close line carries
};

TEST_F(HubsTest, AConnectionLostWithAnErrorRestartsTheGameAndReconnectsTheSameHubAfter5000Ms) {
  const std::vector<LossCase> cases = {
      {"server close with error", [](auto& s) { s.CloseWithError("Server shutting down"); },
       "Server closed the connection with an error: Server shutting down"},
      {"network drop", [](auto& s) { s.Drop(); }, "WebSocket connection lost: "},
  };
  for (const LossCase& c : cases) {
    restarts = 0;
    // Without this the second round would find the "Connected!" line of the first and go on before
    // its own hub is up.
    log.Clear();
    auto hub = Connected<MainHub>(QStringLiteral("/signalr/main"));
    const int handshakes = server.HandshakeCount();
    c.lose(server);
    const std::string closedLine =
        "SignalRHandler [main]:: OnCloseConnection:: connection closed! Message: " + c.message;
    // Runs frames but adds no time, so the recovery delay has not begun to elapse when the line is
    // found.
    ASSERT_TRUE(WaitFrames(clock, [&] { return log.HasPrefix(closedLine); })) << c.name;
    // One loss must be reported once, even though the socket also goes down after a server's close
    // message.
    EXPECT_EQ(log.Count("SignalRHandler [main]:: OnCloseConnection:: "), 1) << c.name;
    EXPECT_EQ(log.Count("SignalRHandler [main]:: Connect:: Connecting..."), 1) << c.name;

    // The same bracket around 5 s as for retries: nothing at 4.9 s, and at 5.05 s both the restart
    // and the new attempt.
    clock.Advance(4.9);
    EXPECT_EQ(restarts, 0) << c.name;
    EXPECT_EQ(log.Count("SignalRHandler [main]:: Connect:: Connecting..."), 1) << c.name;
    clock.Advance(0.15);
    EXPECT_EQ(restarts, 1) << c.name;
    EXPECT_EQ(log.Count("SignalRHandler [main]:: Connect:: Connecting..."), 2) << c.name;
    ASSERT_TRUE(WaitFrames(clock, [&] {
      // Two, because the first connection's line is still in the log of this round.
      return log.Count("SignalRHandler [main]:: Connect:: Connected!") == 2;
    })) << c.name;
    // One handshake more means that a single new connection was made.
    EXPECT_EQ(server.HandshakeCount(), handshakes + 1) << c.name;

    // The same object receives on its new connection.
    Seen seen;
    // Subscribed on the object that lost its connection, so a delivery proves that its handlers
    // are tied to the new one too.
    auto sub = Watch(hub->OnFriendshipAccepted, "FriendshipAccepted", seen);
    ASSERT_TRUE(server.Push("FriendshipAccepted", Json::array({3})));
    ASSERT_TRUE(WaitFrames(clock, [&] { return seen.entries.size() == 1; })) << c.name;
    // The subscription declared above is still alive here, so it has to cope with its event going
    // away first.
    hub.reset();
  }
}

TEST_F(HubsTest, ACloseWithoutErrorIsNotRecovered) {
  auto hub = Connected<MainHub>(QStringLiteral("/signalr/main"));
  // Drops the lines from connecting, so the check for an empty network log covers only the close
  // and what follows.
  log.Clear();
  ASSERT_TRUE(server.CloseClean());
  ASSERT_TRUE(WaitUntil([&] { return hub->Connection().State() == HubConnectionState::Disconnected; }));
  // Longer than the 5 s recovery delay, so a scheduled recovery would have run. The pumping after
  // it leaves time for a new attempt to be logged.
  clock.Advance(6);
  PumpFor(50);
  EXPECT_TRUE(log.Network().empty());
  EXPECT_EQ(restarts, 0);
}

TEST_F(HubsTest, CloseProducesOnlyItsOwnLine) {
  auto hub = Connected<GameHub>(QStringLiteral("/signalr/game"));
  // Leaves only what Close itself writes for the comparison of the whole list below.
  log.Clear();
  hub->Close();
  // Checked from both ends: first the server sees the connection gone, then the client reports it
  // is down.
  ASSERT_TRUE(WaitUntil([&] { return server.OpenConnectionCount() == 0; }));
  ASSERT_TRUE(WaitUntil([&] { return hub->Connection().State() == HubConnectionState::Disconnected; }));
  clock.Advance(6);
  PumpFor(50);
  // Comparing the full list shows that a requested stop logs no lost connection and no new
  // attempt.
  EXPECT_EQ(log.Network(),
            std::vector<std::string>{"SignalRHandler [game]:: Close:: Stopping connection..."});
  EXPECT_EQ(restarts, 0);
  EXPECT_FALSE(server.ReceivedOfType(MessageType::Close).empty()) << "the client says goodbye";
}

TEST_F(HubsTest, CloseAlsoEndsARetryLoopThatIsWaiting) {
  server.Stop();
  MainHub hub(QStringLiteral("http://127.0.0.1:%1/signalr/main").arg(UnusedPort()), QStringLiteral("t"),
              Settings());
  // After this line the hub is waiting out the retry delay, which is the state that Close has to
  // end.
  ASSERT_TRUE(WaitFrames(
      clock, [&] { return log.HasPrefix("SignalRHandler [main]:: Connect:: Connection failed!"); }));
  hub.Close();
  // 11 s covers two retry delays of 5 s. The single "Connecting..." line is the one from the
  // attempt that failed before Close.
  clock.Advance(11);
  PumpFor(50);
  EXPECT_EQ(log.Count("SignalRHandler [main]:: Connect:: Connecting..."), 1);
}

TEST_F(HubsTest, BadMessagesLeaveTheHubConnected) {
  auto hub = Connected<MainHub>(QStringLiteral("/signalr/main"));
  Seen seen;
  auto sub = Watch(hub->OnMessagesSeen, "MessagesSeen", seen);
  const std::string rs(1, kRecordSeparator);
  ASSERT_TRUE(
      server.SendRaw("{\"type\":1,\"target\":\"MessagesSeen\",\"argu"));  // unfinished: never completed...
  // Joined to the piece before it, this makes one record that ends in "argu}}}" and cannot be
  // read. The separator closes it, so the following messages start clean.
  ASSERT_TRUE(server.SendRaw("}}}" + rs));                                // ...and malformed
  ASSERT_TRUE(server.Push("MessagesSeen", Json::array({"not a number"})));
  ASSERT_TRUE(server.Push("MessagesSeen", Json::array({1, 2})));
  ASSERT_TRUE(server.Push("Unknown", Json::array()));
  // The good message is sent last and in lower case. Its arrival shows that the bad ones have been
  // passed over and that the target is found without regard to case.
  ASSERT_TRUE(server.Push("messagesseen", Json::array({77})));
  ASSERT_TRUE(WaitFrames(clock, [&] { return seen.entries.size() == 1; }));
  EXPECT_EQ(seen.entries, std::vector<std::string>{"MessagesSeen(77)"});
  EXPECT_FALSE(log.HasPrefix("SignalRHandler [main]:: OnCloseConnection"));
  EXPECT_EQ(hub->Connection().State(), HubConnectionState::Connected);
}

TEST_F(HubsTest, AServerThatFallsSilentIsALostConnection) {
  // Built here and not through Connected, because the shorter intervals have to be in the settings
  // when the hub starts connecting.
  HubSettings settings = Settings();
  settings.keepAliveInterval = 50ms;
  // Measured in real time by the connection, while the recovery below runs on the manual clock.
  settings.serverTimeout = 300ms;
  MainHub hub(server.Url(QStringLiteral("/signalr/main")), QStringLiteral("token-abc"), settings);
  ASSERT_TRUE(WaitFrames(clock, [&] {
    return log.HasPrefix(
        "SignalRHandler [main]:: OnCloseConnection:: connection closed! Message: Server timeout");
  }));
  // Shows that the connection had been up, so this was a loss and not a failed start.
  EXPECT_TRUE(log.Has("SignalRHandler [main]:: Connect:: Connected!"));
  // The client went on pinging, so its own traffic does not put off the server time-out.
  EXPECT_FALSE(server.ReceivedOfType(MessageType::Ping).empty());
  clock.Advance(5.05);
  EXPECT_EQ(restarts, 1);
}

TEST_F(HubsTest, DestroyingAHubWithWorkPendingIsSafe) {
  auto hub = Connected<MainHub>(QStringLiteral("/signalr/main"));
  Seen seen;
  auto sub = Watch(hub->OnChatDeleted, "ChatDeleted", seen);
  ASSERT_TRUE(server.Push("ChatDeleted", Json::array({1})));
  // Waits without running frames. The line is written on arrival, while the typed event stays
  // queued for a frame that has not come.
  ASSERT_TRUE(WaitUntil([&] { return log.HasPrefix("MainHub:: ChatDeleted"); }));
  ASSERT_TRUE(server.CloseWithError("bye"));
  // Again no frame is run, so the recovery is scheduled but cannot have started.
  ASSERT_TRUE(WaitUntil([&] { return log.HasPrefix("SignalRHandler [main]:: OnCloseConnection"); }));
  hub.reset();  // a queued event and a queued recovery are still waiting
  // 6 s would be enough both to raise the queued event and to run the recovery after 5 s. Neither
  // may happen, since both belong to a hub that no longer exists.
  clock.Advance(6);
  EXPECT_TRUE(seen.entries.empty());
  EXPECT_EQ(restarts, 0);
}

}  // namespace
}  // namespace dana::hubs::test
