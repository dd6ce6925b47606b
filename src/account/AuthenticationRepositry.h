/*
 * Declares the account requests as an interface and the class that sends them through the service
 * handler. The calls return nothing; their outcome reaches the caller through the typed result
 * callback. Records and callbacks are taken by value, so an implementation can complete a record
 * and move the callback on without touching the caller's copies.
 */
#pragma once

#include "account/ChangePasswordDto.h"
#include "account/ForgotPasswordDto.h"
#include "account/GuestAccountDetailsResponse.h"
#include "account/LoginDto.h"
#include "account/LoginResponse.h"
#include "account/RequestLoginResponse.h"
#include "account/SetNewPasswordDto.h"
#include "account/VerifyLoginCodeDto.h"
#include "rest/ServiceHandler.h"

namespace dana::account {

// The account endpoints ("/api/v1/Auth/...").
class IAuthenticationRepository2 {
 public:
  // Virtual, so that an implementation can be deleted through a pointer to this interface.
  virtual ~IAuthenticationRepository2() = default;
  // The implementation sets the request's device id itself, so the caller can leave it empty.
  virtual void GetGuestAccount(GetGuestAccountRequestModel request,
                               rest::ResultCallback<GuestAccountDetailsResponse> result) = 0;
  virtual void ChangePassword(ChangePasswordDto changePassword, rest::ResultCallback<bool> result) = 0;
  // The answer has its own response type, unlike the plain bool of ChangePassword and
  // SetNewPassword.
  virtual void ForgotPassword(ForgotPasswordDto forgotPass,
                              rest::ResultCallback<ForgotPasswordResponse> result) = 0;
  // Calling this drops the stored tokens and the registered flag at once, before any answer
  // arrives.
  virtual void Login(LoginDto login, rest::ResultCallback<LoginResponse> result) = 0;
  virtual void LoginAsGuest(LoginDto login, rest::ResultCallback<LoginResponse> result) = 0;
  virtual void LoginAsNewGuest(LoginDto login, rest::ResultCallback<LoginResponse> result) = 0;
  // Shares the LoginDto record with the sign-in calls but answers with a RequestLoginResponse, not
  // a LoginResponse.
  virtual void RegisterMobile(LoginDto login, rest::ResultCallback<RequestLoginResponse> result) = 0;
  virtual void VerifyMobileRegistrationCode(VerifyLoginCodeDto verify,
                                            rest::ResultCallback<VerifyLoginCodeResponse> result) = 0;
  // Needs no record, because the refresh token comes from the service handler's stored session.
  virtual void RefreshTokens(rest::ResultCallback<LoginResponse> result) = 0;
  virtual void SetNewPassword(SetNewPasswordDto newPass, rest::ResultCallback<bool> result) = 0;
  virtual void VerifyLoginCode(VerifyLoginCodeDto verify,
                               rest::ResultCallback<VerifyLoginCodeResponse> result) = 0;
};

// Builds the account request records and sends them. Sign-in calls carry the encrypted
// device identifier; a password sign-in starts signed out.
class AuthenticationRepositry : public IAuthenticationRepository2 {
 public:
  // Keeps a reference to the handler, so the handler must outlive this object.
  explicit AuthenticationRepositry(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void GetGuestAccount(GetGuestAccountRequestModel request,
                       rest::ResultCallback<GuestAccountDetailsResponse> result) override;
  void ChangePassword(ChangePasswordDto changePassword, rest::ResultCallback<bool> result) override;
  void ForgotPassword(ForgotPasswordDto forgotPass,
                      rest::ResultCallback<ForgotPasswordResponse> result) override;
  void Login(LoginDto login, rest::ResultCallback<LoginResponse> result) override;
  void LoginAsGuest(LoginDto login, rest::ResultCallback<LoginResponse> result) override;
  void LoginAsNewGuest(LoginDto login, rest::ResultCallback<LoginResponse> result) override;
  void RegisterMobile(LoginDto login, rest::ResultCallback<RequestLoginResponse> result) override;
  void VerifyMobileRegistrationCode(VerifyLoginCodeDto verify,
                                    rest::ResultCallback<VerifyLoginCodeResponse> result) override;
  void RefreshTokens(rest::ResultCallback<LoginResponse> result) override;
  void SetNewPassword(SetNewPasswordDto newPass, rest::ResultCallback<bool> result) override;
  void VerifyLoginCode(VerifyLoginCodeDto verify,
                       rest::ResultCallback<VerifyLoginCodeResponse> result) override;

 private:
  // Not owned. It sends the requests and supplies the current platform; the tokens and device id
  // come from static members of its class.
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::account
