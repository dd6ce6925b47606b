// The SignalR client against the fixture server: negotiate, upgrade, handshake, invocations,
// server invocations, bad input, keep-alive and time-out, closing and reconnect notifications.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "SignalRFixtureServer.h"
#include "hubs/HubConnection.h"

namespace dana::hubs::test {
namespace {

using namespace std::chrono_literals;
using wire::Json;

// Collects what callbacks on the connection's thread report.
class Recorder {
 public:
  // Callbacks append from the connection's thread while the test thread polls, so the push has to
  // happen under the same lock that Items takes.
  void Add(std::string item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
  }
  // Hands out a copy made under the lock, so a test can index and compare it without holding
  // anything. Items added later do not show up in a copy already taken.
  std::vector<std::string> Items() const {
    std::lock_guard lock(mutex_);
    return items_;
  }
  // Goes through Items and so locks mutex_ itself. It must not be called with the lock held,
  // because std::mutex is not recursive.
  std::size_t Size() const { return Items().size(); }

 private:
  // Mutable so that the const reader Items can lock it.
  mutable std::mutex mutex_;
  std::vector<std::string> items_;
};

// The server, the log sink and the closed recorder are fixture members, while each connection is a
// local of a test body. The connection is therefore destroyed first, and a callback that captured
// `this` still finds `closed`.
class HubConnectionTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so tests can rely on a listening server.
  void SetUp() override { ASSERT_TRUE(server.Start()); }

  // Builds a fresh value on each call and reads the server's URL at that moment, so it belongs
  // after SetUp. Tests change their own copy before they construct a connection from it. The
  // logName appears in the log lines as "HubConnection [test]:: ".
  HubConnectionOptions Options() {
    HubConnectionOptions options;
    options.url = server.Url(QStringLiteral("/signalr/main"));
    options.headers = {{"Authorization", "Bearer access-1"}, {"UniqueId", "device-1"}};
    options.logName = "test";
    return options;
  }

  // Starts `connection` and waits for the outcome: nothing on success, else the reason.
  std::optional<std::string> StartAndWait(HubConnection& connection) {
    // Shared with the callback, which holds its own reference. A callback that comes after the
    // wait has given up then still writes to live memory and not to a finished stack frame.
    auto outcome = std::make_shared<std::pair<std::atomic<bool>, std::optional<std::string>>>();
    outcome->first = false;
    connection.Start([outcome](const std::optional<std::string>& error) {
      // The error is stored before the flag is raised. The test thread reads the error once it has
      // seen the flag, so swapping these two lines could let it read a half-written string.
      outcome->second = error;
      outcome->first = true;
    });
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
    // time-out has to be reported here, since an untouched outcome looks like success to the
    // caller.
    EXPECT_TRUE(WaitUntil([&] { return outcome->first.load(); }));
    return outcome->second;
  }

  // Records the "closed" notification.
  void WatchClosed(HubConnection& connection) {
    connection.OnClosed(
        [this](const std::optional<std::string>& error) { closed.Add(error ? *error : "<none>"); });
  }

  SignalRFixtureServer server;
  LogLines log;
  Recorder closed;
};

// Follows one start through its three steps as the server saw them: the negotiate POST, the
// WebSocket upgrade and the handshake record.
TEST_F(HubConnectionTest, NegotiatesAndUpgradesWithBothHeadersThenShakesHands) {
  HubConnection connection(Options());
  ASSERT_EQ(StartAndWait(connection), std::nullopt);
  EXPECT_EQ(connection.State(), HubConnectionState::Connected);
  EXPECT_EQ(connection.ConnectionId(), server.LastConnectionId());

  // Stops the test when the count is wrong, so taking element 0 below stays within the vector. The
  // upgrade requests are guarded in the same way.
  ASSERT_EQ(server.NegotiateRequests().size(), 1u);
  const SeenRequest& negotiate = server.NegotiateRequests()[0];
  EXPECT_EQ(negotiate.method, "POST");
  EXPECT_EQ(negotiate.path, "/signalr/main/negotiate");
  EXPECT_EQ(negotiate.QueryValue(QStringLiteral("negotiateVersion")), QStringLiteral("1"));
  EXPECT_EQ(negotiate.Header("Authorization"), "Bearer access-1");
  EXPECT_EQ(negotiate.Header("UniqueId"), "device-1");

  ASSERT_EQ(server.UpgradeRequests().size(), 1u);
  const SeenRequest& upgrade = server.UpgradeRequests()[0];
  EXPECT_EQ(upgrade.method, "GET");
  EXPECT_EQ(upgrade.path, "/signalr/main");
  // From negotiate version 1 on, the query's id carries the connection token, not the connection
  // id compared above. Its '+', '/' and '=' have to come back unchanged once the query is decoded.
  EXPECT_EQ(upgrade.QueryValue(QStringLiteral("id")), QStringLiteral("token-1+/="));  // the token, escaped
  EXPECT_EQ(upgrade.Header("Authorization"), "Bearer access-1");
  EXPECT_EQ(upgrade.Header("UniqueId"), "device-1");

  // Comparing the whole vector also proves that exactly one handshake was sent. The recorded text
  // carries no record separator.
  EXPECT_EQ(server.HandshakeRequests(), std::vector<std::string>{R"({"protocol":"json","version":1})"});
}

// Each case runs against its own server and connection, so a failure arranged for one cannot leak
// into the next.
TEST_F(HubConnectionTest, AFailedStartReportsWhyAndLeavesTheConnectionDown) {
  struct Case {
    const char* name;
    std::function<void(SignalRFixtureServer&)> arrange;
    // Looked up with find, so the reason may have other text before and after it.
    std::string expected;  // part of the reason
  };
  // The cases go through the steps of a start in turn: negotiate, upgrade, handshake, and last a
  // server that is gone altogether.
  const std::vector<Case> cases = {
      {"negotiate refused",
       [](auto& s) { s.SetNegotiateMode(SignalRFixtureServer::NegotiateMode::Unauthorized); }, "HTTP 401"},
      {"negotiate answers an error",
       [](auto& s) { s.SetNegotiateMode(SignalRFixtureServer::NegotiateMode::ErrorAnswer); },
       "This connection is not allowed."},
      {"no WebSockets offered",
       [](auto& s) { s.SetNegotiateMode(SignalRFixtureServer::NegotiateMode::NoWebSockets); }, "WebSockets"},
      {"negotiate dropped", [](auto& s) { s.SetNegotiateMode(SignalRFixtureServer::NegotiateMode::Drop); },
       "Negotiation failed"},
      {"upgrade refused", [](auto& s) { s.SetUpgradeStatus(403); }, "WebSocket"},
      {"handshake refused",
       [](auto& s) { s.SetHandshakeError("Requested protocol 'json' is not available."); },
       "Handshake failed: Requested protocol 'json' is not available."},
      {"nothing listens", [](auto& s) { s.Stop(); }, "Negotiation failed"},
  };
  for (const Case& c : cases) {
    SignalRFixtureServer fixture;
    ASSERT_TRUE(fixture.Start());
    // Has to follow Start, because the last case stops a server that is already running.
    c.arrange(fixture);
    // Options points at the fixture's own server, so the URL is replaced. The headers and the log
    // name are kept.
    HubConnectionOptions options = Options();
    options.url = fixture.Url(QStringLiteral("/signalr/main"));
    HubConnection connection(options);
    std::optional<std::string> error = StartAndWait(connection);
    // Guards the dereference in the next check and names the case that wrongly succeeded.
    ASSERT_TRUE(error) << c.name;
    EXPECT_NE(error->find(c.expected), std::string::npos) << c.name << ": " << *error;
    EXPECT_EQ(connection.State(), HubConnectionState::Disconnected) << c.name;
  }
}

TEST_F(HubConnectionTest, InvocationsCompleteWithTheServersResultOrError) {
  // Set before the connection starts: the server answers invocations of "Boom" with this error and
  // completes others normally.
  server.SetCompletionError("Boom", "It did not work");
  HubConnection connection(Options());
  Recorder results;
  // Invoked before Start. The callback must still fire, with an error made by the client, so a
  // caller is not left waiting for an answer.
  connection.Invoke("Early", Json::array(),
                    [&](const InvocationResult& r) { results.Add(r.error.value_or("ok")); });
  ASSERT_TRUE(WaitUntil([&] { return results.Size() == 1; }));
  EXPECT_NE(results.Items()[0].find("not active"), std::string::npos) << results.Items()[0];

  ASSERT_EQ(StartAndWait(connection), std::nullopt);
  connection.Invoke("Echo", Json::array({1, "a"}),
                    [&](const InvocationResult& r) { results.Add(r.error.value_or("ok")); });
  connection.Invoke("Boom", Json::array(),
                    [&](const InvocationResult& r) { results.Add(r.error.value_or("ok")); });
  ASSERT_TRUE(WaitUntil([&] { return results.Size() == 3; }));
  // Results are recorded in the order the completions arrive. Index 0 is the early failure, 1 is
  // Echo and 2 is Boom.
  EXPECT_EQ(results.Items()[1], "ok");
  EXPECT_EQ(results.Items()[2], "It did not work");

  const auto invocations = server.ReceivedOfType(MessageType::Invocation);
  // Two and not three: the early invocation was not queued and sent after the start.
  ASSERT_EQ(invocations.size(), 2u);
  EXPECT_EQ(invocations[0]["target"], "Echo");
  EXPECT_EQ(invocations[0]["arguments"], Json::array({1, "a"}));
  // A completion is matched to its call by this id, so two calls on one connection must not share
  // it.
  EXPECT_NE(invocations[0]["invocationId"], invocations[1]["invocationId"]);
}

TEST_F(HubConnectionTest, ServerInvocationsReachTheirHandlerByNameWithoutRegardToCase) {
  // Declared, like the flag below, before the connection and so destroyed after it. The handler
  // holds references to both and may run for as long as the connection lives.
  Recorder calls;
  std::atomic<bool> onMainThread{false};
  HubConnection connection(Options());
  // This form of On receives the whole arguments array, so a single argument 1 is recorded as
  // "[1]". The flag is raised but not lowered, so one call on the main thread is enough to fail
  // the check below.
  connection.On("GameUpdated", [&](const Json& arguments) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) onMainThread = true;
    calls.Add(arguments.dump());
  });
  ASSERT_EQ(StartAndWait(connection), std::nullopt);

  // Two messages in one frame, then one message split over two frames.
  const std::string two = WriteInvocation(std::nullopt, "gameupdated", Json::array({1})) +
                          WriteInvocation(std::nullopt, "GAMEUPDATED", Json::array({2}));
  const std::string third = WriteInvocation(std::nullopt, "GameUpdated", Json::array({3}));
  ASSERT_TRUE(server.SendRaw(two));
  // The first ten characters are {"type":1, and hold no separator. The client has to keep them
  // until the second frame completes the record.
  ASSERT_TRUE(server.SendRaw(third.substr(0, 10)));
  ASSERT_TRUE(server.SendRaw(third.substr(10)));
  // A server invocation that waits for a result gets an error completion: the client has none.
  ASSERT_TRUE(server.PushWithId("9", "GameUpdated", Json::array({4})));

  ASSERT_TRUE(WaitUntil([&] { return calls.Size() == 4; }));
  EXPECT_EQ(calls.Items(), (std::vector<std::string>{"[1]", "[2]", "[3]", "[4]"}));
  EXPECT_FALSE(onMainThread);
  // Waited for separately, because the handler's run says nothing about whether the reply has
  // reached the server yet.
  ASSERT_TRUE(WaitUntil([&] { return !server.ReceivedOfType(MessageType::Completion).empty(); }));
  const Json completion = server.ReceivedOfType(MessageType::Completion)[0];
  EXPECT_EQ(completion["invocationId"], "9");
  EXPECT_TRUE(completion.contains("error"));
}

TEST_F(HubConnectionTest, BadMessagesAreLoggedAndDroppedWhileTheConnectionStaysUp) {
  Recorder calls;
  HubConnection connection(Options());
  WatchClosed(connection);
  // The typed form of On converts the arguments to the handler's parameters. When their number or
  // type does not fit, the message is logged and the handler is not called.
  connection.On<std::int64_t>("ChatDeleted", [&](std::int64_t id) { calls.Add(std::to_string(id)); });
  ASSERT_EQ(StartAndWait(connection), std::nullopt);

  const std::string rs(1, kRecordSeparator);
  // Ends in a separator, as do the two records after it, so the damage stays inside one record and
  // the next one is read afresh.
  ASSERT_TRUE(server.SendRaw("this is not json" + rs));
  ASSERT_TRUE(server.SendRaw(R"({"type":1,"arguments":[]})" + rs));  // no target
  ASSERT_TRUE(server.SendRaw(R"({"type":99})" + rs));                // unknown type
  ASSERT_TRUE(server.Push("NoSuchTarget", Json::array({1})));
  ASSERT_TRUE(server.Push("ChatDeleted", Json::array({"seven"})));  // wrong type
  ASSERT_TRUE(server.Push("ChatDeleted", Json::array({1, 2})));     // wrong count
  ASSERT_TRUE(server.Push("ChatDeleted", Json::array()));           // no argument
  // The one good message goes last. Messages are handled in order, so once its 5 is recorded the
  // seven bad ones before it have been dealt with.
  ASSERT_TRUE(server.Push("ChatDeleted", Json::array({5})));

  ASSERT_TRUE(WaitUntil([&] { return calls.Size() == 1; }));
  EXPECT_EQ(calls.Items(), std::vector<std::string>{"5"});
  // Seven messages were dropped, so at least seven lines are expected. Other lines of this
  // connection may add to the count.
  EXPECT_GE(log.Count("HubConnection [test]:: "), 7) << "every dropped message is logged";
  EXPECT_TRUE(log.HasPrefix("HubConnection [test]:: no handler for 'NoSuchTarget'"));
  EXPECT_TRUE(log.HasPrefix("HubConnection [test]:: ChatDeleted:: expected 1 argument(s), got 2"));
  EXPECT_EQ(connection.State(), HubConnectionState::Connected);
  EXPECT_EQ(server.OpenConnectionCount(), 1);
  EXPECT_EQ(closed.Size(), 0u);
}

TEST_F(HubConnectionTest, PingsKeepTheConnectionAliveAndSilenceClosesIt) {
  HubConnectionOptions options = Options();
  // Short real-time intervals: three pings take about 150 ms, well inside the 400 ms the client
  // tolerates without hearing from the server.
  options.keepAliveInterval = 50ms;
  options.serverTimeout = 400ms;
  HubConnection connection(options);
  WatchClosed(connection);
  ASSERT_EQ(StartAndWait(connection), std::nullopt);

  // The client pings when it has sent nothing for the keep-alive interval.
  ASSERT_TRUE(WaitUntil([&] { return server.ReceivedOfType(MessageType::Ping).size() >= 3; }));

  // Server pings keep it open well past the time-out...
  QTimer pinger;
  // The timer lives on the test thread and fires only while events are pumped, so the pings go out
  // during PumpFor.
  QObject::connect(&pinger, &QTimer::timeout, [&] { server.SendPing(); });
  pinger.start(100);
  // Ten pings' worth of time and two and a half times the 400 ms time-out, so a connection that
  // ignored server pings would have closed by now.
  PumpFor(1000);
  EXPECT_EQ(connection.State(), HubConnectionState::Connected);
  EXPECT_EQ(closed.Size(), 0u);

  // ...and when they stop, the connection closes with an error.
  pinger.stop();
  ASSERT_TRUE(WaitUntil([&] { return closed.Size() == 1; }, 3000));
  EXPECT_NE(closed.Items()[0].find("Server timeout"), std::string::npos) << closed.Items()[0];
  // Read right after the notification without another wait, so the state has to change before the
  // closed callback runs.
  EXPECT_EQ(connection.State(), HubConnectionState::Disconnected);
}

TEST_F(HubConnectionTest, ClosedTellsWhetherTheCloseCarriedAnError) {
  struct Case {
    const char* name;
    // Takes both ends, because the last case closes from the client and the others from the
    // server.
    std::function<void(SignalRFixtureServer&, HubConnection&)> close;
    std::string expected;  // "<none>" or a part of the error
  };
  const std::vector<Case> cases = {
      {"server close with error", [](auto& s, auto&) { s.CloseWithError("Game over"); },
       "Server closed the connection with an error: Game over"},
      {"server close without error", [](auto& s, auto&) { s.CloseClean(); }, "<none>"},
      {"socket dropped", [](auto& s, auto&) { s.Drop(); }, "WebSocket"},
      {"stopped by the client", [](auto&, auto& c) { c.Stop(); }, "<none>"},
  };
  for (const Case& c : cases) {
    // A new recorder for each round, so the wait for one item starts from zero. It is declared
    // before the connection whose callback refers to it.
    Recorder seen;
    HubConnection connection(Options());
    connection.OnClosed(
        [&](const std::optional<std::string>& error) { seen.Add(error ? *error : "<none>"); });
    ASSERT_EQ(StartAndWait(connection), std::nullopt) << c.name;
    c.close(server, connection);
    ASSERT_TRUE(WaitUntil([&] { return seen.Size() == 1; })) << c.name;
    if (c.expected == "<none>") {
      EXPECT_EQ(seen.Items()[0], "<none>") << c.name;
    } else {
      EXPECT_NE(seen.Items()[0].find(c.expected), std::string::npos) << c.name << ": " << seen.Items()[0];
    }
    EXPECT_EQ(connection.State(), HubConnectionState::Disconnected) << c.name;
  }
}

TEST_F(HubConnectionTest, ReconnectNotificationsFireOnlyWithAPolicy) {
  {
    // The block destroys this connection before the second half begins, so the later drops concern
    // only the connection with a policy.
    Recorder reconnecting;
    HubConnection plain(Options());
    WatchClosed(plain);
    plain.OnReconnecting([&](const std::optional<std::string>&) { reconnecting.Add("reconnecting"); });
    ASSERT_EQ(StartAndWait(plain), std::nullopt);
    server.Drop();
    ASSERT_TRUE(WaitUntil([&] { return closed.Size() == 1; }));
    // Gives a notification that should not come the time to show itself before the count is
    // checked.
    PumpFor(100);
    EXPECT_EQ(reconnecting.Size(), 0u);
  }

  Recorder events;
  HubConnectionOptions options = Options();
  // Returning a delay asks for another attempt and returning nothing gives up. Counts 0, 1 and 2
  // each yield 20 ms and count 3 yields nothing, so a lost connection gets three attempts.
  options.reconnectPolicy = [](const RetryContext& context) -> std::optional<std::chrono::milliseconds> {
    if (context.previousRetryCount >= 3) return std::nullopt;
    return 20ms;
  };
  HubConnection connection(options);
  connection.OnClosed([&](const std::optional<std::string>&) { events.Add("closed"); });
  connection.OnReconnecting(
      [&](const std::optional<std::string>& error) { events.Add("reconnecting:" + error.value_or("")); });
  connection.OnReconnected(
      [&](const std::optional<std::string>& id) { events.Add("reconnected:" + id.value_or("")); });
  ASSERT_EQ(StartAndWait(connection), std::nullopt);
  // Earlier starts in this test have already shaken hands, so the reconnect is measured against
  // this count.
  const int before = server.HandshakeCount();
  server.Drop();
  ASSERT_TRUE(WaitUntil([&] { return events.Size() == 2; }));
  // rfind with position 0 tests for a prefix: the item must begin with this text.
  EXPECT_EQ(events.Items()[0].rfind("reconnecting:WebSocket", 0), 0u) << events.Items()[0];
  EXPECT_EQ(events.Items()[1], "reconnected:" + server.LastConnectionId());
  EXPECT_EQ(connection.State(), HubConnectionState::Connected);
  EXPECT_EQ(server.HandshakeCount(), before + 1);

  // While the server refuses, the policy's attempts run out and the connection closes.
  server.SetNegotiateMode(SignalRFixtureServer::NegotiateMode::Unauthorized);
  // The refusal affects new negotiations only. The open connection has to be dropped before the
  // policy comes into play.
  server.Drop();
  // Two items were there already. The drop adds one "reconnecting" and the final "closed", and the
  // failed attempts in between add nothing.
  ASSERT_TRUE(WaitUntil([&] { return events.Size() == 4; }));
  EXPECT_EQ(events.Items()[3], "closed");
  EXPECT_EQ(connection.State(), HubConnectionState::Disconnected);
}

TEST_F(HubConnectionTest, DestroyingAConnectionInAnyStateIsQuiet) {
  // Stage 0 destroys right after Start, stage 1 once connected, and stage 2 with an invocation
  // outstanding.
  for (int stage = 0; stage < 3; ++stage) {
    auto connection = std::make_unique<HubConnection>(Options());
    WatchClosed(*connection);
    connection->Start([](const std::optional<std::string>&) {});
    if (stage >= 1) {
      ASSERT_TRUE(WaitUntil([&] { return connection->State() == HubConnectionState::Connected; }));
    }
    // The fixture server runs on this thread and no events are pumped between this call and the
    // reset, so the invocation is still unanswered when the connection goes.
    if (stage == 2) connection->Invoke("Pending", Json::array(), [](const InvocationResult&) {});
    connection.reset();
  }
  // Lets late callbacks surface. Destruction must not be reported as a close in any of the three
  // stages.
  PumpFor(50);
  EXPECT_EQ(closed.Size(), 0u);
}

}  // namespace
}  // namespace dana::hubs::test
