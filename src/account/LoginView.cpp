#include "account/LoginView.h"

#include "account/LoginController.h"

namespace dana::account {

LoginView::LoginView(LoginController* controller) : QObject(controller), controller_(controller) {}

void LoginView::Start() {
  SetError(QString());
}

void LoginView::Show(Panel panel) {
  CloseAllPanels();
  panel_ = panel;
  emit panelChanged();
}

void LoginView::CloseAllPanels() {
  if (panel_ != None) {
    panel_ = None;
    emit panelChanged();
  }
  SetError(QString());
}

void LoginView::OpenAccountSelection() {
  Show(AccountSelection);
}

void LoginView::OpenMain() {
  Show(Main);
  SetPhoneNumberField(QString());
  SetPasswordField(QString());
}

void LoginView::OpenEnterPassword() {
  Show(EnterPassword);
  SetPasswordField(QString());
}

void LoginView::OpenEnterCode(const QString& phoneNumber) {
  Show(EnterCode);
  if (previewPhoneNumber_ != phoneNumber) {
    previewPhoneNumber_ = phoneNumber;
    emit previewPhoneNumberChanged();
  }
  SetVerifyCodeField(QString());
}

void LoginView::OpenResetPassword() {
  Show(SetPassword);
  SetNewPassField(QString());
  SetConfirmNewPassField(QString());
}

void LoginView::SetError(const QString& text) {
  if (errorText_ != text) {
    errorText_ = text;
    emit errorTextChanged();
  }
  emit errorPulse();
}

void LoginView::SetPrivacyPolicy(const QString& text) {
  if (privacyText_ == text) return;
  privacyText_ = text;
  emit privacyTextChanged();
}

void LoginView::SetPhoneNumberField(const QString& text) {
  if (phoneNumber_ != text) {
    phoneNumber_ = text;
    emit phoneNumberChanged();
  }
  controller_->SetPhoneNumber(text);
}

void LoginView::SetPasswordField(const QString& text) {
  if (password_ != text) {
    password_ = text;
    emit passwordChanged();
  }
  controller_->SetPassword(text);
}

void LoginView::SetVerifyCodeField(const QString& text) {
  const QString code = text.left(kVerifyCodeLength);
  if (verifyCode_ != code) {
    verifyCode_ = code;
    emit verifyCodeChanged();
  } else if (code != text) {
    emit verifyCodeChanged();  // the field shows the shortened text again
  }
  controller_->SetVerifyCode(code);
}

void LoginView::SetNewPassField(const QString& text) {
  if (newPassword_ != text) {
    newPassword_ = text;
    emit newPasswordChanged();
  }
  controller_->SetNewPassword(text);
}

void LoginView::SetConfirmNewPassField(const QString& text) {
  if (confirmNewPassword_ != text) {
    confirmNewPassword_ = text;
    emit confirmNewPasswordChanged();
  }
  controller_->SetConfirmNewPassword(text);
}

}  // namespace dana::account
