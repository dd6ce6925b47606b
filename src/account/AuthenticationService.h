#pragma once

#include <memory>

#include "account/AuthenticationRepositry.h"

namespace dana::account {

class IAuthenticationService : public IAuthenticationRepository2 {
 public:
  // A non-empty access token is stored.
  virtual bool IsLoggedIn() = 0;
};

// The account service: forwards every call to its repository and, after a successful sign-in
// or refresh, stores the new token pair (and the registration flag) before the caller's
// callback runs.
class AuthenticationService : public IAuthenticationService {
 public:
  explicit AuthenticationService(rest::ServiceHandler& requestHandler);
  ~AuthenticationService() override;

  bool IsLoggedIn() override;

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
  rest::ServiceHandler& requestHandler;
  std::unique_ptr<IAuthenticationRepository2> _repository;
};

}  // namespace dana::account
