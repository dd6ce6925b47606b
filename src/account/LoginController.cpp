#include "account/LoginController.h"

#include <QPointer>

#include "account/AccountServices.h"
#include "account/AuthenticationService.h"
#include "account/PhoneNumberRule.h"
#include "analytics/Analytics.h"
#include "engine/Strings.h"
#include "rest/ServiceHandler.h"
#include "wire/Log.h"

namespace dana::account {
namespace {

QString MessageOf(const std::optional<std::string>& message) {
  return QString::fromStdString(message.value_or(std::string()));
}

IAuthenticationService* Auth() {
  IAuthenticationService* service = AccountServices::Authentication();
  if (!service) wire::Log(wire::LogLevel::Error, "LoginController:: no authentication service");
  return service;
}

// A sign-in record as the records are made: the application version (the repository fills
// it), the analytics service's device id.
LoginDto NewLoginDto() {
  LoginDto login;
  const std::string analyticsId = analytics::Analytics::DeviceId();
  if (!analyticsId.empty()) login.AppMetricaUuid = analyticsId;
  return login;
}

}  // namespace

LoginController::LoginController(QObject* parent) : QObject(parent), _view(new LoginView(this)) {}

LoginController::~LoginController() = default;

QString LoginController::Error(const char* key) const {
  return engine::Strings::Get(QStringLiteral("Errors"), QString::fromLatin1(key));
}

QString LoginController::GuestDisplayName() const {
  return guestAccountDetails ? QString::fromStdString(guestAccountDetails->DisplayName) : QString();
}

void LoginController::SetWaiting(bool waiting) {
  if (_waiting == waiting) return;
  _waiting = waiting;
  emit waitingChanged();
}

void LoginController::Start() {
  if (started_) return;
  started_ = true;
  _view->Start();
  // Whatever brought the user here, the old sign-in is gone.
  rest::ServiceHandler::SetAccessToken(QString());
  rest::ServiceHandler::SetRefreshToken(QString());
  GetGuestAccountDetails();
}

void LoginController::GetGuestAccountDetails() {
  _view->SetError(QString());
  IAuthenticationService* service = Auth();
  if (!service) return;
  QPointer<LoginController> self(this);
  service->GetGuestAccount({}, [self](const rest::RequestResult<GuestAccountDetailsResponse>& result) {
    if (!self) return;
    if (result.Result == rest::ResultCode::NotFound) {
      self->guestAccountDetails.reset();
      emit self->guestAccountChanged();
      self->_view->OpenAccountSelection();
      return;
    }
    if (!result.Success()) {
      self->_view->SetError(MessageOf(result.Message));
      return;
    }
    self->_view->SetError(QString());
    self->guestAccountDetails = result.Data;
    emit self->guestAccountChanged();
    self->_view->OpenAccountSelection();
  });
}

void LoginController::RequestLoginAsGuest() {
  _view->SetError(QString());
  IAuthenticationService* service = Auth();
  if (!service) return;
  LoginDto login = NewLoginDto();
  login.Platform = AccountServices::CurrentPlatform();
  QPointer<LoginController> self(this);
  auto done = [self](const rest::RequestResult<LoginResponse>& result) {
    if (!self) return;
    if (!result.Success()) {
      self->_view->SetError(MessageOf(result.Message));
      return;
    }
    self->_view->SetError(QString());
    self->LoadMenu();
  };
  if (guestAccountDetails) {
    service->LoginAsGuest(std::move(login), std::move(done));
  } else {
    service->LoginAsNewGuest(std::move(login), std::move(done));
  }
}

void LoginController::SendLogin(bool guarded) {
  IAuthenticationService* service = Auth();
  if (!service) {
    if (guarded) SetWaiting(false);
    return;
  }
  LoginDto login = NewLoginDto();
  login.PhoneNumber = _phoneNumber.toStdString();
  login.Password = _password.toStdString();
  login.Platform = AccountServices::CurrentPlatform();
  QPointer<LoginController> self(this);
  service->Login(std::move(login), [self, guarded](const rest::RequestResult<LoginResponse>& result) {
    if (!self) return;
    if (guarded) self->SetWaiting(false);
    if (!result.Success()) {
      self->_view->SetError(MessageOf(result.Message));
      return;
    }
    self->_view->SetError(QString());
    self->LoadMenu();
  });
}

void LoginController::SubmitPhoneNumber() {
  _view->SetError(QString());
  if (!IsValidPhoneNumber(_phoneNumber.toStdString())) {
    _view->SetError(Error("INVALID_PHONENUMBER"));
    return;
  }
  if (_waiting) return;
  SetWaiting(true);
  SendLogin(true);
}

void LoginController::ContinueToPassword() {
  _view->SetError(QString());
  if (!IsValidPhoneNumber(_phoneNumber.toStdString())) {
    _view->SetError(Error("INVALID_PHONENUMBER"));
    return;
  }
  _view->OpenEnterPassword();
}

void LoginController::SubmitMobileAndPassword() {
  _view->SetError(QString());
  if (!IsValidPhoneNumber(_phoneNumber.toStdString())) {
    _view->SetError(Error("INVALID_PHONENUMBER"));
    return;
  }
  if (_password.isEmpty()) {
    _view->SetError(Error("ENTER_PASSWORD"));
    return;
  }
  SendLogin(false);
}

void LoginController::ForgotPassword() {
  _view->SetError(QString());
  if (!IsValidPhoneNumber(_phoneNumber.toStdString())) {
    _view->SetError(Error("INVALID_PHONENUMBER"));
    return;
  }
  IAuthenticationService* service = Auth();
  if (!service) return;
  const QString phoneNumber = _phoneNumber;
  QPointer<LoginController> self(this);
  service->ForgotPassword(ForgotPasswordDto{phoneNumber.toStdString()},
                          [self, phoneNumber](const rest::RequestResult<ForgotPasswordResponse>& result) {
                            if (!self) return;
                            if (!result.Success()) {
                              self->_view->SetError(MessageOf(result.Message));
                              return;
                            }
                            self->_loginId = result.Data.LoginId;
                            self->_view->SetError(QString());
                            self->_view->OpenEnterCode(phoneNumber);
                          });
}

void LoginController::SubmitVerifyCode() {
  _view->SetError(QString());
  if (_verifyCode.isEmpty()) {
    _view->SetError(Error("ENTER_VERIFY_CODE"));
    return;
  }
  if (_waiting) return;
  IAuthenticationService* service = Auth();
  if (!service) return;
  SetWaiting(true);
  VerifyLoginCodeDto verify;
  verify.Code = _verifyCode.toStdString();
  verify.LoginId = _loginId;
  QPointer<LoginController> self(this);
  service->VerifyLoginCode(std::move(verify),
                           [self](const rest::RequestResult<VerifyLoginCodeResponse>& result) {
                             if (!self) return;
                             self->SetWaiting(false);
                             if (!result.Success()) {
                               self->_view->SetError(MessageOf(result.Message));
                               return;
                             }
                             self->_resetPasswordKey = QString::fromStdString(result.Data.ResetPasswordKey);
                             self->_userId = result.Data.UserId;
                             self->_view->SetError(QString());
                             self->_view->OpenResetPassword();
                           });
}

void LoginController::SubmitNewPassword() {
  _view->SetError(QString());
  if (_newPassword.isEmpty()) {
    _view->SetError(Error("NEW_PASS_EMPTY"));
    return;
  }
  if (_confirmNewPassword.isEmpty()) {
    _view->SetError(Error("CONFIRM_NEW_PASS_EMPTY"));
    return;
  }
  if (_newPassword != _confirmNewPassword) {
    _view->SetError(Error("NEW_PASSES_NOSAME"));
    return;
  }
  if (_waiting) return;
  IAuthenticationService* service = Auth();
  if (!service) return;
  SetWaiting(true);
  SetNewPasswordDto newPass;
  newPass.NewPassword = _newPassword.toStdString();
  newPass.ResetPasswordKey = _resetPasswordKey.toStdString();
  newPass.UserId = _userId;
  const QString password = _newPassword;
  QPointer<LoginController> self(this);
  service->SetNewPassword(std::move(newPass), [self, password](const rest::RequestResult<bool>& result) {
    if (!self) return;
    self->SetWaiting(false);
    if (!result.Success()) {
      self->_view->SetError(MessageOf(result.Message));
      return;
    }
    self->_view->SetError(QString());
    // Signed in with the new password at once.
    self->_password = password;
    self->SubmitMobileAndPassword();
  });
}

void LoginController::WrongPhoneNumber() {
  _view->OpenMain();
}

void LoginController::GoBackToAccountSelection() {
  _view->OpenAccountSelection();
}

void LoginController::LoadMenu() {
  QPointer<LoginController> self(this);
  LoadGameDataThenMenu({}, [self](bool success) {
    if (!success && self) self->SetWaiting(false);
  });
}

}  // namespace dana::account
