#pragma once

// Account and start-up services that record every call and hold its callback, so a test
// decides when and how each request answers.

#include <functional>
#include <string>
#include <vector>

#include "account/AccountServices.h"
#include "account/AuthenticationService.h"
#include "app/StartupService.h"

namespace dana::test {

template <class Dto, class T>
struct Call {
  Dto request;
  rest::ResultCallback<T> callback;

  void Answer(T data = {}) const {
    rest::RequestResult<T> result;
    result.Data = std::move(data);
    if (callback) callback(result);
  }
  void Fail(rest::ResultCode code, const std::string& message) const {
    rest::RequestResult<T> result;
    result.Result = code;
    result.Message = message;
    if (callback) callback(result);
  }
};

struct Nothing {};

class FakeAuthenticationService : public account::IAuthenticationService {
 public:
  bool IsLoggedIn() override { return true; }
  void GetGuestAccount(account::GetGuestAccountRequestModel request,
                       rest::ResultCallback<account::GuestAccountDetailsResponse> result) override {
    guestLookups.push_back({std::move(request), std::move(result)});
  }
  void ChangePassword(account::ChangePasswordDto dto, rest::ResultCallback<bool> result) override {
    changePasswords.push_back({std::move(dto), std::move(result)});
  }
  void ForgotPassword(account::ForgotPasswordDto dto,
                      rest::ResultCallback<account::ForgotPasswordResponse> result) override {
    forgotPasswords.push_back({std::move(dto), std::move(result)});
  }
  void Login(account::LoginDto dto, rest::ResultCallback<account::LoginResponse> result) override {
    logins.push_back({std::move(dto), std::move(result)});
  }
  void LoginAsGuest(account::LoginDto dto, rest::ResultCallback<account::LoginResponse> result) override {
    guestLogins.push_back({std::move(dto), std::move(result)});
  }
  void LoginAsNewGuest(account::LoginDto dto, rest::ResultCallback<account::LoginResponse> result) override {
    newGuestLogins.push_back({std::move(dto), std::move(result)});
  }
  void RegisterMobile(account::LoginDto dto,
                      rest::ResultCallback<account::RequestLoginResponse> result) override {
    registrations.push_back({std::move(dto), std::move(result)});
  }
  void VerifyMobileRegistrationCode(account::VerifyLoginCodeDto dto,
                                    rest::ResultCallback<account::VerifyLoginCodeResponse> result) override {
    registrationCodes.push_back({std::move(dto), std::move(result)});
  }
  void RefreshTokens(rest::ResultCallback<account::LoginResponse> result) override {
    refreshes.push_back({{}, std::move(result)});
  }
  void SetNewPassword(account::SetNewPasswordDto dto, rest::ResultCallback<bool> result) override {
    newPasswords.push_back({std::move(dto), std::move(result)});
  }
  void VerifyLoginCode(account::VerifyLoginCodeDto dto,
                       rest::ResultCallback<account::VerifyLoginCodeResponse> result) override {
    loginCodes.push_back({std::move(dto), std::move(result)});
  }

  std::vector<Call<account::GetGuestAccountRequestModel, account::GuestAccountDetailsResponse>> guestLookups;
  std::vector<Call<account::ChangePasswordDto, bool>> changePasswords;
  std::vector<Call<account::ForgotPasswordDto, account::ForgotPasswordResponse>> forgotPasswords;
  std::vector<Call<account::LoginDto, account::LoginResponse>> logins, guestLogins, newGuestLogins;
  std::vector<Call<account::LoginDto, account::RequestLoginResponse>> registrations;
  std::vector<Call<account::VerifyLoginCodeDto, account::VerifyLoginCodeResponse>> registrationCodes,
      loginCodes;
  std::vector<Call<Nothing, account::LoginResponse>> refreshes;
  std::vector<Call<account::SetNewPasswordDto, bool>> newPasswords;
};

class FakeStartupService : public app::IStartupService {
 public:
  void GetStartup(rest::ResultCallback<app::StartupResponse> result) override {
    startups.push_back({{}, std::move(result)});
  }
  void GetGameData(rest::ResultCallback<app::GameDataResponse> result) override {
    gameData.push_back({{}, std::move(result)});
  }
  void SetNotificationToken(const std::string& token, rest::ResultCallback<bool> result) override {
    tokens.push_back({token, std::move(result)});
  }

  std::vector<Call<Nothing, app::StartupResponse>> startups;
  std::vector<Call<Nothing, app::GameDataResponse>> gameData;
  std::vector<Call<std::string, bool>> tokens;
};

// Puts the two fakes in place of the pipeline's services while it lives.
struct FakeAccountServices {
  FakeAccountServices() { account::AccountServices::Override(&auth, &startup); }
  ~FakeAccountServices() { account::AccountServices::Override(nullptr, nullptr); }
  FakeAuthenticationService auth;
  FakeStartupService startup;
};

}  // namespace dana::test
