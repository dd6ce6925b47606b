// The REST pipeline against a real HTTP server on loopback: request building, classification
// and popups, result handling, and what reaches the log.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "HttpFixtureServer.h"
#include "RestTestSupport.h"
#include "account/LoginResponse.h"
#include "engine/Task.h"
#include "leaderboards/LeaderboardUserModel.h"
#include "rest/ServiceHandler.h"

namespace dana::rest {
namespace {

using test::FixtureReply;
using test::HttpFixtureServer;
using wire::LogLevel;

// Expected popup text when no HTTP answer arrives at all. The time-out and dropped-connection
// tests compare against it exactly, line break included.
const QString kNoNetwork =
    QStringLiteral("دسترسی به شبکه امکان پذیر نیست.\nاتصال اینترنت خود را بررسی کنید.");

// Gives each test its own loopback server, pipeline and signed-in fake shell. Get and Post turn
// the callback interface into a return value by pumping events and frames until the callback has
// run, so a test reads as request, answer, checks.
class ServiceHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseNoProxy();
    // A fatal failure here makes googletest skip the test body, so no test runs against a server
    // that did not start.
    ASSERT_TRUE(server.Start());
    // The display-error callback appends to a member of this fixture, so the pipeline has to be
    // finished with before the fixture goes; TearDown sees to that. Requests run under the
    // lifetime passed as the last argument.
    handler = ServiceHandler::Create(
        server.BaseUrl(), [this](const QString& text) { displayErrors.push_back(text); },
        app::Platform::AndroidMyket, requests);
    // The header test expects exactly this token, and the credentials test searches the log for
    // it.
    shell.SignIn(QStringLiteral("tok-1"));
  }
  void TearDown() override {
    // Cancelling comes before the pipeline is released, because pending callbacks refer to locals
    // of a test body that has already ended.
    requests.CancelAll();
    handler.reset();
  }

  template <class T>
  std::optional<RequestResult<T>> Get(const QString& url, bool bypassAuth = false) {
    // Stays empty until the callback runs, so a caller can tell "never called back" (nullopt) from
    // a result that reports failure.
    std::optional<RequestResult<T>> got;
    handler->GetRequest<T>(
        url, std::nullopt, [&got](const RequestResult<T>& r) { got = r; }, bypassAuth);
    // The return value is dropped on purpose: if pumping gives up, the empty optional already
    // tells the caller.
    test::PumpUntil(clock, [&] { return got.has_value(); });
    return got;
  }

  template <class T>
  std::optional<RequestResult<T>> Post(const QString& url, const QString& body, bool bypassAuth = false) {
    // Same contract as Get. The body is handed over as text and is expected on the wire unchanged;
    // a null QString sends an empty body.
    std::optional<RequestResult<T>> got;
    handler->PostRequest<T>(
        url, body, [&got](const RequestResult<T>& r) { got = r; }, bypassAuth);
    test::PumpUntil(clock, [&] { return got.has_value(); });
    return got;
  }

  // Members are destroyed in reverse order, so the clock outlives the scoped registration that
  // refers to it, as well as the server, the requests and the pipeline. Manual mode leaves time in
  // the tests' hands, which lets the time-out test step over ten seconds.
  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scopedClock{clock};
  test::LogLines log;
  test::FakeShell shell;
  HttpFixtureServer server;
  // Kept apart from the pipeline so that a test can replace the handler while a request is still
  // running under this lifetime.
  engine::Lifetime requests;
  std::shared_ptr<ServiceHandler> handler;
  // Texts passed to the display-error callback, in order of arrival and with repeats kept.
  std::vector<QString> displayErrors;
};

// Compares without regard to case, as HTTP header names are case-insensitive. Returns the position
// of the first match, or -1 if the name is absent.
qsizetype IndexOf(const QList<QByteArray>& names, const QByteArray& name) {
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

// --- Building the request

TEST_F(ServiceHandlerTest, SendsTheThreeHeadersInOrderOnGetAndPost) {
  // This checks that an answer came back, not that it succeeded: an optional holding a failed
  // result is also true.
  ASSERT_TRUE(Get<bool>(QStringLiteral("/api/v1/Probe/Get")));
  ASSERT_TRUE(Post<bool>(QStringLiteral("/api/v1/Probe/Post"), QStringLiteral("{\n  \"A\": 1\n}")));
  ASSERT_EQ(server.RequestCount(), 2u);

  for (const auto& request : server.Requests()) {
    SCOPED_TRACE(request.method.toStdString());
    const QList<QByteArray> names = request.HeaderNames();
    const qsizetype auth = IndexOf(names, "Authorization");
    const qsizetype type = IndexOf(names, "Content-type");
    const qsizetype agent = IndexOf(names, "User-Agent");
    ASSERT_GE(auth, 0);
    // The order checks cover presence too. A missing header has index -1, which cannot be greater
    // than auth, already known to be 0 or more.
    EXPECT_LT(auth, type);
    EXPECT_LT(type, agent);
    // IndexOf ignores case, so the exact spelling needs a check of its own.
    EXPECT_EQ(names[type], "Content-type");  // the name as the pipeline writes it
    EXPECT_EQ(request.Header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(request.Header("Content-type"), "application/json; charset=UTF-8");
    EXPECT_EQ(request.Header("User-Agent"), ServiceHandler::UserAgent());
  }
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].target, "/api/v1/Probe/Get");
  EXPECT_EQ(server.Requests()[1].method, "POST");
  EXPECT_EQ(server.Requests()[1].body, "{\n  \"A\": 1\n}");
  EXPECT_TRUE(ServiceHandler::UserAgent().contains("; "));
}

// Passing true for bypassAuth lets the request leave without a token. The Authorization header is
// still sent, with nothing after the scheme.
TEST_F(ServiceHandlerTest, SendsBearerAloneWhenSignedOutOnAPublicRequest) {
  shell.SignOut();
  auto result = Post<bool>(QStringLiteral("/api/v1/Auth/Login"), QString(), true);
  ASSERT_TRUE(result);
  ASSERT_EQ(server.RequestCount(), 1u);
  // Trimming makes the check hold whether or not the space after "Bearer" survives transport.
  EXPECT_EQ(server.LastRequest().Header("Authorization").trimmed(), "Bearer");
  EXPECT_TRUE(server.LastRequest().body.isEmpty());
}

// A space becomes %20 rather than +, and the reserved characters inside a value are escaped:
// "x+y/z=" goes out as "x%2By%2Fz%3D". The & in the second value becomes %26, so it cannot split
// the pair. Each Persian letter becomes two UTF-8 bytes, the first one being %D8%AF.
TEST_F(ServiceHandlerTest, EscapesQueryValuesInMapOrder) {
  std::optional<RequestResult<bool>> got;
  // Called directly because the Get helper passes no query values.
  handler->GetRequest<bool>(
      QStringLiteral("/api/v1/Q"),
      QueryValues{{QStringLiteral("a b"), QStringLiteral("x+y/z=")},
                  {QStringLiteral("name"), QStringLiteral("دانا&k=v")}},
      [&got](const RequestResult<bool>& r) { got = r; }, false);
  ASSERT_TRUE(test::PumpUntil(clock, [&] { return got.has_value(); }));
  EXPECT_EQ(server.LastRequest().target,
            "/api/v1/Q?a%20b=x%2By%2Fz%3D&name=%D8%AF%D8%A7%D9%86%D8%A7%26k%3Dv");
  // Letters, digits and the four marks - . _ ~ pass through untouched, while + / = do not.
  EXPECT_EQ(ServiceHandler::EscapeQueryValue(QStringLiteral("Ab9-._~+/=")),
            QStringLiteral("Ab9-._~%2B%2F%3D"));
}

// --- Envelope, status and popups

struct EnvelopeCase {
  // Printed by SCOPED_TRACE, so that a failing check names its row.
  const char* name;
  int status;
  QByteArray body;
  QByteArray contentType;
  std::optional<QString> popup;  // expected popup text (not closable, no code, no action)
  ResultCode code;
  // Message expected in the callback's result. It can be missing although the popup shows one: the
  // 400 row puts "bad input" in the popup and passes nullopt here.
  std::optional<std::string> message;
  // Whether the warning for an error status is expected, with status, address and body.
  bool warningLine;
  // Whether the error line for an answer that cannot be read as an envelope is expected.
  bool errorLine;
};

// With status 200 the envelope's own code and message reach the callback. With 400 or 401 the
// callback gets a bare GeneralError, though a GeneralError envelope still opens its popup. HTML,
// an empty 200 body or a JSON array gives GeneralError and an error line without a popup. Codes
// are accepted as numbers or as names in any case: 0 is Ok and "notfound" is NotFound.
TEST_F(ServiceHandlerTest, ClassifiesEnvelopesAndStatuses) {
  const EnvelopeCase cases[] = {
      {"200 GeneralError", 200, R"({"Message":"خطای سرور","Code":"GeneralError","Model":null})",
       "application/json", QStringLiteral("خطای سرور"), ResultCode::GeneralError, "خطای سرور", false, false},
      {"400 GeneralError", 400, R"({"Message":"bad input","Code":1})", "application/json",
       QStringLiteral("bad input"), ResultCode::GeneralError, std::nullopt, true, false},
      {"401 empty", 401, "", "application/json", std::nullopt, ResultCode::GeneralError, std::nullopt, true,
       false},
      {"404 html", 404, "<html><body>Not Found</body></html>", "text/html", std::nullopt,
       ResultCode::GeneralError, std::nullopt, false, true},
      {"200 html", 200, "<html>proxy login</html>", "text/html", std::nullopt, ResultCode::GeneralError,
       std::nullopt, false, true},
      {"200 empty", 200, "", "application/json", std::nullopt, ResultCode::GeneralError, std::nullopt, false,
       true},
      {"200 array", 200, "[1,2]", "application/json", std::nullopt, ResultCode::GeneralError, std::nullopt,
       false, true},
      {"200 NotFound", 200, R"({"Message":"no guest","Code":"notfound"})", "application/json", std::nullopt,
       ResultCode::NotFound, "no guest", false, false},
      {"200 Ok", 200, R"({"Message":"done","Code":0,"Model":true})", "application/json", std::nullopt,
       ResultCode::Ok, "done", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Popups and log lines pile up in the fixture, so both are emptied to make the counts below
    // belong to this row alone.
    shell.CloseAll();
    log.Clear();
    server.Enqueue(FixtureReply::Text(c.status, c.body, c.contentType));
    auto result = Get<bool>(QStringLiteral("/api/v1/Case"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Result, c.code);
    EXPECT_EQ(result->Message, c.message);
    // Also holds for the last row, which answers "Model":true. For a bool request the outcome is
    // in the result code, and Data stays false.
    EXPECT_FALSE(result->Data);
    if (c.popup) {
      ASSERT_EQ(shell.popups.size(), 1u);
      EXPECT_EQ(shell.popups[0].text, *c.popup);
      EXPECT_FALSE(shell.popups[0].closable);
      EXPECT_FALSE(shell.popups[0].uniqueCode.has_value());
      EXPECT_FALSE(static_cast<bool>(shell.popups[0].onClick));
    } else {
      EXPECT_TRUE(shell.popups.empty());
    }
    const auto warnings =
        log.Find(LogLevel::NetworkWarning,
                 "Request finished Successfully, but the server sent an error. Status Code: ");
    EXPECT_EQ(!warnings.empty(), c.warningLine);
    if (c.warningLine) {
      // For the 400 row this gives "Status Code: 400-ProtocolError, Uri: <base>/api/v1/Case.
      // Message: " followed by the body as received. For the empty 401 row nothing follows
      // "Message: ".
      const std::string expected = "Status Code: " + std::to_string(c.status) +
                                   "-ProtocolError, Uri: " + server.BaseUrl().toStdString() +
                                   "/api/v1/Case. Message: " + c.body.toStdString();
      EXPECT_NE(warnings[0].find(expected), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(!log.Find(LogLevel::Error, "ServiceHandler:: IsOk::").empty(), c.errorLine);
    // The raw response is logged for each row, even when the body is empty.
    EXPECT_FALSE(log.Find(LogLevel::NetworkInfo, "Raw response from server: ").empty());
    EXPECT_EQ(shell.restarts, 0);
  }
}

// Status 500 gives popup code 1 and 503 gives code 2. The rows for 502 and 599 share code 3, the
// fallback for other server errors. Clicking the popup restarts the application.
TEST_F(ServiceHandlerTest, ServerErrorsOpenTheRestartPopupWithTheirCodes) {
  struct Case {
    int status;
    // Appended to "Errors/" to form the popup text, and compared letter for letter.
    const char* key;
    int code;
  };
  const Case cases[] = {{500, "INTERNAL_SERVER_ERROR", 1},
                        {503, "SERVER_IS_UNAVAILABLE", 2},
                        {502, "UNKOWN_ERROR_FROM_SERVER", 3},
                        {599, "UNKOWN_ERROR_FROM_SERVER", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    shell.CloseAll();
    // An envelope on a 5xx answer is not read: no GeneralError popup on top.
    server.Enqueue(FixtureReply::Json(c.status, R"({"Message":"x","Code":"GeneralError"})"));
    auto result = Get<bool>(QStringLiteral("/api/v1/Fail"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Result, ResultCode::GeneralError);
    EXPECT_FALSE(result->Message.has_value());
    ASSERT_EQ(shell.popups.size(), 1u);
    EXPECT_EQ(shell.popups[0].text, QStringLiteral("Errors/") + QLatin1String(c.key));
    EXPECT_FALSE(shell.popups[0].closable);
    EXPECT_EQ(shell.popups[0].uniqueCode, c.code);
    // The restart counter is not reset between rows, so the check is on its growth by one.
    const int before = shell.restarts;
    shell.popups[0].onClick();
    EXPECT_EQ(shell.restarts, before + 1);
  }
}

// An InvalidToken envelope signs the client out whatever the status. The status decides only what
// the callback sees: InvalidToken with 200, a plain GeneralError with 401 or 403. Both the number
// 4 and the name in any case are recognised.
TEST_F(ServiceHandlerTest, InvalidTokenClearsTheTokenBeforeThePopupAndStopsLaterRequests) {
  struct Case {
    int status;
    QByteArray body;
    ResultCode callbackCode;
  };
  const Case cases[] = {
      {200, R"({"Message":null,"Code":4})", ResultCode::InvalidToken},
      {200, R"({"Code":"invalidtoken"})", ResultCode::InvalidToken},
      {401, R"({"Code":"INVALIDTOKEN","Message":"expired"})", ResultCode::GeneralError},
      {403, R"({"Code":4})", ResultCode::GeneralError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body.toStdString());
    shell.CloseAll();
    // Needed in each row, because handling the previous one emptied the stored token.
    shell.SignIn(QStringLiteral("tok-old"));
    server.Enqueue(FixtureReply::Json(c.status, c.body));
    auto result = Get<bool>(QStringLiteral("/api/v1/Secured"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Result, c.callbackCode);
    EXPECT_TRUE(shell.Token().isEmpty());
    ASSERT_EQ(shell.popups.size(), 1u);
    EXPECT_EQ(shell.popups[0].text, QStringLiteral("Errors/TOKEN_INVALID"));
    // This is the token as it was when the popup opened. It proves the order, which the check of
    // the current token above cannot, since that would also pass if clearing came second.
    EXPECT_TRUE(shell.popups[0].tokenWhenOpened.isEmpty());
    EXPECT_FALSE(shell.popups[0].closable);
    EXPECT_FALSE(shell.popups[0].uniqueCode.has_value());
    const int restarts = shell.restarts;
    shell.popups[0].onClick();
    EXPECT_EQ(shell.restarts, restarts + 1);

    // The next request that needs a token is not sent.
    const std::size_t sent = server.RequestCount();
    // With the token gone, the pipeline refuses this request itself. The callback still runs, and
    // the server's count does not move.
    auto next = Get<bool>(QStringLiteral("/api/v1/Secured"));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->Result, ResultCode::InvalidToken);
    EXPECT_EQ(server.RequestCount(), sent);
  }
}

TEST_F(ServiceHandlerTest, TimeOutAfterTenSecondsShowsTheNoNetworkPopupOnceWhileItIsOpen) {
  // Set as the default reply rather than queued, because three requests in this test have to hang.
  server.SetDefaultReply(FixtureReply::Hang());
  std::vector<ResultCode> results;
  auto request = [&] {
    handler->GetRequest<bool>(
        QStringLiteral("/api/v1/Slow"), std::nullopt,
        [&results](const RequestResult<bool>& r) { results.push_back(r.Result); }, false);
  };

  request();
  // The clock moves on only after the server has the request, so the steps below count against a
  // request that is really under way.
  ASSERT_TRUE(test::PumpUntil(clock, [&] { return server.RequestCount() == 1; }));
  // 9.9 s stays below the limit and the further 0.2 s makes 10.1 s, which leaves a tenth of a
  // second of margin on either side.
  test::AdvanceWithEvents(clock, 9.9);
  EXPECT_TRUE(results.empty()) << "no time-out before 10 s";
  test::AdvanceWithEvents(clock, 0.2);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], ResultCode::GeneralError);
  ASSERT_EQ(shell.popups.size(), 1u);
  EXPECT_EQ(shell.popups[0].text, kNoNetwork);
  // The unique code is what keeps a second identical popup from opening. It is the same number
  // that the popup for status 500 uses.
  EXPECT_EQ(shell.popups[0].uniqueCode, 1);
  EXPECT_FALSE(shell.popups[0].closable);
  EXPECT_FALSE(log.Find(LogLevel::NetworkInfo, "Raw response from server: ConnectionError").empty());

  // A second time-out while the popup is open asks for it with the same code: still one popup.
  request();
  test::AdvanceWithEvents(clock, 10.1);
  ASSERT_EQ(results.size(), 2u);
  // The pipeline asks twice and one popup exists, so merging by code happens in the shell and not
  // in the pipeline.
  EXPECT_EQ(shell.openPopupCalls, 2);
  EXPECT_EQ(shell.popups.size(), 1u);

  // Once it is closed, the next failure opens it again.
  shell.CloseAll();
  request();
  test::AdvanceWithEvents(clock, 10.1);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(shell.popups.size(), 1u);
}

// A connection closed without an answer ends like a time-out, with GeneralError and the no-network
// popup.
TEST_F(ServiceHandlerTest, DroppedConnectionIsANetworkFailure) {
  // Every attempt is dropped (the HTTP layer sends a request again once on a closed connection).
  server.SetDefaultReply(FixtureReply::Dropped());
  auto result = Get<bool>(QStringLiteral("/api/v1/Drop"));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->Result, ResultCode::GeneralError);
  ASSERT_EQ(shell.popups.size(), 1u);
  EXPECT_EQ(shell.popups[0].text, kNoNetwork);
  EXPECT_EQ(shell.popups[0].uniqueCode, 1);
}

// Status 429 goes to the display-error callback given to Create. Nothing merges repeats there, so
// two answers give two entries.
TEST_F(ServiceHandlerTest, TooManyRequestsRaisesTheDisplayErrorEveryTime) {
  for (int i = 0; i < 2; ++i) {
    server.Enqueue(FixtureReply::Text(429, ""));
    auto result = Get<bool>(QStringLiteral("/api/v1/Busy"));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Result, ResultCode::GeneralError);
  }
  EXPECT_EQ(displayErrors, (std::vector<QString>{QStringLiteral("Errors/TOO_MANY_REQUESTS"),
                                                 QStringLiteral("Errors/TOO_MANY_REQUESTS")}));
  // The log is not cleared inside the loop, so it holds one warning for each of the two requests.
  EXPECT_EQ(log.Find(LogLevel::NetworkWarning, "Status Code: 429-ProtocolError").size(), 2u);
}

// --- Results

TEST_F(ServiceHandlerTest, SingleRecordResultCarriesCodeMessageAndModel) {
  // Member names are matched without regard to case, both in the envelope ("message", "model") and
  // inside the model ("accessToken"). The unknown member "Extra" is ignored.
  server.Enqueue(FixtureReply::Json(
      200, R"({"message":"hi","code":"Ok","model":{"accessToken":"a-1","RefreshToken":"r-1","Extra":5}})"));
  auto result = Get<account::LoginResponse>(QStringLiteral("/api/v1/Model"));
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->Success());
  EXPECT_EQ(result->Message, "hi");
  EXPECT_EQ(result->Data.AccessToken, "a-1");
  EXPECT_EQ(result->Data.RefreshToken, "r-1");
  EXPECT_FALSE(log.Find(LogLevel::Info, "Extracted data from 'REST' response from " +
                                            server.BaseUrl().toStdString() + "/api/v1/Model is ")
                   .empty());

  // A null model with code Ok is still a success, and Data keeps its default values.
  server.Enqueue(FixtureReply::Json(200, R"({"Code":0,"Model":null})"));
  auto empty = Get<account::LoginResponse>(QStringLiteral("/api/v1/Model"));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->Success());
  EXPECT_TRUE(empty->Data.AccessToken.empty());
}

TEST_F(ServiceHandlerTest, ListRequestDeliversTheArrayAndLogsTheRawBody) {
  const QByteArray body =
      R"({"Code":0,"Model":[{"UserId":3,"Rank":1,"Level":20},{"UserId":4,"Rank":2,"Level":19}]})";
  server.Enqueue(FixtureReply::Json(200, body));
  std::optional<RequestArrayResult<leaderboards::LeaderboardUserByLevelModel>> got;
  // The callback's parameter type selects the list form of GetRequest, so it has to be spelled out
  // as RequestArrayResult.
  handler->GetRequest<leaderboards::LeaderboardUserByLevelModel>(
      QStringLiteral("/api/v1/List"), std::nullopt,
      [&got](const RequestArrayResult<leaderboards::LeaderboardUserByLevelModel>& r) { got = r; }, false);
  ASSERT_TRUE(test::PumpUntil(clock, [&] { return got.has_value(); }));
  EXPECT_TRUE(got->Success());
  ASSERT_EQ(got->Data.size(), 2u);
  EXPECT_EQ(got->Data[1].UserId, 4);
  EXPECT_EQ(got->Data[1].Level, 19);
  EXPECT_FALSE(log.Find(LogLevel::NetworkInfo, "Raw response from server: " + body.toStdString()).empty());
}

// Unlike a single-record request, which reports these failures as GeneralError, a list request
// stays silent when the HTTP exchange fails. A caller must not wait for its callback to learn of
// the failure.
TEST_F(ServiceHandlerTest, ListRequestThatFailsAtHttpLevelNeverCallsBack) {
  const FixtureReply failures[] = {
      FixtureReply::Json(400, R"({"Message":"no","Code":1})"),
      FixtureReply::Json(500, R"({"Code":1})"),
      FixtureReply::Text(404, "<html>missing</html>", "text/html"),
      FixtureReply::Dropped(),
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.drop ? 0 : failure.status);
    // Set as the default because a dropped request is sent again, and the second attempt has to
    // meet the same failure.
    server.SetDefaultReply(failure);
    const std::size_t before = server.RequestCount();
    bool called = false;
    handler->GetRequest<leaderboards::LeaderboardUserByLevelModel>(
        QStringLiteral("/api/v1/List"), std::nullopt,
        [&called](const RequestArrayResult<leaderboards::LeaderboardUserByLevelModel>&) { called = true; },
        false);
    // With no callback to wait for, the end is found in two parts: the request has reached the
    // server, and nothing is running any more. The first part alone would hold while the answer
    // was still on its way.
    ASSERT_TRUE(test::PumpUntil(
        clock, [&] { return server.RequestCount() > before && requests.RunningCount() == 0; }));
    // Leaves room for a callback that arrives late.
    test::PumpFor(clock, 50);
    EXPECT_FALSE(called);
  }
}

// Covers the single, list and POST forms. A refused list request does call back, in contrast to
// one that fails at the HTTP level.
TEST_F(ServiceHandlerTest, SignedOutRequestsWithoutBypassAreRefusedAtOnceAndNotSent) {
  shell.SignOut();
  std::optional<ResultCode> single;
  handler->GetRequest<bool>(QStringLiteral("/api/v1/Private"),
                            [&single](const RequestResult<bool>& r) { single = r.Result; });
  std::optional<ResultCode> list;
  handler->GetRequest<leaderboards::LeaderboardUserByLevelModel>(
      QStringLiteral("/api/v1/PrivateList"), std::nullopt,
      [&list](const RequestArrayResult<leaderboards::LeaderboardUserByLevelModel>& r) { list = r.Result; },
      false);
  std::optional<ResultCode> post;
  handler->PostRequest<bool>(QStringLiteral("/api/v1/PrivatePost"), QStringLiteral("{}"),
                             [&post](const RequestResult<bool>& r) { post = r.Result; });
  // Called back before any event or frame ran.
  EXPECT_EQ(single, ResultCode::InvalidToken);
  EXPECT_EQ(list, ResultCode::InvalidToken);
  EXPECT_EQ(post, ResultCode::InvalidToken);
  // Pumping shows that nothing was merely postponed: the count is still zero after events have
  // run.
  test::PumpFor(clock, 50);
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_FALSE(log.Find(LogLevel::NetworkError,
                        server.BaseUrl().toStdString() + "/api/v1/Private Authentication failed!")
                   .empty());
  // A local refusal opens no popup, whereas an InvalidToken answer from the server does.
  EXPECT_TRUE(shell.popups.empty());
}

// The reply is delayed so that the exchange is still open when the handler is replaced. The
// running request must therefore hold what it needs without relying on the fixture's pointer.
TEST_F(ServiceHandlerTest, RequestInFlightWhenThePipelineIsReplacedStillCallsBack) {
  server.Enqueue(FixtureReply::Json(200, R"({"Code":0,"Model":true})", 100));
  std::optional<ResultCode> got;
  handler->GetRequest<bool>(QStringLiteral("/api/v1/Late"),
                            [&got](const RequestResult<bool>& r) { got = r.Result; });
  // The new pipeline shares the same lifetime object, so replacing the handler cancels nothing.
  handler = ServiceHandler::Create(server.BaseUrl(), {}, app::Platform::NoPlatform, requests);
  ASSERT_TRUE(test::PumpUntil(clock, [&] { return got.has_value(); }));
  EXPECT_EQ(got, ResultCode::Ok);
}

// --- Credentials never reach the log

TEST_F(ServiceHandlerTest, CredentialsAreMaskedInEveryLineThatCouldCarryThem) {
  // The numbers tell which exchange leaked: 1 to 3 belong to the login, 4 to the password change,
  // 5 to the reset key and 6 to the list answer.
  const char* secrets[] = {"pw-SECRET-1", "at-SECRET-2", "rt-SECRET-3",
                           "pw-SECRET-4", "rk-SECRET-5", "at-SECRET-6"};

  // POST body line and "Extracted data" line.
  server.Enqueue(FixtureReply::Json(
      200, R"({"Code":0,"Model":{"AccessToken":"at-SECRET-2","RefreshToken":"rt-SECRET-3"}})"));
  // One exchange covers two routes, the password in the outgoing body and the token pair in the
  // decoded model.
  ASSERT_TRUE(Post<account::LoginResponse>(QStringLiteral("/api/v1/Auth/Login"),
                                           QStringLiteral("{\n  \"MobileNumber\": \"09120000000\",\n"
                                                          "  \"Password\": \"pw-SECRET-1\"\n}"),
                                           true));
  // Warning line of an error status that echoes the request.
  server.Enqueue(FixtureReply::Json(400, R"({"Code":12,"Model":{"OldPassword":"pw-SECRET-4"}})"));
  ASSERT_TRUE(Post<bool>(QStringLiteral("/api/v1/Auth/ChangePassword"),
                         QStringLiteral(R"({"NewPassword":"pw-SECRET-4","OldPassword":"pw-SECRET-4"})")));
  // "Extracted data" of a reset key, and the raw body line of a list request.
  server.Enqueue(
      FixtureReply::Json(200, R"({"Code":0,"Model":{"ResetPasswordKey":"rk-SECRET-5","UserId":3}})"));
  ASSERT_TRUE(Get<bool>(QStringLiteral("/api/v1/Auth/VerifyLoginCode")));
  server.Enqueue(FixtureReply::Json(200, R"({"Code":0,"Model":[{"AccessToken":"at-SECRET-6"}]})"));
  bool listDone = false;
  // List requests log the raw body, so the token has to be masked in that text as well.
  handler->GetRequest<leaderboards::LeaderboardUserByLevelModel>(
      QStringLiteral("/api/v1/List"), std::nullopt,
      [&listDone](const RequestArrayResult<leaderboards::LeaderboardUserByLevelModel>&) { listDone = true; },
      false);
  ASSERT_TRUE(test::PumpUntil(clock, [&] { return listDone; }));

  // Scans the lines of all levels, so a new kind of log line is covered without changing the test.
  for (const auto& line : log.All()) {
    for (const char* secret : secrets) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
  }
  // The lines themselves are there, with their members masked.
  EXPECT_FALSE(log.Find(LogLevel::Info, "\"Password\": \"***\"").empty());
  EXPECT_FALSE(log.Find(LogLevel::Info, "Extracted data from 'REST' response from").empty());
  EXPECT_FALSE(log.Find(LogLevel::NetworkWarning, "Status Code: 400-ProtocolError").empty());
  // The bearer token is never logged.
  EXPECT_FALSE(log.AnyContains("tok-1"));
}

}  // namespace
}  // namespace dana::rest
