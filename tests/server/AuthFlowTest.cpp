// Account endpoints over real HTTP: guest and mobile sign-in, recovery, registration,
// token refresh and expiry, one-time code limits, and what reaches the log.
#include <gtest/gtest.h>

#include "ServerFixture.h"

namespace dana::server::testing {
namespace {

using rest::ResultCode;

// Each test signs in or asks for a code, carries the tokens, login id or reset key from one answer
// into the next request, and judges the envelope's Result as well as the HTTP status. The helpers
// build the request bodies that several tests share. Time and one-time codes come from the
// fixture: moving clock_ expires a code or token without waiting, and codes_ keeps what would have
// gone to the phone. A code therefore has to be read with LastCode after the request that produced
// it.
class AuthFlowTest : public ServerTest {
 protected:
  // The identifier travels in the query string here, not in a JSON body, so it has to be escaped:
  // a bare "+" or "&" in it would change what the server reads.
  TestResponse GetGuestAccount(const std::string& deviceId) {
    return Get("/api/v1/Auth/GetGuestAccount?encryptedDeviceId=" + UrlEscape(EncryptedDevice(deviceId)));
  }
  // A bad status is recorded with EXPECT because a gtest ASSERT cannot be used in a function that
  // returns a value; the test goes on with whatever Model the body holds.
  nlohmann::json GameData(const std::string& accessToken) {
    const auto response = Get("/api/v1/Startup/GetGameData", accessToken);
    EXPECT_EQ(response.status, 200u) << response.body;
    return response.Json()["Model"];
  }
  // The default device is the one most refresh tests sign in with. A token pair renews only for
  // its own device, so a test that signs in from another device must pass that name here.
  TestResponse Refresh(const std::string& refreshToken, const std::string& deviceId = "dev-1") {
    return Post("/api/v1/Auth/RefreshTokens", {{"EncryptedDeviceId", EncryptedDevice(deviceId)},
                                               {"Platform", 1},
                                               {"PlatformVersion", "0.1.0"},
                                               {"RefreshToken", refreshToken}});
  }
  // Both verification endpoints take this same body, so the path alone decides the purpose the
  // code is checked for.
  TestResponse Verify(const std::string& path, int loginId, const std::string& code,
                      const std::string& deviceId = "dev-1") {
    return Post(path, {{"Code", code},
                       {"LoginId", loginId},
                       {"EncryptedDeviceId", EncryptedDevice(deviceId)},
                       {"Platform", 1}});
  }
  // Expects the request to be accepted, so a test that wants a refusal has to post to the endpoint
  // itself. A missing LoginId comes back as 0, which no test takes for a real attempt.
  int ForgotPassword(const std::string& phone) {
    const auto envelope = Post("/api/v1/Auth/ForgotPassword", {{"MobileNumber", phone}}).Envelope();
    EXPECT_EQ(envelope.Result, ResultCode::Ok) << envelope.Message.value_or("");
    return envelope.Data.value("LoginId", 0);
  }
};

TEST_F(AuthFlowTest, GuestAccountIsCreatedOncePerDeviceAndFoundAgain) {
  const auto before = GetGuestAccount("device-A");
  EXPECT_EQ(before.status, 200u);
  // "No such account" is an ordinary answer: HTTP 200 with NotFound in the envelope. The lookup
  // must not create the account it fails to find.
  EXPECT_EQ(before.Envelope().Result, ResultCode::NotFound);

  const SignIn first = LoginAsNewGuest("device-A");
  ASSERT_FALSE(first.accessToken.empty());
  const auto account = GameData(first.accessToken);
  const auto details = account["AccountDetails"];
  EXPECT_EQ(details["Avatar"], "0");
  EXPECT_EQ(details["Coins"], settings_.newAccount.coins);
  EXPECT_EQ(details["Gems"], settings_.newAccount.gems);
  // The account and its user have separate ids. Later checks compare Id with Id and UserId with
  // UserId, and mixing them up would fail even for the right account.
  EXPECT_NE(details["Id"], details["UserId"]);
  // rfind with position 0 is a "starts with" test: it gives 0 when the name begins with the prefix
  // and npos otherwise, even if the prefix appears further on.
  EXPECT_EQ(details["DisplayName"].get<std::string>().rfind(settings_.newAccount.guestNamePrefix, 0), 0u);
  // The prices are compared with the server's own settings instead of literals, so changing a
  // price does not break the test.
  EXPECT_EQ(account["Settings"]["RankedGameCoins"], settings_.prices.rankedGameCoins);
  EXPECT_EQ(account["Settings"]["RemoveTwoChoicesCoins"], settings_.prices.removeTwoChoicesCoins);

  const auto found = GetGuestAccount("device-A").Envelope();
  ASSERT_EQ(found.Result, ResultCode::Ok);
  EXPECT_EQ(found.Data["DisplayName"], details["DisplayName"]);
  EXPECT_EQ(found.Data["Avatar"], "0");
  EXPECT_EQ(found.Data["Level"], 1);

  // Signing in again, by either call, lands on the same account; another device gets its own.
  const SignIn again = ReadTokens(Post(
      "/api/v1/Auth/LoginAsGuest", {{"EncryptedDeviceId", EncryptedDevice("device-A")}, {"Platform", 1}}));
  EXPECT_EQ(GameData(again.accessToken)["AccountDetails"]["Id"], details["Id"]);
  // LoginAsNewGuest on a device that already has a guest must return that guest and not add a
  // second one.
  EXPECT_EQ(GameData(LoginAsNewGuest("device-A").accessToken)["AccountDetails"]["Id"], details["Id"]);
  EXPECT_NE(GameData(LoginAsNewGuest("device-B").accessToken)["AccountDetails"]["Id"], details["Id"]);
}

// LoginAsGuest signs in to an existing guest account and does not make one; creating it is left to
// LoginAsNewGuest.
TEST_F(AuthFlowTest, LoginAsGuestWithoutAGuestAccountIsNotFound) {
  const auto envelope =
      Post("/api/v1/Auth/LoginAsGuest", {{"EncryptedDeviceId", EncryptedDevice("nobody")}, {"Platform", 1}})
          .Envelope();
  EXPECT_EQ(envelope.Result, ResultCode::NotFound);
}

TEST_F(AuthFlowTest, AnUnreadableDeviceIdentifierIsABadRequest) {
  // Three ways to be unreadable: text that is not base64, text in base64 form that is not an
  // encrypted identifier, and no text at all.
  for (const std::string& id :
       {std::string("not base64!"), std::string("AAAAAAAAAAAAAAAAAAAAAA=="), std::string()}) {
    const auto response = Post("/api/v1/Auth/LoginAsNewGuest", {{"EncryptedDeviceId", id}, {"Platform", 1}});
    // A malformed request gets HTTP 400, unlike a refused sign-in, which answers 200 and puts the
    // reason in Result.
    EXPECT_EQ(response.status, 400u) << id;
    EXPECT_EQ(response.Envelope().Result, ResultCode::GeneralError);
    EXPECT_TRUE(response.Envelope().Message.has_value());
  }
}

TEST_F(AuthFlowTest, MobileSignInAcceptsOnlyTheRightPassword) {
  CreateMobileAccount("09120000001", "secret-pass");

  const SignIn ok = ReadTokens(Login("09120000001", "secret-pass"));
  EXPECT_FALSE(ok.accessToken.empty());
  EXPECT_FALSE(ok.refreshToken.empty());
  EXPECT_EQ(Get("/api/v1/Startup/GetGameData", ok.accessToken).status, 200u);

  struct Case {
    const char* phone;
    const char* password;
    ResultCode code;
  };
  // The first three cases have a well-formed number and fail on the password or the account: wrong
  // letter case, empty password, unknown number. The last two write the registered number without
  // its leading 0 or with +98. They are not converted to the stored form, and they get the
  // separate LoginError code even though the password is right.
  for (const Case& c : {Case{"09120000001", "Secret-pass", ResultCode::LoginByPasswordError},
                        Case{"09120000001", "", ResultCode::LoginByPasswordError},
                        Case{"09129999999", "secret-pass", ResultCode::LoginByPasswordError},
                        Case{"9120000001", "secret-pass", ResultCode::LoginError},
                        Case{"+989120000001", "secret-pass", ResultCode::LoginError}}) {
    const auto response = Login(c.phone, c.password);
    EXPECT_EQ(response.status, 200u) << c.phone;
    const auto envelope = response.Envelope();
    EXPECT_EQ(envelope.Result, c.code) << c.phone << " / " << c.password;
    // Message is optional, so its presence is tested before it is dereferenced.
    EXPECT_TRUE(envelope.Message && !envelope.Message->empty());
    EXPECT_TRUE(envelope.Data.is_null());
  }
  // A wrong password and an unknown number read the same.
  EXPECT_EQ(Login("09120000001", "wrong").Envelope().Message,
            Login("09129999999", "wrong").Envelope().Message);
}

TEST_F(AuthFlowTest, ForgotPasswordCodeNewPasswordThenSignIn) {
  CreateMobileAccount("09120000002", "first-pass");
  // This session is opened before the recovery so that the end of the test can show it has been
  // closed.
  const SignIn old = ReadTokens(Login("09120000002", "first-pass"));

  const int loginId = ForgotPassword("09120000002");
  const auto verified =
      Verify("/api/v1/Auth/VerifyLoginCode", loginId, codes_->LastCode("09120000002")).Envelope();
  ASSERT_EQ(verified.Result, ResultCode::Ok);
  const std::string key = verified.Data.value("ResetPasswordKey", "");
  // The type of the default decides the type value() returns, so int64_t{0} keeps a large id from
  // being cut down to int.
  const int64_t userId = verified.Data.value("UserId", int64_t{0});
  EXPECT_FALSE(key.empty());
  // This has to run before the new password is set, because that step ends the old session and
  // GameData would then fail.
  EXPECT_EQ(GameData(old.accessToken)["AccountDetails"]["UserId"], userId);

  // A password below the minimum length is refused without using up the key.
  auto set = Post("/api/v1/Auth/SetNewPassword",
                  {{"NewPassword", "abc"}, {"ResetPasswordKey", key}, {"UserId", userId}});
  EXPECT_EQ(set.Envelope().Result, ResultCode::SetNewPasswordError);
  // The key works only with the user it was issued for.
  set = Post("/api/v1/Auth/SetNewPassword",
             {{"NewPassword", "second-pass"}, {"ResetPasswordKey", key}, {"UserId", userId + 1}});
  EXPECT_EQ(set.Envelope().Result, ResultCode::SetNewPasswordError);
  set = Post("/api/v1/Auth/SetNewPassword",
             {{"NewPassword", "second-pass"}, {"ResetPasswordKey", key}, {"UserId", userId}});
  // Success here also proves that the two refusals above, the short password and the wrong user,
  // left the key usable.
  EXPECT_EQ(set.Envelope().Result, ResultCode::Ok) << set.body;
  EXPECT_EQ(set.Envelope().Data, true);

  EXPECT_EQ(Login("09120000002", "first-pass").Envelope().Result, ResultCode::LoginByPasswordError);
  EXPECT_EQ(Login("09120000002", "second-pass").Envelope().Result, ResultCode::Ok);
  // Recovery closes the sessions opened before it, and the key works once.
  EXPECT_EQ(Get("/api/v1/Startup/GetGameData", old.accessToken).Envelope().Result, ResultCode::InvalidToken);
  set = Post("/api/v1/Auth/SetNewPassword",
             {{"NewPassword", "third-pass"}, {"ResetPasswordKey", key}, {"UserId", userId}});
  // "third-pass" is long enough and the user is right, so the spent key is the one thing left to
  // refuse.
  EXPECT_EQ(set.Envelope().Result, ResultCode::SetNewPasswordError);
}

TEST_F(AuthFlowTest, ACodeWorksOnceAndNotAfterItExpires) {
  int loginId = ForgotPassword("09120000003");
  const std::string code = codes_->LastCode("09120000003");
  EXPECT_EQ(code.size(), 5u);
  EXPECT_EQ(Verify("/api/v1/Auth/VerifyLoginCode", loginId, code).Envelope().Result, ResultCode::Ok);
  // The request is the same as the one just accepted, so its earlier use must be what makes it
  // fail.
  EXPECT_EQ(Verify("/api/v1/Auth/VerifyLoginCode", loginId, code).Envelope().Result,
            ResultCode::VerifyLoginCodeError);

  // The clock has not moved since the first request, so this needs settings in which no resend
  // wait stands in the way; ResendWaitTest covers the case where one does.
  loginId = ForgotPassword("09120000003");
  // One second past the lifetime is enough: if codeSeconds were 120, the clock would move 121
  // seconds.
  clock_.Advance(std::chrono::seconds(settings_.auth.codeSeconds + 1));
  const auto late =
      Verify("/api/v1/Auth/VerifyLoginCode", loginId, codes_->LastCode("09120000003")).Envelope();
  EXPECT_EQ(late.Result, ResultCode::VerifyLoginCodeError);
  // An attempt of one purpose cannot be used for the other.
  loginId = ForgotPassword("09120000003");
  // The code is new and correct, so the refusal can come only from the purpose: a recovery attempt
  // is being offered to the registration endpoint.
  EXPECT_EQ(Verify("/api/v1/Auth/VerifyMobileRegistrationCode", loginId, codes_->LastCode("09120000003"))
                .Envelope()
                .Result,
            ResultCode::VerifyLoginCodeError);
}

TEST_F(AuthFlowTest, ACodeTriedTooOftenIsRefusedEvenWhenRight) {
  const int loginId = ForgotPassword("09120000004");
  const std::string code = codes_->LastCode("09120000004");
  // The wrong code must really be wrong. For 48213 it is "00000", but should the server happen to
  // draw "00000", the test switches to "11111".
  const std::string wrong = code == "00000" ? "11111" : "00000";
  // The loop spends exactly the allowed number of tries. With a limit of 3, three wrong codes go
  // in and the right one comes fourth, too late.
  for (int i = 0; i < settings_.auth.codeMaxAttempts; ++i) {
    EXPECT_EQ(Verify("/api/v1/Auth/VerifyLoginCode", loginId, wrong).Envelope().Result,
              ResultCode::VerifyLoginCodeError);
  }
  const auto locked = Verify("/api/v1/Auth/VerifyLoginCode", loginId, code).Envelope();
  EXPECT_EQ(locked.Result, ResultCode::VerifyLoginCodeError);
  // A locked attempt must not hand out a reset key along with its error.
  EXPECT_TRUE(locked.Data.is_null());
}

TEST_F(AuthFlowTest, TypedPersianDigitsCountAsTheCode) {
  const int loginId = ForgotPassword("09120000005");
  std::string persian;
  // Persian digits are U+06F0 to U+06F9, which UTF-8 writes as the bytes DB B0 to DB B9, so '7'
  // becomes DB B7. A five-digit code turns into ten bytes, and comparing raw bytes would refuse
  // it; the server has to convert the digits first.
  for (char c : codes_->LastCode("09120000005"))
    persian += std::string("\xDB") + static_cast<char>(0xB0 + (c - '0'));
  EXPECT_EQ(Verify("/api/v1/Auth/VerifyLoginCode", loginId, persian).Envelope().Result, ResultCode::Ok);
}

// The wait gets a fixture of its own because other tests ask for several codes for one number
// without moving the clock, and a 60-second wait would refuse them.
class ResendWaitTest : public AuthFlowTest {
  void Configure(Settings& s) override { s.auth.codeResendSeconds = 60; }
};

TEST_F(ResendWaitTest, ANewCodeForTheSameNumberWaitsForTheResendTime) {
  ForgotPassword("09120000006");
  // Posted directly because the ForgotPassword helper would record the expected refusal as a
  // failure.
  const auto soon = Post("/api/v1/Auth/ForgotPassword", {{"MobileNumber", "09120000006"}}).Envelope();
  EXPECT_EQ(soon.Result, ResultCode::ForgotPasswordError);
  // The refused request must not send anything either, so the count stays at the one code from the
  // first request.
  EXPECT_EQ(codes_->Sent().size(), 1u);
  // 61 seconds is one past the configured 60, measured on the test clock the server shares.
  clock_.Advance(std::chrono::seconds(61));
  EXPECT_GT(ForgotPassword("09120000006"), 0);
}

TEST_F(AuthFlowTest, RefreshRotatesThePairAndRefusesAUsedRefreshToken) {
  const SignIn first = LoginAsNewGuest("dev-1");
  const SignIn second = ReadTokens(Refresh(first.refreshToken));
  // The checks below need a working second pair, so the test stops here if the refresh failed.
  ASSERT_FALSE(second.accessToken.empty());
  EXPECT_NE(second.accessToken, first.accessToken);
  EXPECT_NE(second.refreshToken, first.refreshToken);
  EXPECT_EQ(Get("/api/v1/Startup/GetGameData", second.accessToken).status, 200u);
  // The old pair is finished: its access token and its refresh token are refused.
  EXPECT_EQ(Get("/api/v1/Startup/GetGameData", first.accessToken).Envelope().Result,
            ResultCode::InvalidToken);
  // Replaying the used token must fail without harming the pair that replaced it:
  // second.refreshToken is still accepted further down.
  const auto reused = Refresh(first.refreshToken);
  EXPECT_EQ(reused.status, 401u);
  EXPECT_EQ(reused.Envelope().Result, ResultCode::InvalidRefreshToken);
  // The new refresh token works once more, and survives a restart.
  Restart();
  // The token was issued before the restart, so the server must find it in stored data and not
  // just in memory.
  EXPECT_EQ(Refresh(second.refreshToken).Envelope().Result, ResultCode::Ok);
}

TEST_F(AuthFlowTest, RefreshIsRefusedForUnknownExpiredOrForeignTokens) {
  const SignIn guest = LoginAsNewGuest("dev-1");
  EXPECT_EQ(Refresh("").Envelope().Result, ResultCode::InvalidRefreshToken);
  EXPECT_EQ(Refresh("made-up-token").Envelope().Result, ResultCode::InvalidRefreshToken);
  // An access token is not a refresh token, and a pair renews only for its own device.
  EXPECT_EQ(Refresh(guest.accessToken).Envelope().Result, ResultCode::InvalidRefreshToken);
  // The token itself is valid here; the device name is the only thing that does not fit.
  EXPECT_EQ(Refresh(guest.refreshToken, "other-device").Envelope().Result, ResultCode::InvalidRefreshToken);
  // The earlier refreshes were all refused, so the guest still holds its first pair, and its
  // refresh token is now one second past its lifetime.
  clock_.Advance(std::chrono::seconds(settings_.auth.refreshTokenSeconds + 1));
  EXPECT_EQ(Refresh(guest.refreshToken).Envelope().Result, ResultCode::InvalidRefreshToken);
}

TEST_F(AuthFlowTest, ExpiredUnknownOrMissingAccessTokensAreInvalid) {
  const SignIn guest = LoginAsNewGuest("dev-1");
  EXPECT_EQ(Get("/api/v1/Startup/GetGameData", guest.accessToken).status, 200u);

  // In order: no header, a bearer with no token, an unknown token, a good token under the wrong
  // scheme, and a refresh token used as an access token. All five must look the same to the
  // caller.
  const std::vector<Headers> bad = {{},
                                    {{"Authorization", "Bearer "}},
                                    {{"Authorization", "Bearer not-a-token"}},
                                    {{"Authorization", "Basic " + guest.accessToken}},
                                    {{"Authorization", "Bearer " + guest.refreshToken}}};
  for (const auto& headers : bad) {
    // Sent through Client() so that the test controls the whole Authorization header, including
    // the scheme.
    const auto response = Client().Get("/api/v1/Startup/GetGameData", headers);
    EXPECT_EQ(response.status, 401u);
    EXPECT_EQ(response.Envelope().Result, ResultCode::InvalidToken);
  }
  // This moves past the life of the access token but must stay within that of the refresh token,
  // since the pair is renewed below. The settings therefore need refreshTokenSeconds to be greater
  // than accessTokenSeconds + 1.
  clock_.Advance(std::chrono::seconds(settings_.auth.accessTokenSeconds + 1));
  const auto expired = Get("/api/v1/Startup/GetGameData", guest.accessToken);
  EXPECT_EQ(expired.status, 401u);
  EXPECT_EQ(expired.Envelope().Result, ResultCode::InvalidToken);
  // The refresh token still renews the pair.
  EXPECT_EQ(Get("/api/v1/Startup/GetGameData", ReadTokens(Refresh(guest.refreshToken)).accessToken).status,
            200u);
}

TEST_F(AuthFlowTest, AGuestRegistersAMobileNumberAndKeepsItsAccount) {
  const SignIn guest = LoginAsNewGuest("dev-1");
  const auto before = GameData(guest.accessToken)["AccountDetails"];

  // The guest's access token goes with the request and tells the server which account the number
  // is to be attached to.
  const auto request = Post("/api/v1/Auth/RegisterMobile",
                            {{"MobileNumber", "09120000007"}, {"Platform", 0}, {"PlatformVersion", "0.1.0"}},
                            guest.accessToken)
                           .Envelope();
  ASSERT_EQ(request.Result, ResultCode::Ok) << request.Message.value_or("");
  const auto verified = Verify("/api/v1/Auth/VerifyMobileRegistrationCode", request.Data.value("LoginId", 0),
                               codes_->LastCode("09120000007"))
                            .Envelope();
  ASSERT_EQ(verified.Result, ResultCode::Ok);
  // The same UserId before and after shows that the guest was upgraded and not replaced by a new
  // user.
  EXPECT_EQ(verified.Data["UserId"], before["UserId"]);
  // Registration ends with the same SetNewPassword call as recovery, authorised by the reset key
  // and the user id instead of an access token.
  const auto set =
      Post("/api/v1/Auth/SetNewPassword", {{"NewPassword", "mobile-pass"},
                                           {"ResetPasswordKey", verified.Data.value("ResetPasswordKey", "")},
                                           {"UserId", before["UserId"]},
                                           {"LoginId", request.Data.value("LoginId", 0)}});
  EXPECT_EQ(set.Envelope().Result, ResultCode::Ok) << set.body;

  // The client refreshes right after; then the number and password sign in to the same account.
  const SignIn renewed = ReadTokens(Refresh(guest.refreshToken));
  // The pair the guest held before registering must still renew after the password is set, or the
  // player would be signed out in the middle of registering.
  EXPECT_EQ(GameData(renewed.accessToken)["AccountDetails"]["Id"], before["Id"]);
  EXPECT_EQ(GameData(ReadTokens(Login("09120000007", "mobile-pass")).accessToken)["AccountDetails"]["Id"],
            before["Id"]);
  // The device has no guest account any more, so guest play starts a new one.
  EXPECT_EQ(GetGuestAccount("dev-1").Envelope().Result, ResultCode::NotFound);
  // The number cannot be registered again.
  const SignIn other = LoginAsNewGuest("dev-2");
  // The refusal comes on the request itself, before any code is verified, and the second guest's
  // own valid token does not change it.
  EXPECT_EQ(Post("/api/v1/Auth/RegisterMobile", {{"MobileNumber", "09120000007"}}, other.accessToken)
                .Envelope()
                .Result,
            ResultCode::CreateAccountError);
}

TEST_F(AuthFlowTest, ChangePasswordNeedsTheCurrentPassword) {
  CreateMobileAccount("09120000008", "old-pass-1");
  const SignIn user = ReadTokens(Login("09120000008", "old-pass-1"));
  auto change = Post("/api/v1/Auth/ChangePassword", {{"NewPassword", "new-pass-1"}, {"OldPassword", "wrong"}},
                     user.accessToken);
  // A wrong old password is refused without ending the session: the same access token succeeds two
  // calls later.
  EXPECT_EQ(change.Envelope().Result, ResultCode::ChangePasswordError);
  change =
      Post("/api/v1/Auth/ChangePassword", {{"NewPassword", "new-pass-1"}, {"OldPassword", "old-pass-1"}});
  // Both passwords are right here but no token is sent, so knowing the password does not stand in
  // for being signed in.
  EXPECT_EQ(change.Envelope().Result, ResultCode::InvalidToken);
  change = Post("/api/v1/Auth/ChangePassword", {{"NewPassword", "new-pass-1"}, {"OldPassword", "old-pass-1"}},
                user.accessToken);
  EXPECT_EQ(change.Envelope().Result, ResultCode::Ok);
  EXPECT_EQ(Login("09120000008", "new-pass-1").Envelope().Result, ResultCode::Ok);
  // A guest has no password to change.
  change = Post("/api/v1/Auth/ChangePassword", {{"NewPassword", "new-pass-1"}, {"OldPassword", "x"}},
                LoginAsNewGuest("dev-9").accessToken);
  EXPECT_EQ(change.Envelope().Result, ResultCode::ChangePasswordError);
}

TEST_F(AuthFlowTest, AccountsSurviveARestart) {
  const SignIn guest = LoginAsNewGuest("dev-1");
  const auto id = GameData(guest.accessToken)["AccountDetails"]["Id"];
  CreateMobileAccount("09120000009", "kept-pass");
  // Both kinds of account are created before this point, so what is found afterwards has come
  // through the restart.
  Restart();
  EXPECT_EQ(GetGuestAccount("dev-1").Envelope().Result, ResultCode::Ok);
  // The old access token is accepted without signing in again, so sessions are kept across a
  // restart as well as accounts.
  EXPECT_EQ(GameData(guest.accessToken)["AccountDetails"]["Id"], id);
  EXPECT_EQ(Login("09120000009", "kept-pass").Envelope().Result, ResultCode::Ok);
}

TEST_F(AuthFlowTest, NoSecretReachesTheLogButTheDevelopmentSendersLine) {
  // This flow runs with the development sender so that its line is in the log too.
  server_->Stop();
  // The fixture's server is stopped and released before another one opens the same data directory,
  // so that two servers do not work on it at once.
  server_.reset();
  ServerOptions options;
  // Port 0 asks the system for a free port; the client is built from what Start() returns, so no
  // port number has to be agreed in advance.
  options.port = 0;
  options.dataDir = dataDir_.string();
  options.settings = settings_;
  options.clock = clock_.AsClock();
  Server server(std::move(options));
  const TestClient client(server.Start());
  // Requests go through the local client because server_ no longer exists. An empty token means
  // that no Authorization header is sent.
  auto post = [&](const std::string& path, const nlohmann::json& body, const std::string& token = "") {
    Headers headers;
    if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
    return client.Post(path, body.dump(), headers).Envelope();
  };

  std::vector<std::string> secrets;
  // This test creates no account for the number beforehand and relies on recovery giving out a
  // code and a reset key all the same.
  const auto forgot = post("/api/v1/Auth/ForgotPassword", {{"MobileNumber", "09121112222"}});
  // The code is read back from the development sender's line.
  std::string code;
  // The sender's line has to end with the code, since the last five characters are taken: a line
  // ending in "48213" gives "48213". There is no break, so if several lines match, the latest
  // wins.
  for (const auto& line : log_->Lines()) {
    if (line.find("development code sender") != std::string::npos) code = line.substr(line.size() - 5);
  }
  ASSERT_EQ(code.size(), 5u);
  const auto verified =
      post("/api/v1/Auth/VerifyLoginCode", {{"Code", code},
                                            {"LoginId", forgot.Data.value("LoginId", 0)},
                                            {"EncryptedDeviceId", EncryptedDevice("dev-log")},
                                            {"Platform", 1}});
  const std::string key = verified.Data.value("ResetPasswordKey", "");
  ASSERT_FALSE(key.empty());
  post("/api/v1/Auth/SetNewPassword", {{"NewPassword", "Log-Secret-1"},
                                       {"ResetPasswordKey", key},
                                       {"UserId", verified.Data.value("UserId", 0)}});
  const auto login = post("/api/v1/Auth/Login", {{"MobileNumber", "09121112222"},
                                                 {"Password", "Log-Secret-1"},
                                                 {"EncryptedDeviceId", EncryptedDevice("dev-log")}});
  // A mistyped password is often close to the real one, so a failed sign-in must keep it out of
  // the log too.
  post("/api/v1/Auth/Login", {{"MobileNumber", "09121112222"}, {"Password", "Wrong-Secret-2"}});
  const std::string access = login.Data.value("AccessToken", "");
  const std::string refresh = login.Data.value("RefreshToken", "");
  post("/api/v1/Auth/ChangePassword", {{"NewPassword", "Log-Secret-3"}, {"OldPassword", "Log-Secret-1"}},
       access);
  // The pair must still renew after the password change: a refused refresh would leave empty
  // tokens here and trip the check for empty secrets below.
  const auto renewed = post("/api/v1/Auth/RefreshTokens",
                            {{"RefreshToken", refresh}, {"EncryptedDeviceId", EncryptedDevice("dev-log")}});
  secrets = {key,
             "Log-Secret-1",
             "Wrong-Secret-2",
             "Log-Secret-3",
             access,
             refresh,
             renewed.Data.value("AccessToken", ""),
             renewed.Data.value("RefreshToken", "")};
  // Stopping the server first means its last lines are already in the log and none are added while
  // it is being searched.
  server.Stop();

  int senderLines = 0;
  for (const auto& line : log_->Lines()) {
    for (const auto& secret : secrets) {
      // Searching for an empty string succeeds at position 0 of any line, which would look like a
      // leak. This check points to the real cause instead: an earlier step returned no key or
      // token.
      ASSERT_FALSE(secret.empty());
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    if (line.find(code) != std::string::npos) {
      EXPECT_NE(line.find("development code sender"), std::string::npos) << line;
      ++senderLines;
    }
  }
  // One code was requested, so one line may show it. Zero would mean the search never met the code
  // and had proved nothing.
  EXPECT_EQ(senderLines, 1);
}

}  // namespace
}  // namespace dana::server::testing
