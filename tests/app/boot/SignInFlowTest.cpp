// Mobile sign-in, registration of a guest and password recovery through the real screens,
// with the codes read from the server's code sender.

#include "BootFixture.h"
#include "account/AccountActions.h"
#include "app/DataHolder.h"
#include "engine/Strings.h"

namespace dana::test {
namespace {

const QString kNumber = QStringLiteral("09121234567");
const QString kPassword = QStringLiteral("Secret-123");

// The helpers use ASSERT macros, which on failure return only from the helper itself. Each test
// therefore checks HasFatalFailure after RegisterGuest and SignOut, or it would go on against the
// wrong screen.
class SignInFlowTest : public BootFixture {
 protected:
  // A guest reaches the menu and registers the number with the password.
  void RegisterGuest(bool shots) {
    ASSERT_TRUE(WaitForScene("Login"));
    Click("loginAsGuestButton");
    ASSERT_TRUE(WaitForScene("Menu"));

    // The popup is opened straight through AccountActions instead of by a click in the menu; every
    // later step goes through the items on screen.
    ASSERT_NE(account::AccountActions::Instance().OpenRegisterPopup(), nullptr);
    Type("numberInput", kNumber);
    if (shots) Shot("Register-number");
    Click("sendCodeButton");
    ASSERT_TRUE(WaitForItem("codeInput"));
    // The code field and the sender's record are waited for separately. Reading Last before a code
    // is recorded would type an empty string.
    ASSERT_TRUE(WaitFor([&] { return !codes_->Last(kNumber.toStdString()).empty(); }));
    Type("codeInput", QString::fromStdString(codes_->Last(kNumber.toStdString())));
    if (shots) Shot("Register-code");
    Click("submitCodeButton");
    ASSERT_TRUE(WaitForItem("passwordInput"));
    Type("passwordInput", kPassword);
    Type("confirmPasswordInput", kPassword);
    if (shots) Shot("Register-password");
    Click("setPasswordButton");
    // The button disappearing is the sign that the server's answer was handled, so the registered
    // state is read only after that.
    ASSERT_TRUE(WaitFor([&] { return Find("setPasswordButton") == nullptr; }));
    EXPECT_TRUE(rest::ServiceHandler::IsRegistered());
  }

  void SignOut() {
    account::AccountActions::Instance().SignOut();
    ASSERT_TRUE(WaitForScene("Login"));
    // The scene name alone is not enough, because EnterNumber clicks this button as its first
    // step.
    ASSERT_TRUE(WaitForItem("loginWithMobileButton"));
  }

  // Leaves the number typed but not submitted, so that a test can take a shot first. Needs the
  // button of the first sign-in page to be on screen.
  void EnterNumber(const QString& number) {
    Click("loginWithMobileButton");
    Type("phoneNumberField", number);
  }
};

TEST_F(SignInFlowTest, RegisteredNumberSignsInWithWrongThenRightPassword) {
  StartServer();
  StartClient("signin");
  RegisterGuest(true);
  ASSERT_FALSE(HasFatalFailure());
  SignOut();
  ASSERT_FALSE(HasFatalFailure());

  // The same eleven digits as kNumber, written in Persian, so only the script of the digits can
  // cause the refusal.
  EnterNumber(QString::fromUtf8("۰۹۱۲۱۲۳۴۵۶۷"));
  Click("submitPhoneNumberBtn");
  // Read right after the click with no wait, so the refusal has to come without a server round
  // trip.
  EXPECT_EQ(TextOf("errorText"), engine::Strings::Get("Errors", "INVALID_PHONENUMBER"))
      << "Persian digits are refused";
  Shot("Login-main-invalid");
  Click("backButton");
  EnterNumber(kNumber);
  Shot("Login-main");
  Click("submitPhoneNumberBtn");
  ASSERT_TRUE(WaitForItem("passwordField"));

  Type("passwordField", "wrong-pass");
  Click("submitPassBtn");
  // Here the answer comes from the server, so the test waits for some error text; which message it
  // is stays open.
  ASSERT_TRUE(WaitFor([&] { return !TextOf("errorText").isEmpty(); }));
  EXPECT_EQ(Scene(), "Login");
  Shot("Login-password-wrong");
  EXPECT_TRUE(rest::ServiceHandler::AccessToken().isEmpty())
      << "a failed sign-in leaves the client signed out";

  Click("wrongPhoneNumberBtn");
  ASSERT_TRUE(WaitForItem("phoneNumberField"));
  // Type adds to what a field already holds, so a leftover number would be joined to the one typed
  // next.
  EXPECT_TRUE(Find("phoneNumberField")->property("value").toString().isEmpty()) << "the number was emptied";
  Type("phoneNumberField", kNumber);
  Click("submitPhoneNumberBtn");
  Type("passwordField", kPassword);
  Click("submitPassBtn");
  ASSERT_TRUE(WaitForScene("Menu"));
  EXPECT_TRUE(rest::ServiceHandler::IsRegistered());

  // The registered account changes its password from the preview.
  Click("changePasswordButton");
  ASSERT_TRUE(WaitForItem("currentPasswordField"));
  Type("currentPasswordField", kPassword);
  // Typed in two parts: "Chang" has five characters, and "ed-789" later completes it to
  // "Changed-789".
  Type("newPasswordField", "Chang");
  EXPECT_FALSE(Find("submitBtn")->isEnabled()) << "five characters keep the button off";
  Type("newPasswordField", "ed-789");
  // One character short of the new password, which gives the mismatch; the "9" typed afterwards
  // makes both fields equal.
  Type("confirmNewPasswordField", "Changed-78");
  Click("submitBtn");
  EXPECT_EQ(TextOf("errorText"), engine::Strings::Get("Errors", "PASS_CONFIRM_MISMATCH"));
  Type("confirmNewPasswordField", "9");
  Shot("ChangePassword");
  Click("submitBtn");
  ASSERT_TRUE(WaitFor([&] { return !InfoPopups().empty(); }));
  EXPECT_EQ(InfoPopups().front()->InfoText(), engine::Strings::Get("ChangePassword_UI", "SUCCESS_MESSAGE"));
  Shot("ChangePassword-success");
  Click(InfoPopups().front()->UnderstandBtn());

  // The first-name prompt, as the preview opens it for an account without a name.
  ASSERT_NE(account::AccountActions::Instance().OpenChooseName(), nullptr);
  Type("nameField", QString::fromUtf8("سارا"));
  Shot("ChooseName");
}

TEST_F(SignInFlowTest, PasswordRecoveryWithTheCodeSignsInWithTheNewPassword) {
  StartServer();
  StartClient("recovery");
  RegisterGuest(false);
  ASSERT_FALSE(HasFatalFailure());
  SignOut();
  ASSERT_FALSE(HasFatalFailure());

  EnterNumber(kNumber);
  Click("submitPhoneNumberBtn");
  Click("forgotPassBtn");
  ASSERT_TRUE(WaitForItem("verifyCodeField"));
  EXPECT_EQ(Find("previewPhoneNumberField")->property("value").toString(), kNumber);
  ASSERT_TRUE(WaitFor([&] { return !codes_->Last(kNumber.toStdString()).empty(); }));
  // Three characters too many are typed on purpose. The field keeps the first five, which are the
  // code, so the submit below still succeeds.
  Type("verifyCodeField", QString::fromStdString(codes_->Last(kNumber.toStdString())) + "999");
  EXPECT_EQ(
      Find("verifyCodeField")->property("input").value<QQuickItem*>()->property("text").toString().size(), 5)
      << "the code field takes five characters";
  Shot("Login-code");
  Click("submitVerifyCodeBtn");
  ASSERT_TRUE(WaitForItem("newPassField"));
  Type("newPassField", "Another-456");
  // Differs from the new password only in the case of the first letter, so the comparison has to
  // be case-sensitive.
  Type("confirmNewPassField", "another-456");
  Click("submitNewPassBtn");
  EXPECT_EQ(TextOf("errorText"), engine::Strings::Get("Errors", "NEW_PASSES_NOSAME"));
  Shot("Login-newPassword");
  // Emptied through the inner text item, because typing again would otherwise give
  // "another-456Another-456".
  Find("confirmNewPassField")->property("input").value<QQuickItem*>()->setProperty("text", "");
  Type("confirmNewPassField", "Another-456");
  Click("submitNewPassBtn");
  // Setting the new password also signs in, with no further password step. A failure prints the
  // error shown on the page.
  ASSERT_TRUE(WaitForScene("Menu")) << TextOf("errorText").toStdString();
}

}  // namespace
}  // namespace dana::test
