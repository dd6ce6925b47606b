#include "account/RegisterPopup.h"

#include <QPointer>

#include "account/AccountServices.h"
#include "account/AuthenticationService.h"
#include "account/PhoneNumberRule.h"
#include "analytics/Analytics.h"
#include "app/DataHolder.h"
#include "app/LoggerManager.h"
#include "rest/ServiceHandler.h"

namespace dana::account {
namespace {

QString MessageOf(const std::optional<std::string>& message) {
  return QString::fromStdString(message.value_or(std::string()));
}

app::DataHolder* Holder() {
  return app::DataHolder::Instance();
}

}  // namespace

RegisterPopup::RegisterPopup(QQuickItem* parent) : AccountPopup(parent) {}

bool RegisterPopup::IsValidPhoneNumber(const QString& phoneNumber) {
  return account::IsValidPhoneNumber(phoneNumber.toStdString());
}

void RegisterPopup::componentComplete() {
  AccountPopup::componentComplete();
  if (isVisible()) OnShown();
}

void RegisterPopup::itemChange(ItemChange change, const ItemChangeData& value) {
  AccountPopup::itemChange(change, value);
  if (change == ItemVisibleHasChanged && value.boolValue && isComponentComplete() && !IsClosing()) OnShown();
}

void RegisterPopup::OnShown() {
  SetError(QString());
  if (Holder() && Holder()->IsWaitingForCode()) {
    OpenSubmitCodePanel();
  } else {
    OpenNumberPanel();
  }
}

void RegisterPopup::Show(Panel panel) {
  DisablePanels();
  panel_ = panel;
  emit panelChanged();
}

void RegisterPopup::DisablePanels() {
  if (panel_ != None) {
    panel_ = None;
    emit panelChanged();
  }
  SetError(QString());
}

void RegisterPopup::OpenNumberPanel() {
  if (Holder()) Holder()->SetIsWaitingForCode(false);
  Show(EnterNumber);
  SetNumber(QString());
}

void RegisterPopup::OpenSubmitCodePanel() {
  Show(EnterCode);
  SetCode(QString());
}

void RegisterPopup::OpenSetPasswordPanel() {
  Show(SetPasswordPanel);
  SetPassword(QString());
  SetConfirmPassword(QString());
}

void RegisterPopup::SetNumber(const QString& text) {
  if (number_ == text) return;
  number_ = text;
  emit numberChanged();
}

void RegisterPopup::SetCode(const QString& text) {
  if (code_ == text) return;
  code_ = text;
  emit codeChanged();
}

void RegisterPopup::SetPassword(const QString& text) {
  if (password_ == text) return;
  password_ = text;
  emit passwordChanged();
}

void RegisterPopup::SetConfirmPassword(const QString& text) {
  if (confirmPassword_ == text) return;
  confirmPassword_ = text;
  emit confirmPasswordChanged();
}

void RegisterPopup::RequestRegister() {
  SetError(QString());
  if (!IsValidPhoneNumber(number_)) {
    SetError(Text("Errors", "INVALID_PHONENUMBER"));
    return;
  }
  IAuthenticationService* service = AccountServices::Authentication();
  if (!service) return;
  LoginDto login;
  login.PhoneNumber = number_.toStdString();
  const std::string analyticsId = analytics::Analytics::DeviceId();
  if (!analyticsId.empty()) login.AppMetricaUuid = analyticsId;
  QPointer<RegisterPopup> self(this);
  service->RegisterMobile(std::move(login), [self](const rest::RequestResult<RequestLoginResponse>& result) {
    if (!self || !self->IsShownNow()) return;
    if (!result.Success()) {
      self->SetError(MessageOf(result.Message));
      return;
    }
    if (Holder()) Holder()->SetIsWaitingForCode(true);
    self->loginId = result.Data.LoginId;
    self->OpenSubmitCodePanel();
  });
}

void RegisterPopup::VerifyCode() {
  SetError(QString());
  IAuthenticationService* service = AccountServices::Authentication();
  if (!service) return;
  VerifyLoginCodeDto verify;
  verify.Code = code_.toStdString();  // sent as typed, also when empty
  verify.LoginId = loginId;
  verify.EncryptedDeviceId = rest::ServiceHandler::EncryptedDeviceId().toStdString();
  verify.Platform = AccountServices::CurrentPlatform();
  QPointer<RegisterPopup> self(this);
  service->VerifyMobileRegistrationCode(
      std::move(verify), [self](const rest::RequestResult<VerifyLoginCodeResponse>& result) {
        if (!self || !self->IsShownNow()) return;
        if (!result.Success()) {
          self->SetError(MessageOf(result.Message));
          return;
        }
        self->resetPasswordKey = QString::fromStdString(result.Data.ResetPasswordKey);
        self->OpenSetPasswordPanel();
      });
}

void RegisterPopup::SubmitNewPassword() {
  SetError(QString());
  if (password_.isEmpty()) {
    SetError(Text("Errors", "ENTER_PASSWORD"));
    return;
  }
  if (password_ != confirmPassword_) {
    SetError(Text("Errors", "NEW_PASSES_NOSAME"));
    return;
  }
  IAuthenticationService* service = AccountServices::Authentication();
  if (!service) return;
  SetNewPasswordDto newPass;
  newPass.NewPassword = password_.toStdString();
  newPass.ResetPasswordKey = resetPasswordKey.toStdString();
  const app::GameDataResponse::Account* account = Holder() ? Holder()->Account() : nullptr;
  newPass.UserId = account ? account->UserId : 0;
  newPass.LoginId = loginId;
  QPointer<RegisterPopup> self(this);
  service->SetNewPassword(std::move(newPass), [self](const rest::RequestResult<bool>& result) {
    if (!self || !self->IsShownNow()) return;
    if (!result.Success()) {
      self->SetError(MessageOf(result.Message));
      return;
    }
    if (app::LoggerManager* logger = app::LoggerManager::Instance())
      logger->ShowPopup(Text("ChangePassword_UI", "SUCCESS_MESSAGE"));
    rest::ServiceHandler::SetIsRegistered(true);
    if (IAuthenticationService* service = AccountServices::Authentication()) service->RefreshTokens({});
    if (Holder()) Holder()->SetIsWaitingForCode(false);
    emit self->registered();
    self->Close();
  });
}

}  // namespace dana::account
