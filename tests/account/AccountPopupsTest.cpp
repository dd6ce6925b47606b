// Registration, password change and first name, driven through their C++ classes against
// recording services.

#include <gtest/gtest.h>

#include "FakeAccountServices.h"
#include "account/ChangePassword.h"
#include "account/ChooseName.h"
#include "account/RegisterPopup.h"
#include "app/DataHolder.h"
#include "engine/Strings.h"
#include "rest/RestTestSupport.h"

namespace dana::account {
namespace {

QString ErrorText(const char* key) {
  return engine::Strings::Get(QStringLiteral("Errors"), QString::fromLatin1(key));
}

class AccountPopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::DataHolder* holder = app::DataHolder::Register(new app::DataHolder(nullptr));
    app::GameDataResponse data;
    data.AccountDetails.UserId = 42;
    holder->SetGameData(data);
  }
  void TearDown() override {
    ChooseName::SetSubmitter({});
    app::DataHolder::DestroyInstance();
  }
  app::DataHolder& holder() { return *app::DataHolder::Instance(); }

  // Closed popups are deleted on the next frame; this clock never ticks, the tests own them.
  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scopedClock{clock};
  test::FakeShell shell;
  test::FakeAccountServices services;
};

TEST_F(AccountPopupsTest, RegistrationRunsNumberCodePasswordAndStoresRegisteredBeforeTheRefresh) {
  RegisterPopup popup;
  popup.OpenNumberPanel();
  popup.SetNumber("9121234567");
  popup.RequestRegister();
  EXPECT_EQ(popup.ErrorText(), ErrorText("INVALID_PHONENUMBER"));
  EXPECT_TRUE(services.auth.registrations.empty());

  popup.SetNumber("09121234567");
  popup.RequestRegister();
  ASSERT_EQ(services.auth.registrations.size(), 1u);
  const LoginDto& sent = services.auth.registrations[0].request;
  EXPECT_EQ(sent.PhoneNumber, "09121234567");
  EXPECT_FALSE(sent.EncryptedDeviceId.has_value()) << "mobile registration sends no device id";
  EXPECT_EQ(sent.Platform, app::Platform::NoPlatform);
  RequestLoginResponse requested;
  requested.LoginId = 9;
  services.auth.registrations[0].Answer(requested);
  EXPECT_TRUE(holder().IsWaitingForCode());
  EXPECT_EQ(popup.CurrentPanel(), RegisterPopup::EnterCode);

  popup.VerifyCode();  // the code is sent as typed, also when empty
  ASSERT_EQ(services.auth.registrationCodes.size(), 1u);
  EXPECT_EQ(services.auth.registrationCodes[0].request.Code, "");
  EXPECT_EQ(services.auth.registrationCodes[0].request.LoginId, 9);
  services.auth.registrationCodes[0].Fail(rest::ResultCode::VerifyLoginCodeError, "کد نادرست است");
  EXPECT_EQ(popup.ErrorText(), QString::fromUtf8("کد نادرست است"));
  popup.SetCode("12345");
  popup.VerifyCode();
  VerifyLoginCodeResponse verified;
  verified.ResetPasswordKey = "key";
  services.auth.registrationCodes[1].Answer(verified);
  EXPECT_EQ(popup.CurrentPanel(), RegisterPopup::SetPasswordPanel);

  popup.SubmitNewPassword();
  EXPECT_EQ(popup.ErrorText(), ErrorText("ENTER_PASSWORD"));
  popup.SetPassword("Secret1");
  popup.SetConfirmPassword("Secret2");
  popup.SubmitNewPassword();
  EXPECT_EQ(popup.ErrorText(), ErrorText("NEW_PASSES_NOSAME"));
  popup.SetConfirmPassword("Secret1");
  popup.SubmitNewPassword();
  ASSERT_EQ(services.auth.newPasswords.size(), 1u);
  EXPECT_EQ(services.auth.newPasswords[0].request.UserId, 42);
  EXPECT_EQ(services.auth.newPasswords[0].request.LoginId, 9);
  EXPECT_EQ(services.auth.newPasswords[0].request.ResetPasswordKey, "key");
  services.auth.newPasswords[0].Answer(true);
  EXPECT_EQ(shell.settings.value("is registered"), "1");
  EXPECT_EQ(services.auth.refreshes.size(), 1u) << "new tokens are fetched; the refresh has not answered";
  EXPECT_TRUE(popup.IsClosing());
}

TEST_F(AccountPopupsTest, RegistrationReopensAtTheCodePanelAndIgnoresAnswersAfterItWasHidden) {
  holder().SetIsWaitingForCode(true);
  RegisterPopup popup;
  popup.setVisible(false);
  popup.setVisible(true);  // shown again
  EXPECT_EQ(popup.CurrentPanel(), RegisterPopup::EnterCode);
  popup.OpenNumberPanel();
  EXPECT_FALSE(holder().IsWaitingForCode()) << "the return button forgets the requested code";

  popup.SetNumber("09121234567");
  popup.RequestRegister();
  popup.setVisible(false);
  services.auth.registrations[0].Fail(rest::ResultCode::RequestLoginError, "late");
  EXPECT_EQ(popup.ErrorText(), "");
  EXPECT_EQ(popup.CurrentPanel(), RegisterPopup::EnterNumber);
}

TEST_F(AccountPopupsTest, PasswordChangeNeedsSixCharactersAndChecksInOrder) {
  ChangePassword screen;
  screen.SetCurrentPassword("12345");
  screen.SetNewPassword("abcdef");
  screen.SetConfirmNewPassword("abcdef");
  EXPECT_FALSE(screen.CanSubmit()) << "five characters keep the button disabled";
  screen.SetCurrentPassword("123456");
  EXPECT_TRUE(screen.CanSubmit());
  screen.SetNewPassword(QString(30, QLatin1Char('x')));
  EXPECT_EQ(screen.NewPassword().size(), ChangePassword::kMaxLength);

  struct Case {
    const char* current;
    const char* next;
    const char* confirm;
    const char* key;
  };
  for (const Case& c : {Case{"", "", "", "PASSWORD_IS_EMPTY"}, Case{"old", "", "", "NEW_PASS_EMPTY"},
                        Case{"old", "new", "", "CONFIRM_NEW_PASS_EMPTY"},
                        Case{"old", " newpass", "newpass", "PASS_CONFIRM_MISMATCH"}}) {
    SCOPED_TRACE(c.key);
    screen.SetCurrentPassword(c.current);
    screen.SetNewPassword(c.next);
    screen.SetConfirmNewPassword(c.confirm);
    screen.Submit();
    EXPECT_EQ(screen.ErrorText(), ErrorText(c.key));
  }
  EXPECT_TRUE(services.auth.changePasswords.empty());

  screen.SetCurrentPassword(" oldpass ");
  screen.SetNewPassword(" newpass");
  screen.SetConfirmNewPassword(" newpass");
  screen.Submit();
  ASSERT_EQ(services.auth.changePasswords.size(), 1u);
  EXPECT_EQ(services.auth.changePasswords[0].request.NewPassword, "newpass") << "sent trimmed";
  EXPECT_EQ(services.auth.changePasswords[0].request.OldPassword, "oldpass");
  services.auth.changePasswords[0].Fail(rest::ResultCode::InvalidToken, "");
  EXPECT_EQ(screen.ErrorText(), "") << "signed out: an empty message";
  EXPECT_FALSE(screen.IsClosing());
}

TEST_F(AccountPopupsTest, FirstNameNeedsTwoCharactersAfterTrimmingAndClosesOnSuccess) {
  std::vector<std::function<void(bool)>> pending;
  ChooseName::SetSubmitter([&](const QString&, std::function<void(bool)> done) { pending.push_back(done); });
  ChooseName prompt;
  prompt.SetName("ع");
  EXPECT_FALSE(prompt.CanSubmit());
  prompt.SetName("  ");
  prompt.EditingEnded();
  EXPECT_EQ(prompt.Name(), "");
  prompt.SubmitName();
  EXPECT_TRUE(pending.empty());

  prompt.SetName(QString::fromUtf8(" سارا "));
  prompt.EditingEnded();
  EXPECT_EQ(prompt.Name(), QString::fromUtf8("سارا"));
  prompt.SubmitName();
  prompt.SubmitName();
  ASSERT_EQ(pending.size(), 1u) << "one submission at a time";
  pending[0](false);
  EXPECT_FALSE(prompt.IsClosing()) << "the prompt stays when the name was refused";
  prompt.SubmitName();
  pending[1](true);
  EXPECT_TRUE(prompt.IsClosing());
}

}  // namespace
}  // namespace dana::account
