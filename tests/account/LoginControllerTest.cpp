// The sign-in flow's controller and view against recording services: the scene start, the
// validation keys, where `_waiting` guards and where it does not, and what each result does.

#include <gtest/gtest.h>

#include "FakeAccountServices.h"
#include "account/LoginController.h"
#include "app/DataHolder.h"
#include "engine/Strings.h"
#include "rest/RestTestSupport.h"

namespace dana::account {
namespace {

using test::FakeAccountServices;

QString ErrorText(const char* key) {
  return engine::Strings::Get(QStringLiteral("Errors"), QString::fromLatin1(key));
}

class LoginControllerTest : public ::testing::Test {
 public:
  void SetUp() override {
    app::DataHolder::Register(new app::DataHolder(nullptr));
    shell.settings.insert("user-access-token", "old-access");
    shell.settings.insert("user-refresh-token", "old-refresh");
  }
  void TearDown() override { app::DataHolder::DestroyInstance(); }

  // A started controller whose guest lookup found nothing.
  LoginController& Started() {
    controller.Start();
    services.auth.guestLookups.back().Fail(rest::ResultCode::NotFound, "no guest");
    return controller;
  }
  LoginView& view() { return *controller.View(); }

  void TypeMobile(const QString& number, const QString& password = {}) {
    view().OpenMain();
    view().SetPhoneNumberField(number);
    view().OpenEnterPassword();
    view().SetPasswordField(password);
  }

  test::FakeShell shell;
  FakeAccountServices services;
  LoginController controller;
};

TEST_F(LoginControllerTest, SceneStartForgetsTheStoredSignInAndLooksUpTheGuestAccount) {
  controller.Start();
  EXPECT_EQ(shell.settings.value("user-access-token"), "");
  EXPECT_EQ(shell.settings.value("user-refresh-token"), "");
  ASSERT_EQ(services.auth.guestLookups.size(), 1u);
  EXPECT_EQ(view().CurrentPanel(), LoginView::None) << "no panel before the lookup answers";

  account::GuestAccountDetailsResponse details;
  details.DisplayName = "مهمان ۱۲";
  details.Level = 3;
  services.auth.guestLookups[0].Answer(details);
  EXPECT_EQ(view().CurrentPanel(), LoginView::AccountSelection);
  EXPECT_TRUE(controller.HasGuestAccount());
  EXPECT_EQ(controller.GuestDisplayName(), QString::fromUtf8("مهمان ۱۲"));
  EXPECT_EQ(view().ErrorText(), "");
}

TEST_F(LoginControllerTest, GuestLookupOutcomes) {
  // NotFound: the selection with no error; another failure: the message and no panel.
  controller.Start();
  services.auth.guestLookups[0].Fail(rest::ResultCode::NotFound, "not found");
  EXPECT_EQ(view().CurrentPanel(), LoginView::AccountSelection);
  EXPECT_EQ(view().ErrorText(), "");
  EXPECT_FALSE(controller.HasGuestAccount());

  view().CloseAllPanels();
  controller.GetGuestAccountDetails();
  services.auth.guestLookups[1].Fail(rest::ResultCode::GeneralError, "server says no");
  EXPECT_EQ(view().CurrentPanel(), LoginView::None);
  EXPECT_EQ(view().ErrorText(), "server says no");
}

TEST_F(LoginControllerTest, GuestSignInChoosesTheCallByTheLookupAndOpensTheMenu) {
  Started().RequestLoginAsGuest();
  ASSERT_EQ(services.auth.newGuestLogins.size(), 1u) << "no guest account: a new one";
  EXPECT_TRUE(services.auth.guestLogins.empty());

  controller.GetGuestAccountDetails();
  services.auth.guestLookups.back().Answer({});
  controller.RequestLoginAsGuest();
  ASSERT_EQ(services.auth.guestLogins.size(), 1u) << "a known guest account signs back in";

  services.auth.guestLogins[0].Answer({"a", "r"});
  ASSERT_EQ(services.startup.gameData.size(), 1u) << "the game data is loaded next";
  app::GameDataResponse data;
  data.AccountDetails.DisplayName = "نام";
  data.AccountDetails.Coins = 1000;
  services.startup.gameData[0].Answer(data);
  ASSERT_TRUE(app::DataHolder::Instance()->HasGameData());
  EXPECT_EQ(app::DataHolder::Instance()->Coins(), 1000);
}

// Each case leaves the controller where a validation key must stop it; nothing is sent.
struct ValidationCase {
  const char* name;
  std::function<void(LoginControllerTest&, LoginController&, LoginView&)> act;
  const char* key;
};

class LoginValidationTest : public LoginControllerTest,
                            public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(LoginValidationTest, ShowsTheKeyAndSendsNothing) {
  LoginController& c = Started();
  GetParam().act(*this, c, view());
  EXPECT_EQ(view().ErrorText(), ErrorText(GetParam().key));
  EXPECT_TRUE(services.auth.logins.empty());
  EXPECT_TRUE(services.auth.forgotPasswords.empty());
  EXPECT_TRUE(services.auth.loginCodes.empty());
  EXPECT_TRUE(services.auth.newPasswords.empty());
  EXPECT_FALSE(c.Waiting());
}

INSTANTIATE_TEST_SUITE_P(Keys, LoginValidationTest,
                         ::testing::Values(ValidationCase{"MainPanelBadNumber",
                                                          [](auto& t, auto& c, auto&) {
                                                            t.TypeMobile("0912345678");
                                                            c.SubmitPhoneNumber();
                                                          },
                                                          "INVALID_PHONENUMBER"},
                                           ValidationCase{"ContinueBadNumber",
                                                          [](auto& t, auto& c, auto&) {
                                                            t.TypeMobile("+989121234567");
                                                            c.ContinueToPassword();
                                                          },
                                                          "INVALID_PHONENUMBER"},
                                           ValidationCase{"PasswordPanelPersianDigits",
                                                          [](auto& t, auto& c, auto&) {
                                                            t.TypeMobile(QString::fromUtf8("۰۹۱۲۱۲۳۴۵۶۷"),
                                                                         "secret1");
                                                            c.SubmitMobileAndPassword();
                                                          },
                                                          "INVALID_PHONENUMBER"},
                                           ValidationCase{"PasswordPanelEmptyPassword",
                                                          [](auto& t, auto& c, auto&) {
                                                            t.TypeMobile("09121234567");
                                                            c.SubmitMobileAndPassword();
                                                          },
                                                          "ENTER_PASSWORD"},
                                           ValidationCase{"RecoveryBadNumber",
                                                          [](auto& t, auto& c, auto&) {
                                                            t.TypeMobile("9121234567");
                                                            c.ForgotPassword();
                                                          },
                                                          "INVALID_PHONENUMBER"},
                                           ValidationCase{"EmptyCode",
                                                          [](auto&, auto& c, auto& v) {
                                                            v.OpenEnterCode("09121234567");
                                                            c.SubmitVerifyCode();
                                                          },
                                                          "ENTER_VERIFY_CODE"},
                                           // The new-password checks, in their order.
                                           ValidationCase{"BothEmpty",
                                                          [](auto&, auto& c, auto& v) {
                                                            v.OpenResetPassword();
                                                            c.SubmitNewPassword();
                                                          },
                                                          "NEW_PASS_EMPTY"},
                                           ValidationCase{"ConfirmationEmpty",
                                                          [](auto&, auto& c, auto& v) {
                                                            v.OpenResetPassword();
                                                            v.SetNewPassField("Secret1");
                                                            c.SubmitNewPassword();
                                                          },
                                                          "CONFIRM_NEW_PASS_EMPTY"},
                                           ValidationCase{"OnlyConfirmation",
                                                          [](auto&, auto& c, auto& v) {
                                                            v.OpenResetPassword();
                                                            v.SetConfirmNewPassField("Secret1");
                                                            c.SubmitNewPassword();
                                                          },
                                                          "NEW_PASS_EMPTY"},
                                           ValidationCase{"DifferInCase",
                                                          [](auto&, auto& c, auto& v) {
                                                            v.OpenResetPassword();
                                                            v.SetNewPassField("Secret1");
                                                            v.SetConfirmNewPassField("secret1");
                                                            c.SubmitNewPassword();
                                                          },
                                                          "NEW_PASSES_NOSAME"}),
                         [](const auto& info) { return std::string(info.param.name); });

// How many requests two quick presses send: one where `_waiting` guards, two where not.
struct GuardCase {
  const char* name;
  std::function<void(LoginControllerTest&, LoginController&, LoginView&)> prepare;
  std::function<void(LoginController&)> press;
  std::function<size_t(const test::FakeAuthenticationService&)> sent;
  size_t expected;
};

class LoginGuardTest : public LoginControllerTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(LoginGuardTest, TwoPressesSendTheExpectedNumberOfRequests) {
  LoginController& c = Started();
  GetParam().prepare(*this, c, view());
  GetParam().press(c);
  GetParam().press(c);
  EXPECT_EQ(GetParam().sent(services.auth), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Guards, LoginGuardTest,
    ::testing::Values(
        GuardCase{"MainPanelSignInIsGuarded",
                  [](auto& t, auto&, auto&) { t.TypeMobile("09121234567", "pw1234"); },
                  [](auto& c) { c.SubmitPhoneNumber(); }, [](const auto& a) { return a.logins.size(); }, 1},
        GuardCase{
            "PasswordPanelSignInIsNot", [](auto& t, auto&, auto&) { t.TypeMobile("09121234567", "pw1234"); },
            [](auto& c) { c.SubmitMobileAndPassword(); }, [](const auto& a) { return a.logins.size(); }, 2},
        GuardCase{"RecoveryRequestIsNot", [](auto& t, auto&, auto&) { t.TypeMobile("09121234567"); },
                  [](auto& c) { c.ForgotPassword(); }, [](const auto& a) { return a.forgotPasswords.size(); },
                  2},
        GuardCase{"GuestSignInIsNot", [](auto&, auto&, auto&) {}, [](auto& c) { c.RequestLoginAsGuest(); },
                  [](const auto& a) { return a.newGuestLogins.size(); }, 2},
        GuardCase{"CodeCheckIsGuarded",
                  [](auto&, auto&, auto& v) {
                    v.OpenEnterCode("09121234567");
                    v.SetVerifyCodeField("12345");
                  },
                  [](auto& c) { c.SubmitVerifyCode(); }, [](const auto& a) { return a.loginCodes.size(); },
                  1},
        GuardCase{"NewPasswordIsGuarded",
                  [](auto&, auto&, auto& v) {
                    v.OpenResetPassword();
                    v.SetNewPassField("Secret1");
                    v.SetConfirmNewPassField("Secret1");
                  },
                  [](auto& c) { c.SubmitNewPassword(); }, [](const auto& a) { return a.newPasswords.size(); },
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginControllerTest, WaitingIsClearedByEveryAnswerAndByAFailedGameDataLoad) {
  Started();
  TypeMobile("09121234567", "pw1234");
  controller.SubmitPhoneNumber();
  EXPECT_TRUE(controller.Waiting());
  services.auth.logins[0].Fail(rest::ResultCode::LoginByPasswordError, "نام کاربری یا رمز نادرست است");
  EXPECT_FALSE(controller.Waiting());
  EXPECT_EQ(view().ErrorText(), QString::fromUtf8("نام کاربری یا رمز نادرست است")) << "the message unchanged";

  controller.SubmitPhoneNumber();
  services.auth.logins[1].Answer({"a", "r"});
  EXPECT_EQ(view().ErrorText(), "");
  ASSERT_EQ(services.startup.gameData.size(), 1u);
  services.startup.gameData[0].Fail(rest::ResultCode::GeneralError, "");
  EXPECT_FALSE(controller.Waiting());
  controller.SubmitPhoneNumber();
  EXPECT_EQ(services.auth.logins.size(), 3u) << "a failed game-data load does not leave the guard set";
}

TEST_F(LoginControllerTest, RecoveryRunsCodeThenNewPasswordThenSignsInWithIt) {
  Started();
  TypeMobile("09121234567");
  controller.ForgotPassword();
  account::ForgotPasswordResponse recovery;
  recovery.LoginId = 77;
  services.auth.forgotPasswords[0].Answer(recovery);
  EXPECT_EQ(view().CurrentPanel(), LoginView::EnterCode);
  EXPECT_EQ(view().PreviewPhoneNumber(), "09121234567");

  view().SetVerifyCodeField("1234567");
  EXPECT_EQ(view().VerifyCode(), "12345") << "a code field holds five characters";
  controller.SubmitVerifyCode();
  ASSERT_EQ(services.auth.loginCodes.size(), 1u);
  EXPECT_EQ(services.auth.loginCodes[0].request.Code, "12345");
  EXPECT_EQ(services.auth.loginCodes[0].request.LoginId, 77);
  account::VerifyLoginCodeResponse verified;
  verified.ResetPasswordKey = "reset-key";
  verified.UserId = 5000000000;
  services.auth.loginCodes[0].Answer(verified);
  EXPECT_EQ(view().CurrentPanel(), LoginView::SetPassword);

  view().SetNewPassField("NewSecret1");
  view().SetConfirmNewPassField("NewSecret1");
  controller.SubmitNewPassword();
  ASSERT_EQ(services.auth.newPasswords.size(), 1u);
  EXPECT_EQ(services.auth.newPasswords[0].request.ResetPasswordKey, "reset-key");
  EXPECT_EQ(services.auth.newPasswords[0].request.UserId, 5000000000);
  EXPECT_FALSE(services.auth.newPasswords[0].request.LoginId.has_value());
  services.auth.newPasswords[0].Answer(true);
  ASSERT_EQ(services.auth.logins.size(), 1u) << "signed in with the new password at once";
  EXPECT_EQ(services.auth.logins[0].request.PhoneNumber, "09121234567");
  EXPECT_EQ(services.auth.logins[0].request.Password, "NewSecret1");
}

TEST_F(LoginControllerTest, PanelsEmptyTheirFieldsAndTheControllersValues) {
  Started();
  TypeMobile("09121234567", "pw1234");
  controller.WrongPhoneNumber();
  EXPECT_EQ(view().CurrentPanel(), LoginView::Main);
  EXPECT_EQ(view().PhoneNumber(), "");
  EXPECT_EQ(view().Password(), "");
  view().SetPhoneNumberField("09121234567");
  controller.SubmitPhoneNumber();
  ASSERT_EQ(services.auth.logins.size(), 1u);
  EXPECT_EQ(services.auth.logins[0].request.Password, "") << "the old password went with the panel";
  controller.GoBackToAccountSelection();
  EXPECT_EQ(view().CurrentPanel(), LoginView::AccountSelection);
  EXPECT_EQ(view().ErrorText(), "");
}

TEST_F(LoginControllerTest, AnswersAfterTheSceneEndedAreDropped) {
  auto* c = new LoginController();
  c->Start();
  auto lookup = services.auth.guestLookups.back();
  delete c;
  lookup.Answer({});  // must not touch the destroyed controller
  SUCCEED();
}

}  // namespace
}  // namespace dana::account
