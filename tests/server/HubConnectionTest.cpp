// The hubs' connection life: negotiate, the upgrade and its credentials, the handshake, the
// hub protocol's invocations and completions, keep-alive, time-outs and closing.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <functional>
#include <thread>

#include "HubFixture.h"
#include "signalr/HubArguments.h"

namespace dana::server::testing {
namespace {

using Json = nlohmann::ordered_json;

// Adds a raw socket to the hub fixture, for a test that must decide which bytes go out in one
// write.
class HubConnectionTest : public HubTest {
 protected:
  // Writes `bytes` on a new connection and returns what arrives within `wait`.
  std::string RawExchange(const std::string& bytes, std::chrono::milliseconds wait) {
    namespace asio = boost::asio;
    asio::io_context ioc;
    asio::ip::tcp::socket socket(ioc);
    socket.connect({asio::ip::make_address("127.0.0.1"), server_->Port()});
    asio::write(socket, asio::buffer(bytes));
    std::string received;
    char chunk[4096];
    // The handler starts the next read itself, so it needs a named std::function it can refer to.
    // Everything it captures is a local of this method, which works because ioc runs only inside
    // run_for below.
    std::function<void()> read = [&] {
      socket.async_read_some(asio::buffer(chunk), [&](boost::system::error_code ec, std::size_t n) {
        received.append(chunk, n);
        if (!ec) read();
      });
    };
    read();
    // Returns early when the peer closes, since no read is then pending; a connection that stays
    // open costs the whole wait. A read still pending at the end is dropped uncalled with ioc.
    ioc.run_for(wait);
    return received;
  }
};

TEST_F(HubConnectionTest, NegotiateAnswersVersionOneWithTheWebSocketsTransportOnly) {
  const Account account = NewAccount();
  for (const std::string hub : {"main", "game"}) {
    const auto response = Negotiate(hub, account.token);
    ASSERT_EQ(response.status, 200u) << response.body;
    const Json body = Json::parse(response.body);
    EXPECT_EQ(body["negotiateVersion"], 1);
    EXPECT_TRUE(body["connectionToken"].is_string());
    EXPECT_TRUE(body["connectionId"].is_string());
    // The token opens the WebSocket as the "id" of the upgrade, while the id merely names the
    // connection, as in WhoAmI's answer. Were they equal, knowing a connection's name would be
    // enough to claim it.
    EXPECT_NE(body["connectionToken"], body["connectionId"]);
    EXPECT_EQ(body["availableTransports"],
              Json::parse(R"([{"transport":"WebSockets","transferFormats":["Text","Binary"]}])"));
  }
  // Version 0 has no separate token; a version above 1 is answered with 1.
  const Json zero = Json::parse(Negotiate("main", account.token, "").body);
  EXPECT_EQ(zero["negotiateVersion"], 0);
  EXPECT_FALSE(zero.contains("connectionToken"));
  EXPECT_EQ(Json::parse(Negotiate("main", account.token, "?negotiateVersion=7").body)["negotiateVersion"], 1);
  // A version that is no number is a bad request; it is not treated as version 0.
  EXPECT_EQ(Negotiate("main", account.token, "?negotiateVersion=abc").status, 400u);
}

TEST_F(HubConnectionTest, NegotiateWithoutAValidTokenIs401) {
  const Account account = NewAccount();
  struct Case {
    const char* name;
    Headers headers;
  };
  // The "not a bearer" row carries a token that would be good, so it is the scheme alone that gets
  // it refused.
  const std::vector<Case> cases = {
      {"no token", {}},
      {"wrong token", {{"Authorization", "Bearer not-a-token"}}},
      {"not a bearer", {{"Authorization", "Basic " + account.token}}},
      {"empty bearer", {{"Authorization", "Bearer "}}},
  };
  for (const auto& c : cases) {
    const auto response = Client().Post("/signalr/main/negotiate?negotiateVersion=1", "", c.headers);
    EXPECT_EQ(response.status, 401u) << c.name;
    EXPECT_EQ(response.Envelope().Result, rest::ResultCode::InvalidToken) << c.name;
    EXPECT_EQ(response.headers.count("www-authenticate"), 1u) << c.name;
  }
}

TEST_F(HubConnectionTest, AnUpgradeWithoutTheRightCredentialsOrConnectionTokenIsRefused) {
  const Account me = NewAccount();
  const Account other = NewAccount();
  // Negotiates anew on each call, because a connection token works once. Each row that uses it
  // gets an unspent one and is wrong in just the respect its name gives.
  const auto token = [&](const std::string& hub, const std::string& bearer) {
    return Negotiate(hub, bearer).Json().value("connectionToken", "");
  };
  const std::string used = token("main", me.token);
  {
    HubTestClient first(server_->Port());
    // Spends the token. The client is gone at the end of the block, and the "used before" row
    // shows that closing the connection does not make its token valid again.
    ASSERT_EQ(first.Open("/signalr/main?id=" + used, Bearer(me.token)), 101u);
  }
  struct Case {
    const char* name;
    std::string target;
    Headers headers;
    unsigned status;
  };
  // Bad credentials are 401, even with a good connection token. With good credentials a connection
  // token that is unknown, spent, or belongs to another hub or account is 404 in each case, so the
  // answer does not tell which of these it was.
  const std::vector<Case> cases = {
      {"no token", "/signalr/main?id=" + token("main", me.token), {}, 401},
      {"wrong token", "/signalr/main?id=" + token("main", me.token), Bearer("forged"), 401},
      {"wrong token in the query",
       "/signalr/main?id=" + token("main", me.token) + "&access_token=forged",
       {},
       401},
      {"unknown connection token", "/signalr/main?id=made-up", Bearer(me.token), 404},
      {"connection token used before", "/signalr/main?id=" + used, Bearer(me.token), 404},
      {"connection token of the other hub", "/signalr/main?id=" + token("game", me.token), Bearer(me.token),
       404},
      {"connection token of another account", "/signalr/main?id=" + token("main", other.token),
       Bearer(me.token), 404},
  };
  for (const auto& c : cases) {
    HubTestClient client(server_->Port());
    EXPECT_EQ(client.Open(c.target, c.headers), c.status) << c.name << client.RefusalBody();
    EXPECT_FALSE(client.RefusalBody().empty()) << c.name << client.RefusalBody();
  }
}

TEST_F(HubConnectionTest, AConnectionTokenExpiresWhenItsWebSocketDoesNotCome) {
  const Account account = NewAccount();
  // The running server was started with the old settings, so the new limit needs the restart.
  settings_.hubs.negotiateTimeoutMs = 50;
  Restart();
  const std::string id = Negotiate("main", account.token).Json().value("connectionToken", "");
  // The wait is in real time: 120 ms against a limit of 50 ms. An expired token then gets the same
  // 404 as one that was never issued.
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  HubTestClient client(server_->Port());
  EXPECT_EQ(client.Open("/signalr/main?id=" + id, Bearer(account.token)), 404u);
}

TEST_F(HubConnectionTest, BothHeadersReachTheConnectionAndTheTokenMayComeInTheQuery) {
  const Account account = NewAccount();
  auto client = Connect("main", account.token, "phone-42");
  const Json me = WhoAmI(*client);
  EXPECT_EQ(me["userId"], account.userId);
  EXPECT_EQ(me["uniqueId"], "phone-42");
  // Compared with the whole list, so the user must have exactly this one connection. The check has
  // to stay ahead of the second client below.
  EXPECT_EQ(MainHub().ConnectionsOf(account.userId),
            std::vector<std::string>{me["connectionId"].get<std::string>()});

  // As browsers send it: the token as "access_token"; and without negotiating first.
  HubTestClient query(server_->Port());
  // There is no "id" in the target: the connection is made by the upgrade itself, and its id comes
  // from the server as usual.
  ASSERT_EQ(query.Open("/signalr/main?access_token=" + account.token, {{"UniqueId", "tab-1"}}), 101u);
  // An empty object is the handshake's success answer; a refusal would carry an "error" member.
  EXPECT_EQ(query.Handshake(), Json::object());
  const Json fresh = WhoAmI(query);
  EXPECT_EQ(fresh["userId"], account.userId);
  EXPECT_EQ(fresh["uniqueId"], "tab-1");
  EXPECT_NE(fresh["connectionId"], me["connectionId"]);
}

// The HTTP reader may take in the frame together with the request. Those bytes have to be handed
// on to the WebSocket, or the handshake would never be answered.
TEST_F(HubConnectionTest, BytesSentRightBehindTheUpgradeRequestAreNotLost) {
  const Account account = NewAccount();
  const std::string id = Negotiate("main", account.token).Json().value("connectionToken", "");
  // The handshake as a masked client text frame, in the same write as the upgrade request.
  const std::string handshake = R"({"protocol":"json","version":1})"
                                "\x1e";
  const unsigned char mask[4] = {0x12, 0x34, 0x56, 0x78};
  // 0x81 is a final text frame. The second byte is the mask bit plus the length, a form that holds
  // lengths up to 125; the handshake has 32 bytes with its separator, which gives 0xA0.
  std::string frame = {'\x81', static_cast<char>(0x80 | handshake.size())};
  frame.append(reinterpret_cast<const char*>(mask), 4);
  // WebSocket clients must mask their payload: each byte is XORed with the mask byte at its
  // position modulo 4, and the server undoes it the same way.
  for (std::size_t i = 0; i < handshake.size(); ++i)
    frame.push_back(static_cast<char>(handshake[i] ^ mask[i % 4]));
  const std::string request = "GET /signalr/main?id=" + id +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
                              "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                              "Authorization: Bearer " +
                              account.token + "\r\n\r\n";
  const std::string answer = RawExchange(request + frame, std::chrono::milliseconds(500));
  // rfind from position 0 matches only at the very start, so the answer has to begin with the 101.
  EXPECT_EQ(answer.rfind("HTTP/1.1 101", 0), 0u) << answer;
  // The server's frame with the handshake answer: text, unmasked, "{}" and the separator.
  EXPECT_NE(answer.find(std::string("\x81\x03{}\x1e", 5)), std::string::npos);
}

TEST_F(HubConnectionTest, AHandshakeForAnotherProtocolOrVersionIsAnsweredWithAnErrorAndClosed) {
  const Account account = NewAccount();
  struct Case {
    const char* name;
    std::string frame;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"messagepack",
       R"({"protocol":"messagepack","version":1})"
       "\x1e",
       "The protocol 'messagepack' is not supported."},
      {"json version 2",
       R"({"protocol":"json","version":2})"
       "\x1e",
       "The server does not support version 2 of the 'json' protocol."},
      {"not JSON", "hello\x1e", "The handshake request is not a JSON object."},
      {"no protocol",
       R"({"version":1})"
       "\x1e",
       "The handshake request names no protocol."},
  };
  for (const auto& c : cases) {
    // A fresh connection for each row, because a failed handshake ends the one it was sent on.
    const std::string id = Negotiate("main", account.token).Json().value("connectionToken", "");
    HubTestClient client(server_->Port());
    ASSERT_EQ(client.Open("/signalr/main?id=" + id, Bearer(account.token)), 101u);
    client.SendFrame(c.frame);
    const auto answer = client.Next();
    ASSERT_TRUE(answer.has_value()) << c.name;
    EXPECT_EQ(*answer, Json({{"error", c.error}})) << c.name;
    // 1000 is the normal close code: the refusal is told in the error message, not by the way the
    // WebSocket closes.
    EXPECT_EQ(client.WaitClosed(), 1000) << c.name;
  }
  // Watches for 50 ms that no connection turns up: a refused handshake must not leave the user
  // registered with the hub.
  EXPECT_FALSE(Eventually([&] { return MainHub().ConnectionsOf(account.userId).size() > 0; },
                          std::chrono::milliseconds(50)));
}

TEST_F(HubConnectionTest, InvocationsMatchMethodNamesWithoutRegardToCaseAndAreCompleted) {
  const Account account = NewAccount();
  auto client = Connect("main", account.token);
  client->Invoke("whoami", Json::array(), "a");
  auto completion = client->Next();
  ASSERT_TRUE(completion);
  // Type 3 is a completion in the hub protocol; its invocationId ties it to the call it answers.
  EXPECT_EQ((*completion)["type"], 3);
  EXPECT_EQ((*completion)["invocationId"], "a");
  EXPECT_EQ((*completion)["result"]["userId"], account.userId);
  EXPECT_FALSE(completion->contains("error"));

  // A method without a result completes with neither "result" nor "error".
  client->Invoke("SetVoiceId", Json::array({"voice-7"}), "b");
  // Compared as a whole, so a "result" of null would fail here too.
  EXPECT_EQ(client->Next(), Json({{"type", 3}, {"invocationId", "b"}}));
}

TEST_F(HubConnectionTest, EveryClientCallOfBothHubsIsCompletedAndWrongArgumentsAreErrors) {
  const Account account = NewAccount();
  auto main = Connect("main", account.token);
  auto game = Connect("game", account.token);
  struct Case {
    HubTestClient* client;
    const char* method;
    Json arguments;
    bool ok;
  };
  // Braces build a JSON array, so {4} is [4] and {nullptr} is one null argument, too many for
  // Like. The refused rows cover a wrong type, a fraction for an integer, 4294967296 (2^32, beyond
  // 32 bits), too few and too many arguments, and an unknown method. 9007199254740993 is 2^53 + 1,
  // which a double cannot hold, and must be taken as an integer. The account has started no match,
  // so "ok" means a completion without an error and nothing more.
  const std::vector<Case> cases = {
      {main.get(), "SetVoiceId", {"voice-1"}, true},
      {main.get(), "WatchingLiveGames", {true}, true},
      {main.get(), "MarkMessagesAsSeen", {9007199254740993LL}, true},
      {main.get(), "GetVoiceConnectionDetails", Json::array(), true},
      {game.get(), "MarkCategory", {4}, true},
      {game.get(), "MarkAsAnswer", {3}, true},
      {game.get(), "AddExtraTime", Json::array(), true},
      {game.get(), "RemoveTwoChoices", Json::array(), true},
      {game.get(), "Like", Json::array(), true},
      {game.get(), "Dislike", Json::array(), true},
      {game.get(), "SendGift", {12, 2}, true},
      {game.get(), "SendMessage", {"سلام"}, true},
      {main.get(), "SetVoiceId", {5}, false},
      {main.get(), "WatchingLiveGames", {"yes"}, false},
      {main.get(), "MarkMessagesAsSeen", {1.5}, false},
      {main.get(), "GetVoiceConnectionDetails", {1}, false},
      {game.get(), "MarkCategory", Json::array(), false},
      {game.get(), "MarkCategory", {"4"}, false},
      {game.get(), "MarkAsAnswer", {4294967296LL}, false},
      {game.get(), "SendGift", {12}, false},
      {game.get(), "SendGift", {12, 2, 3}, false},
      {game.get(), "Like", {nullptr}, false},
      {game.get(), "NoSuchMethod", Json::array(), false},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A new id for each call, so a late answer to an earlier row cannot pass for this one.
    const std::string id = std::to_string(++n);
    c.client->Invoke(c.method, c.arguments, id);
    const auto completion = c.client->Next();
    ASSERT_TRUE(completion) << c.method << " " << c.arguments.dump();
    EXPECT_EQ((*completion)["invocationId"], id);
    // Checks both directions: good calls must have no error, and refused calls must have one.
    EXPECT_EQ(completion->contains("error"), !c.ok)
        << c.method << " " << c.arguments.dump() << " -> " << completion->dump();
  }
  // Errors leave the connections up.
  EXPECT_EQ(WhoAmI(*main)["userId"], account.userId);
  game->Invoke("Like", Json::array(), "last");
  EXPECT_EQ(game->Next(), Json({{"type", 3}, {"invocationId", "last"}}));
}

TEST_F(HubConnectionTest, AFailingHandlerAnswersAnErrorCompletionAndTheConnectionStays) {
  // An exception is answered with a fixed sentence that names just the method, so "secret detail"
  // must not reach the client.
  MainHub().RegisterMethod("Explode",
                           [](const signalr::CallContext&, const signalr::Json&) -> signalr::HubResult {
                             throw std::runtime_error("secret detail");
                           });
  // An error the handler returns itself is passed on word for word. TypedMethod checks the
  // arguments first, so the handler does not run for the string "3"; the message counts arguments
  // from 1.
  MainHub().RegisterMethod(
      "Refuse", signalr::TypedMethod<int32_t>("Refuse", [](const signalr::CallContext&, int32_t n) {
        return signalr::HubResult::Error("No " + std::to_string(n) + " today.");
      }));
  const Account account = NewAccount();
  auto client = Connect("main", account.token);
  client->Invoke("Explode", Json::array(), "x");
  EXPECT_EQ(client->Next(),
            Json({{"type", 3},
                  {"invocationId", "x"},
                  {"error", "An unexpected error occurred invoking 'Explode' on the server."}}));
  client->Invoke("Refuse", {3}, "y");
  EXPECT_EQ(client->Next(), Json({{"type", 3}, {"invocationId", "y"}, {"error", "No 3 today."}}));
  client->Invoke("Refuse", {"3"}, "z");
  EXPECT_EQ((*client->Next())["error"], "Refuse: argument 1 must be a 32-bit integer");
  EXPECT_EQ(WhoAmI(*client)["userId"], account.userId);
}

TEST_F(HubConnectionTest, MalformedMessagesAreDroppedAndTheConnectionStays) {
  const Account account = NewAccount();
  auto client = Connect("main", account.token);
  // None of these can be answered: they are not JSON objects, have no usable type, carry no string
  // invocationId, are empty, or complete a call nobody made. The "WhoAmI" frames show that a
  // proper target alone does not earn an answer.
  for (const std::string frame : {"not json\x1e", "[1,2]\x1e",
                                  R"({"type":"one"})"
                                  "\x1e",
                                  R"({"type":42})"
                                  "\x1e",
                                  R"({"type":1,"target":"WhoAmI"})"
                                  "\x1e",
                                  R"({"type":1,"invocationId":7,"target":"WhoAmI","arguments":[]})"
                                  "\x1e",
                                  "\x1e",
                                  R"({"type":3,"invocationId":"nobody"})"
                                  "\x1e"}) {
    client->SendFrame(frame);
  }
  // An invocation whose caller waits gets told what is wrong with it.
  client->SendFrame(R"({"type":1,"invocationId":"bad","target":"WhoAmI","arguments":{}})"
                    "\x1e");
  // The first thing to arrive since the frames above, so its id "bad" also proves that none of
  // them was answered.
  const auto answer = client->Next();
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["invocationId"], "bad");
  EXPECT_TRUE(answer->contains("error"));
  EXPECT_EQ(WhoAmI(*client)["userId"], account.userId);
  EXPECT_FALSE(client->IsClosed());
}

TEST_F(HubConnectionTest, SeveralMessagesInOneFrameAndOneMessageOverSeveralFramesAreRead) {
  const Account account = NewAccount();
  auto client = Connect("main", account.token);
  // Messages end at the 0x1e separator, not at the end of a frame. This one frame holds a call, a
  // ping, a call without an id and another call, to be handled in that order.
  client->SendFrame(R"({"type":1,"invocationId":"1","target":"WhoAmI","arguments":[]})"
                    "\x1e"
                    R"({"type":6})"
                    "\x1e"
                    R"({"type":1,"target":"SetVoiceId","arguments":["v"]})"
                    "\x1e"
                    R"({"type":1,"invocationId":"2","target":"SetVoiceId","arguments":["w"]})"
                    "\x1e");
  EXPECT_EQ((*client->Next())["invocationId"], "1");
  // The non-blocking call in between is answered with nothing.
  EXPECT_EQ(client->Next(), Json({{"type", 3}, {"invocationId", "2"}}));
  // Ends in the middle of a message, without a separator, so the server has to keep the text until
  // the next frame completes it.
  client->SendFrame(R"({"type":1,"invocationId":"3",)");
  client->SendFrame(R"("target":"WhoAmI","arguments":[]})"
                    "\x1e");
  EXPECT_EQ((*client->Next())["invocationId"], "3");
}

TEST_F(HubConnectionTest, AStreamInvocationIsAnsweredWithAnError) {
  const Account account = NewAccount();
  auto client = Connect("game", account.token);
  client->SendFrame(R"({"type":4,"invocationId":"s","target":"Like","arguments":[]})"
                    "\x1e");
  const auto answer = client->Next();
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["invocationId"], "s");
  // A stream invocation (type 4) is refused even though Like exists as an ordinary method.
  EXPECT_EQ((*answer)["error"], "'Like' is not a streaming method.");
  client->SendFrame(R"({"type":5,"invocationId":"s"})"
                    "\x1e");
  // The cancel (type 5) just sent refers to a stream that never ran. It must pass in silence, so
  // the next answer has to be the one to this call.
  client->Invoke("Like", Json::array(), "after");
  EXPECT_EQ((*client->Next())["invocationId"], "after");
}

TEST_F(HubConnectionTest, AClientThatClosesIsForgotten) {
  const Account account = NewAccount();
  auto client = Connect("main", account.token);
  ASSERT_TRUE(Eventually([&] { return MainHub().IsUserConnected(account.userId); }));
  // Type 7 is the protocol's close message, here sent by the client; the server answers by closing
  // the WebSocket.
  client->SendFrame(R"({"type":7})"
                    "\x1e");
  EXPECT_EQ(client->WaitClosed(), 1000);
  // The client can see the close before the hub has dropped the connection from its lists, hence
  // the polling.
  EXPECT_TRUE(Eventually([&] { return !MainHub().IsUserConnected(account.userId); }));
}

TEST_F(HubConnectionTest, AMessageLargerThanTheLimitEndsTheConnection) {
  const Account account = NewAccount();
  auto client = Connect("main", account.token);
  // One byte over the limit and without a separator, so it is the size that ends the connection
  // and not the content.
  client->SendFrame(std::string(settings_.hubs.maxMessageBytes + 1, ' '));
  // Any close code will do here; the test does not fix which one an oversized message gets.
  EXPECT_NE(client->WaitClosed(), -1);
  EXPECT_TRUE(Eventually([&] { return !MainHub().IsUserConnected(account.userId); }));
}

class HubTimingTest : public HubTest {
 protected:
  // Short real-time limits keep these tests quick. Their order matters: a keep-alive of 100 ms
  // fits several times into the client's 400 ms and the handshake's 300 ms.
  void ConfigureHubs(HubSettings& hubs) override {
    hubs.keepAliveMs = 100;
    hubs.clientTimeoutMs = 400;
    hubs.handshakeTimeoutMs = 300;
  }
};

TEST_F(HubTimingTest, TheServerPingsAnIdleConnection) {
  const Account account = NewAccount();
  auto client = Connect("main", account.token);
  // Type 6 is a ping. It is due after 100 ms, well before the silent client is dropped at 400 ms.
  const auto ping = client->NextOfType(6, std::chrono::seconds(2));
  ASSERT_TRUE(ping);
  EXPECT_EQ(*ping, Json({{"type", 6}}));
}

TEST_F(HubTimingTest, AClientThatSendsNothingIsClosedWithAnError) {
  const Account account = NewAccount();
  auto client = Connect("main", account.token);
  // Looks for type 7 in particular because the server's own pings arrive in the meantime. They do
  // not count as a sign of life from the client.
  const auto close = client->NextOfType(7, std::chrono::seconds(3));
  ASSERT_TRUE(close);
  EXPECT_EQ((*close)["error"], "Server timeout elapsed without receiving a message from the client.");
  EXPECT_EQ(client->WaitClosed(), 1000);
  EXPECT_TRUE(Eventually([&] { return !MainHub().IsUserConnected(account.userId); }));
}

TEST_F(HubTimingTest, AClientThatPingsStaysConnected) {
  const Account account = NewAccount();
  auto client = Connect("main", account.token);
  // Eight pings 100 ms apart take 800 ms, twice the client time-out. The connection would be gone
  // by the end if pings did not restart it.
  for (int i = 0; i < 8; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client->SendFrame(R"({"type":6})"
                      "\x1e");
  }
  EXPECT_FALSE(client->IsClosed());
  EXPECT_EQ(WhoAmI(*client)["userId"], account.userId);
}

TEST_F(HubTimingTest, AWebSocketWithoutAHandshakeIsClosed) {
  const Account account = NewAccount();
  HubTestClient client(server_->Port());
  ASSERT_EQ(
      client.Open("/signalr/main?id=" + Negotiate("main", account.token).Json().value("connectionToken", ""),
                  Bearer(account.token)),
      101u);
  EXPECT_EQ(client.WaitClosed(std::chrono::seconds(3)), 1000);
  // Nothing at all was sent before the close, neither an error nor a ping, although the 300 ms
  // wait is longer than the 100 ms keep-alive: pings start only after the handshake.
  EXPECT_EQ(client.RecordCount(), 0u);
}

TEST_F(HubConnectionTest, StopClosesEveryConnectionAskingClientsToComeBack) {
  const Account account = NewAccount();
  auto main = Connect("main", account.token);
  auto game = Connect("game", account.token);
  // Stops the server under live connections, so both hubs have to say goodbye before their sockets
  // close.
  server_->Stop();
  for (auto* client : {main.get(), game.get()}) {
    // allowReconnect tells clients to come back, which sets a shutdown apart from the time-out
    // close above, where the client was at fault.
    EXPECT_EQ(client->NextOfType(7),
              Json({{"type", 7}, {"error", "The server is shutting down."}, {"allowReconnect", true}}));
    EXPECT_EQ(client->WaitClosed(), 1000);
  }
  // Started again, the hubs take connections as before.
  server_->Start();
  auto again = Connect("main", account.token);
  EXPECT_EQ(WhoAmI(*again)["userId"], account.userId);
}

}  // namespace
}  // namespace dana::server::testing
