// The token pair of a refresh against a loopback server: a pair that arrives after the stored
// sign-in changed (sign-out, the sign-in scene) must not sign the user back in.

#include <gtest/gtest.h>

#include "HttpFixtureServer.h"
#include "account/AuthenticationService.h"
#include "rest/RestTestSupport.h"
#include "rest/ServiceHandler.h"

namespace dana::account {
namespace {

using test::FixtureReply;

class TokenHandlingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseNoProxy();
    ASSERT_TRUE(server.Start());
    handler = rest::ServiceHandler::Create(server.BaseUrl(), {}, app::Platform::AndroidMyket, requests);
    shell.SignIn("a-0");
    shell.settings.insert("user-refresh-token", "r-0");
  }
  void TearDown() override {
    requests.CancelAll();
    handler.reset();
  }

  std::optional<rest::ResultCode> Refresh() {
    std::optional<rest::ResultCode> got;
    handler->AuthenticationService().RefreshTokens(
        [&got](const rest::RequestResult<LoginResponse>& result) { got = result.Result; });
    test::PumpUntil(clock, [&] { return got.has_value(); });
    return got;
  }

  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scopedClock{clock};
  test::FakeShell shell;
  test::HttpFixtureServer server;
  engine::Lifetime requests;
  std::shared_ptr<rest::ServiceHandler> handler;
};

TEST_F(TokenHandlingTest, APairAnsweringAForgottenRefreshTokenIsNotStored) {
  // The user signs out while the refresh is on its way.
  server.SetHandler([&](const test::RecordedRequest&) {
    shell.settings.insert("user-access-token", "");
    shell.settings.insert("user-refresh-token", "");
    return FixtureReply::Json(200, R"({"Code":0,"Model":{"AccessToken":"a-1","RefreshToken":"r-1"}})");
  });
  EXPECT_EQ(Refresh(), rest::ResultCode::InvalidRefreshToken)
      << "the caller learns the pair is not in effect";
  EXPECT_EQ(shell.settings.value("user-access-token"), "");
  EXPECT_EQ(shell.settings.value("user-refresh-token"), "");
}

TEST_F(TokenHandlingTest, AnUnchangedSignInTakesTheNewPair) {
  server.Enqueue(FixtureReply::Json(200, R"({"Code":0,"Model":{"AccessToken":"a-1","RefreshToken":"r-1"}})"));
  EXPECT_EQ(Refresh(), rest::ResultCode::Ok);
  EXPECT_EQ(shell.settings.value("user-access-token"), "a-1");
  EXPECT_EQ(shell.settings.value("user-refresh-token"), "r-1");
}

}  // namespace
}  // namespace dana::account
