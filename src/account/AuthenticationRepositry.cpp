/*
 * Turns each account operation into one HTTP request. A method completes the caller's record with
 * what the client itself knows, such as device id, platform or version, then logs, serializes the
 * record and hands it with the callback to the service handler. Which fields are filled differs
 * between methods, so the caller must supply the rest. Only the password sign-in changes the
 * stored session; the other methods leave it alone.
 */
#include "account/AuthenticationRepositry.h"

#include "account/RefreshTokenDto.h"
#include "app/AppInfo.h"

namespace dana::account {

using rest::ServiceHandler;

namespace {

// The handler supplies this as a QString, while the request records hold std::string.
std::string EncryptedDeviceId() {
  return ServiceHandler::EncryptedDeviceId().toStdString();
}

// The application version, as the records carry it from their creation.
void FillVersion(std::string& platformVersion) {
  // A version that is already set is kept; only an empty one is replaced.
  if (platformVersion.empty()) platformVersion = app::ApplicationVersion().toStdString();
}

}  // namespace

void AuthenticationRepositry::GetGuestAccount(GetGuestAccountRequestModel request,
                                              rest::ResultCallback<GuestAccountDetailsResponse> result) {
  // Whatever device id the caller put in the request is overwritten.
  request.EncryptedDeviceId = EncryptedDeviceId();
  ServiceHandler::LogNetworkInfo(
      "AuthenticationRepository:: GetGuestAccount:: GetGuestAccount request sent!");
  // The id travels in the query string, so it is escaped: a raw "&" or "+" in it would be read as
  // query syntax and change the value.
  const QString url = QStringLiteral("/api/v1/Auth/GetGuestAccount?encryptedDeviceId=") +
                      ServiceHandler::EscapeQueryValue(QString::fromStdString(request.EncryptedDeviceId));
  requestHandler.GetRequest<GuestAccountDetailsResponse>(url, std::nullopt, std::move(result), true);
}

// The record is sent exactly as the caller filled it. This is the one request here whose last
// argument is false; the others pass true.
void AuthenticationRepositry::ChangePassword(ChangePasswordDto changePassword,
                                             rest::ResultCallback<bool> result) {
  ServiceHandler::LogNetworkInfo("AuthenticationRepository:: ChangePassword:: Change password request sent!");
  requestHandler.PostRequest<bool>("/api/v1/Auth/ChangePassword", ServiceHandler::ToJson(changePassword),
                                   std::move(result), false);
}

void AuthenticationRepositry::ForgotPassword(ForgotPasswordDto forgotPass,
                                             rest::ResultCallback<ForgotPasswordResponse> result) {
  ServiceHandler::LogNetworkInfo("AuthenticationRepository:: ForgotPassword:: Forgot password request sent!");
  requestHandler.PostRequest<ForgotPasswordResponse>(
      "/api/v1/Auth/ForgotPassword", ServiceHandler::ToJson(forgotPass), std::move(result), true);
}

// The device id is overwritten and an empty version filled, but the platform goes out as the
// caller set it, unlike in the guest sign-ins.
void AuthenticationRepositry::Login(LoginDto login, rest::ResultCallback<LoginResponse> result) {
  login.EncryptedDeviceId = EncryptedDeviceId();
  FillVersion(login.PlatformVersion);
  ServiceHandler::LogNetworkInfo("AuthenticationRepository:: Login:: Login request sent!");
  // A sign-in attempt always starts signed out.
  ServiceHandler::SetAccessToken(QString());
  // The session is cleared before the request goes out and nothing here restores it, so a failed
  // attempt leaves the player signed out. Sending first would risk wiping tokens that belong to
  // the new sign-in.
  ServiceHandler::SetRefreshToken(QString());
  ServiceHandler::SetIsRegistered(false);
  requestHandler.PostRequest<LoginResponse>("/api/v1/Auth/Login", ServiceHandler::ToJson(login),
                                            std::move(result), true);
}

// Device id and platform are overwritten with the client's own values, and the stored tokens stay
// as they are until the result is handled.
void AuthenticationRepositry::LoginAsGuest(LoginDto login, rest::ResultCallback<LoginResponse> result) {
  login.EncryptedDeviceId = EncryptedDeviceId();
  login.Platform = requestHandler.CurrentPlatform();
  FillVersion(login.PlatformVersion);
  ServiceHandler::LogNetworkInfo("AuthenticationRepository:: LoginAsGuest:: LoginAsGuest request sent!");
  requestHandler.PostRequest<LoginResponse>("/api/v1/Auth/LoginAsGuest", ServiceHandler::ToJson(login),
                                            std::move(result), true);
}

// Fills the record just as LoginAsGuest does; only the endpoint differs, so a change to the common
// fields belongs in both methods.
void AuthenticationRepositry::LoginAsNewGuest(LoginDto login, rest::ResultCallback<LoginResponse> result) {
  login.EncryptedDeviceId = EncryptedDeviceId();
  login.Platform = requestHandler.CurrentPlatform();
  FillVersion(login.PlatformVersion);
  ServiceHandler::LogNetworkInfo(
      "AuthenticationRepository:: LoginAsNewGuest:: LoginAsNewGuest request sent!");
  requestHandler.PostRequest<LoginResponse>("/api/v1/Auth/LoginAsNewGuest", ServiceHandler::ToJson(login),
                                            std::move(result), true);
}

// Only an empty version is filled here. Device id and platform are sent as the caller left them.
void AuthenticationRepositry::RegisterMobile(LoginDto login,
                                             rest::ResultCallback<RequestLoginResponse> result) {
  FillVersion(login.PlatformVersion);
  ServiceHandler::LogNetworkInfo("AuthenticationRepository:: RegisterMobile:: RegisterMobile request sent!");
  requestHandler.PostRequest<RequestLoginResponse>("/api/v1/Auth/RegisterMobile",
                                                   ServiceHandler::ToJson(login), std::move(result), true);
}

// Nothing is added to the record, in contrast to VerifyLoginCode, which sets device id and
// platform itself.
void AuthenticationRepositry::VerifyMobileRegistrationCode(
    VerifyLoginCodeDto verify, rest::ResultCallback<VerifyLoginCodeResponse> result) {
  ServiceHandler::LogNetworkInfo(
      "AuthenticationRepository:: VerifyMobileRegistrationCode:: VerifyMobileRegistrationCode request sent!");
  requestHandler.PostRequest<VerifyLoginCodeResponse>(
      "/api/v1/Auth/VerifyMobileRegistrationCode", ServiceHandler::ToJson(verify), std::move(result), true);
}

// Takes no record from the caller: the request is built from the stored refresh token and the
// client's own values. The answer has the same type as a sign-in, and passing its tokens on to
// storage is not done here.
void AuthenticationRepositry::RefreshTokens(rest::ResultCallback<LoginResponse> result) {
  RefreshTokenDto refresh;
  // The token is read at the moment of the call, so a sign-out or new sign-in before it changes
  // what is sent.
  refresh.RefreshToken = ServiceHandler::RefreshToken().toStdString();
  refresh.Platform = requestHandler.CurrentPlatform();
  FillVersion(refresh.PlatformVersion);
  refresh.EncryptedDeviceId = EncryptedDeviceId();
  ServiceHandler::LogNetworkInfo("AuthenticationRepository:: RefreshTokens:: Refresh token request sent!");
  requestHandler.PostRequest<LoginResponse>("/api/v1/Auth/RefreshTokens", ServiceHandler::ToJson(refresh),
                                            std::move(result), true);
}

void AuthenticationRepositry::SetNewPassword(SetNewPasswordDto newPass, rest::ResultCallback<bool> result) {
  ServiceHandler::LogNetworkInfo(
      "AuthenticationRepository:: SetNewPassword:: Set new password request sent!");
  requestHandler.PostRequest<bool>("/api/v1/Auth/SetNewPassword", ServiceHandler::ToJson(newPass),
                                   std::move(result), true);
}

// The device id and platform replace the caller's values, so the code is verified for the device
// and platform that send it.
void AuthenticationRepositry::VerifyLoginCode(VerifyLoginCodeDto verify,
                                              rest::ResultCallback<VerifyLoginCodeResponse> result) {
  verify.EncryptedDeviceId = EncryptedDeviceId();
  verify.Platform = requestHandler.CurrentPlatform();
  ServiceHandler::LogNetworkInfo(
      "AuthenticationRepository:: VerifyLoginCode:: Verify login code request sent!");
  requestHandler.PostRequest<VerifyLoginCodeResponse>(
      "/api/v1/Auth/VerifyLoginCode", ServiceHandler::ToJson(verify), std::move(result), true);
}

}  // namespace dana::account
