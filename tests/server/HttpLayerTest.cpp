// The HTTP layer over real loopback connections: the envelope on every answer, bad bodies,
// limits of size, time and rate, and internal faults.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>
#include <thread>

#include "ServerFixture.h"
#include "http/Envelope.h"
#include "http/UpgradeContext.h"

namespace dana::server::testing {
namespace {

using rest::ResultCode;

// Every answer is a whole envelope: the three members, "Code" a number.
void ExpectEnvelope(const TestResponse& response, ResultCode code) {
  const auto json = response.Json();
  // ASSERT leaves only this helper, so the calling test goes on with its next line after a
  // failure.
  ASSERT_TRUE(json.is_object()) << response.body;
  EXPECT_TRUE(json.contains("Message") && json.contains("Code") && json.contains("Model")) << response.body;
  EXPECT_EQ(json["Code"], static_cast<int>(code)) << response.body;
  // Header names are looked up in lower case; at() throws when the header is absent, which fails
  // the test as well.
  EXPECT_EQ(response.headers.at("content-type"), "application/json; charset=utf-8");
}

class HttpLayerTest : public ServerTest {};

TEST_F(HttpLayerTest, TheBareBaseAddressAnswersGetAndHead) {
  const auto get = Client().Get("/");
  EXPECT_EQ(get.status, 200u);
  ExpectEnvelope(get, ResultCode::Ok);
  const auto head = Client().Head("/");
  EXPECT_EQ(head.status, 200u);
  EXPECT_TRUE(head.body.empty());
  // HEAD must announce the length GET would send, although its own body is empty.
  EXPECT_EQ(head.headers.at("content-length"), std::to_string(get.body.size()));
}

TEST_F(HttpLayerTest, UnknownPathsAndMethodsGetAnEnvelope) {
  auto response = Client().Get("/api/v1/Nothing/Here");
  EXPECT_EQ(response.status, 404u);
  ExpectEnvelope(response, ResultCode::NotFound);
  // Login is there for POST only. A known path with the wrong method is therefore 405 with an
  // Allow header, and its envelope says GeneralError, not NotFound.
  response = Client().Get("/api/v1/Auth/Login");
  EXPECT_EQ(response.status, 405u);
  ExpectEnvelope(response, ResultCode::GeneralError);
  EXPECT_EQ(response.headers.at("allow"), "POST");
  // Paths match without regard to case or a trailing slash.
  EXPECT_EQ(Client().Get("/API/V1/startup/getstartupdata/").status, 200u);
}

TEST_F(HttpLayerTest, BadBodiesAreRefusedWithAMessageSayingWhatIsWrong) {
  struct Case {
    const char* body;
    const char* mentions;
  };
  // The rows go from no body, through broken JSON and JSON that is no object, to members of the
  // wrong type; the last holds bytes that are not valid UTF-8. The lower-case "mobilenumber" row
  // shows that names match without regard to case while the message uses the declared spelling.
  const Case cases[] = {
      {"", "empty"},
      {"{\"MobileNumber\": ", "not valid JSON"},
      {"[1, 2]", "JSON object"},
      {"\"text\"", "JSON object"},
      {"{\"MobileNumber\": 9120000000}", "MobileNumber"},
      {"{\"mobilenumber\": [\"0912\"]}", "MobileNumber"},
      {"{\"MobileNumber\": \"09120000000\", \"Password\": {\"a\": 1}}", "Password"},
      {"{\"MobileNumber\": \"09120000000\", \"Platform\": \"Android\"}", "Platform"},
      {"{\"MobileNumber\": \"09120000000\", \"Platform\": 1.5}", "Platform"},
      {"{\"MobileNumber\": \"\xff\xfe\"}", "JSON"},
  };
  for (const Case& c : cases) {
    const auto response = Client().Post("/api/v1/Auth/Login", c.body);
    EXPECT_EQ(response.status, 400u) << c.body;
    ExpectEnvelope(response, ResultCode::GeneralError);
    const auto message = response.Envelope().Message.value_or("");
    EXPECT_NE(message.find(c.mentions), std::string::npos) << c.body << " -> " << message;
  }
  // Unknown members are ignored, null members count as absent, enum names are accepted.
  const auto tolerant = Client().Post(
      "/api/v1/Auth/Login",
      R"({"MobileNumber": "09120000000", "Password": null, "Extra": 1, "Platform": "androidmyket"})");
  // The body got through and only the login itself failed: such an outcome is a code in the
  // envelope under HTTP status 200, unlike the 400 of a body that cannot be read.
  EXPECT_EQ(tolerant.status, 200u);
  EXPECT_EQ(tolerant.Envelope().Result, ResultCode::LoginByPasswordError);
  // A wrong query value is refused the same way.
  const auto query = Client().Get("/api/v1/Startup/GetStartupData?platform=one");
  EXPECT_EQ(query.status, 400u);
  ExpectEnvelope(query, ResultCode::GeneralError);
}

TEST_F(HttpLayerTest, AnOversizedBodyIsRefusedAndTheServerGoesOn) {
  // The digits alone are 10 bytes over the limit, so the body stays too large whatever the JSON
  // around them adds.
  const std::string big =
      "{\"MobileNumber\": \"" + std::string(settings_.http.maxBodyBytes + 10, '1') + "\"}";
  const auto response = Client().Post("/api/v1/Auth/Login", big);
  EXPECT_EQ(response.status, 413u);
  ExpectEnvelope(response, ResultCode::GeneralError);
  EXPECT_EQ(Client().Get("/").status, 200u);
}

TEST_F(HttpLayerTest, MalformedHttpGetsAnEnvelopeOrIsClosed) {
  // Raw sends the bytes as they stand and returns text, so the status and the envelope's code are
  // searched for in it instead of going through ExpectEnvelope.
  const std::string garbage = Client().Raw("THIS IS NOT HTTP\r\n\r\n", std::chrono::seconds(5));
  EXPECT_NE(garbage.find("400"), std::string::npos) << garbage;
  EXPECT_NE(garbage.find("\"Code\":1"), std::string::npos) << garbage;
  // "zz" is not a pair of hex digits, so the path cannot be decoded although the request is
  // otherwise well formed.
  const std::string badEscape =
      Client().Raw("GET /api/v1/%zz HTTP/1.1\r\nHost: x\r\n\r\n", std::chrono::seconds(5));
  EXPECT_NE(badEscape.find("400"), std::string::npos) << badEscape;
  EXPECT_EQ(Client().Get("/").status, 200u);
}

class RequestTimeLimitTest : public ServerTest {
  void Configure(Settings& s) override { s.http.requestTimeoutSeconds = 1; }
};

TEST_F(RequestTimeLimitTest, ARequestThatDoesNotArriveWholeInTimeIsDropped) {
  const auto started = std::chrono::steady_clock::now();
  // Headers promise a body that never comes.
  const std::string answer = Client().Raw(
      "POST /api/v1/Auth/Login HTTP/1.1\r\nHost: x\r\nContent-Length: 50\r\n\r\n{", std::chrono::seconds(10));
  // The connection is closed without any answer, not even an envelope: 49 of the 50 promised bytes
  // are still outstanding when the time is up.
  EXPECT_TRUE(answer.empty()) << answer;
  // 8 s lies between the server's limit of 1 s and the 10 s Raw is given, so passing shows that
  // the server ended the exchange and not the client's own wait.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
  EXPECT_EQ(Client().Get("/").status, 200u);
}

class RateLimitTest : public ServerTest {
  void Configure(Settings& s) override {
    // A full bucket lets 5 requests through at once and then gains one per second; the counts in
    // the test below follow from these two numbers.
    s.rateLimit.burst = 5;
    s.rateLimit.requestsPerSecond = 1;
  }
};

TEST_F(RateLimitTest, RequestsPastTheLimitGet429UntilTheBucketRefills) {
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Client().Get("/").status, 200u) << i;
  // A different path from the five before it, so this also shows that paths share one bucket. At
  // one request per second the next is due in 1 s, hence the Retry-After of "1".
  const auto limited = Client().Get("/api/v1/Startup/GetStartupData");
  EXPECT_EQ(limited.status, 429u);
  ExpectEnvelope(limited, ResultCode::GeneralError);
  EXPECT_EQ(limited.headers.at("retry-after"), "1");
  // Two seconds at one per second put two requests back, so two calls pass and the third is
  // refused again.
  clock_.Advance(std::chrono::seconds(2));
  EXPECT_EQ(Client().Get("/").status, 200u);
  EXPECT_EQ(Client().Get("/").status, 200u);
  EXPECT_EQ(Client().Get("/").status, 429u);
}

class InternalFaultTest : public ServerTest {
 protected:
  void SetUp() override {
    // The base SetUp has already started the server, so the route needs a Stop and a second Start
    // of the same object.
    ServerTest::SetUp();
    // A route added before the start, failing inside.
    server_->Stop();
    server_->Routes().Add("GET", "/test/fail", [](const HttpRequest&) -> HttpResponse {
      throw std::runtime_error("disk on fire at sector 7");
    });
    server_->Start();
  }
};

TEST_F(InternalFaultTest, AFailingHandlerAnswers500WithTheDetailOnlyInTheLog) {
  const auto response = Client().Get("/test/fail");
  EXPECT_EQ(response.status, 500u);
  ExpectEnvelope(response, ResultCode::GeneralError);
  // The exception's text may reach the log but not the client, so the same phrase is looked for in
  // both places.
  EXPECT_EQ(response.body.find("sector 7"), std::string::npos);
  bool logged = false;
  for (const auto& line : log_->Lines()) logged |= line.find("disk on fire at sector 7") != std::string::npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ(Client().Get("/").status, 200u);
}

class UpgradeTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    server_->Stop();
    // A stand-in hub: accepts the WebSocket, says hello and drops the connection.
    server_->Routes().AddUpgrade("/signalr/main", [](UpgradeContext&& context) {
      namespace websocket = boost::beast::websocket;
      // The handler takes over the socket. When it returns, ws is destroyed and the connection
      // goes with it, without a WebSocket close.
      websocket::stream<boost::beast::tcp_stream> ws(std::move(context.stream));
      // The HTTP layer has already read the upgrade request off the stream, so accept gets the
      // parsed request instead of reading one.
      ws.accept(context.request);
      // Echoing "id" lets the test see that the parsed query reaches the handler.
      ws.write(boost::asio::buffer(std::string("hello ") + context.info.Query("id").value_or("")));
    });
    server_->Start();
  }
};

TEST_F(UpgradeTest, AWebSocketUpgradeIsHandedToItsPathsHandlerOnTheSamePort) {
  namespace websocket = boost::beast::websocket;
  boost::asio::io_context ioc;
  websocket::stream<boost::beast::tcp_stream> ws(ioc);
  ws.next_layer().expires_after(std::chrono::seconds(10));
  ws.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), server_->Port()});
  ws.handshake("127.0.0.1", "/signalr/main?id=7");
  boost::beast::flat_buffer buffer;
  ws.read(buffer);
  EXPECT_EQ(boost::beast::buffers_to_string(buffer.data()), "hello 7");
  // REST goes on beside it, and an upgrade to a path without a handler is an ordinary request.
  EXPECT_EQ(Client().Get("/").status, 200u);
  // The headers form a complete upgrade request, so the path without a handler is the one reason
  // for the 404.
  const auto other = Client().Get("/signalr/none", {{"Connection", "Upgrade"},
                                                    {"Upgrade", "websocket"},
                                                    {"Sec-WebSocket-Version", "13"},
                                                    {"Sec-WebSocket-Key", "dGhlIHNhbXBsZSBub25jZQ=="}});
  EXPECT_EQ(other.status, 404u);
  ExpectEnvelope(other, ResultCode::NotFound);
}

TEST_F(HttpLayerTest, ManyConcurrentClientsAreAllAnswered) {
  std::vector<std::thread> threads;
  std::atomic<int> ok{0};
  // 16 threads share 4 device ids (t % 4), so four threads at a time ask for the same guest and
  // race to create it. 16 times 10 calls make the 160 expected below.
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        const auto envelope = Post("/api/v1/Auth/LoginAsNewGuest",
                                   {{"EncryptedDeviceId", EncryptedDevice("c-" + std::to_string(t % 4))}})
                                  .Envelope();
        if (envelope.Result == ResultCode::Ok) ++ok;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(ok, 160);
  // Four devices, four accounts, however the requests interleaved.
  for (int d = 0; d < 4; ++d) {
    const auto a =
        Get("/api/v1/Startup/GetGameData", LoginAsNewGuest("c-" + std::to_string(d)).accessToken).Json();
    EXPECT_EQ(a["Model"]["AccountDetails"]["Id"].get<int>() >= 1, true);
  }
}

TEST_F(HttpLayerTest, StartupDataCarriesTheVersionPolicyAndTheTehranTime) {
  const auto envelope = Client().Get("/api/v1/Startup/GetStartupData?platform=2").Envelope();
  ASSERT_EQ(envelope.Result, ResultCode::Ok);
  EXPECT_EQ(envelope.Data["MinVersion"], settings_.versionPolicy.minVersion);
  EXPECT_EQ(envelope.Data["TargetVersion"], settings_.versionPolicy.targetVersion);
  EXPECT_EQ(envelope.Data["TokenPlatform"], 2);
  const std::string time = envelope.Data.value("ServerTime", "");
  // The last six characters of the timestamp are its offset from UTC.
  EXPECT_EQ(time.substr(time.size() - 6), "+03:30") << time;
}

class PlatformPolicyTest : public ServerTest {
  void Configure(Settings& s) override {
    // Starts from the general policy, so members not set here keep their general values.
    VersionPolicy myket = s.versionPolicy;
    myket.minVersion = "0.2.0";
    myket.targetVersion = "0.3.0";
    myket.updateLink = "https://store.example/dana";
    s.platformVersionPolicies[2] = myket;
  }
};

TEST_F(PlatformPolicyTest, AStoreBuildCanHaveItsOwnVersionPolicy) {
  const auto myket = Client().Get("/api/v1/Startup/GetStartupData?platform=2").Envelope();
  EXPECT_EQ(myket.Data["TargetVersion"], "0.3.0");
  EXPECT_EQ(myket.Data["UpdateLink"], "https://store.example/dana");
  // Platform 1 has no entry in platformVersionPolicies and falls back to the general policy.
  const auto bazaar = Client().Get("/api/v1/Startup/GetStartupData?platform=1").Envelope();
  EXPECT_EQ(bazaar.Data["TargetVersion"], settings_.versionPolicy.targetVersion);
}

TEST_F(HttpLayerTest, NotificationTokenIsStoredForTheSignedInAccount) {
  const SignIn guest = LoginAsNewGuest("dev-1");
  EXPECT_EQ(Post("/api/v1/Startup/SetNotificationToken", {{"Token", "push-1"}}).Envelope().Result,
            ResultCode::InvalidToken);
  // Sent with a valid token, so the number in place of a string is the one thing wrong with it.
  EXPECT_EQ(Post("/api/v1/Startup/SetNotificationToken", {{"Token", 12}}, guest.accessToken).status, 400u);
  const auto set =
      Post("/api/v1/Startup/SetNotificationToken", {{"Token", "push-1"}}, guest.accessToken).Envelope();
  EXPECT_EQ(set.Result, ResultCode::Ok);
  EXPECT_EQ(set.Data, true);
  // Read back through another endpoint, which shows the token was stored with the account and not
  // just acknowledged.
  EXPECT_EQ(Get("/api/v1/Startup/GetGameData", guest.accessToken)
                .Json()["Model"]["AccountDetails"]["NotificationToken"],
            "push-1");
}

}  // namespace
}  // namespace dana::server::testing
