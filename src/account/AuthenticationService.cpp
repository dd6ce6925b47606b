/*
 * Puts a token-keeping layer between callers and the account repository. The three sign-in calls
 * wrap the caller's callback with StoringTokens, RefreshTokens adds a check for a changed sign-in,
 * and the remaining requests pass straight through and store nothing here. The tokens and the
 * registration flag are static state of ServiceHandler rather than members, so every service
 * object reads and writes the same sign-in.
 */
#include "account/AuthenticationService.h"

namespace dana::account {

using rest::ServiceHandler;

namespace {

// Stores the pair of a successful sign-in or refresh; `registered` absent leaves the flag alone.
rest::ResultCallback<LoginResponse> StoringTokens(rest::ResultCallback<LoginResponse> result,
                                                  std::optional<bool> registered) {
  // The callback is moved into the lambda because the reply may come after the sign-in call has
  // returned.
  return [result = std::move(result), registered](const rest::RequestResult<LoginResponse>& response) {
    // A failed reply leaves the stored pair and the flag as they were; the caller still receives
    // it below.
    if (response.Success()) {
      ServiceHandler::SetAccessToken(QString::fromStdString(response.Data.AccessToken));
      ServiceHandler::SetRefreshToken(QString::fromStdString(response.Data.RefreshToken));
      // Tests whether a value is present, not what it is: a guest's `false` is stored too, and
      // only an absent value skips the call.
      if (registered) ServiceHandler::SetIsRegistered(*registered);
    }
    // Runs after storing, so a callback that sends a follow-up request already finds the new pair.
    // An empty callback is allowed.
    if (result) result(response);
  };
}

}  // namespace

// The handler is kept by reference and must outlive this service.
AuthenticationService::AuthenticationService(ServiceHandler& requestHandler)
    : requestHandler(requestHandler),
      _repository(std::make_unique<AuthenticationRepositry>(requestHandler)) {}

AuthenticationService::~AuthenticationService() = default;

bool AuthenticationService::IsLoggedIn() {
  // Only the presence of a token counts; whether it has expired is not looked at.
  return !ServiceHandler::AccessToken().isEmpty();
}

void AuthenticationService::GetGuestAccount(GetGuestAccountRequestModel request,
                                            rest::ResultCallback<GuestAccountDetailsResponse> result) {
  _repository->GetGuestAccount(std::move(request), std::move(result));
}

void AuthenticationService::ChangePassword(ChangePasswordDto changePassword,
                                           rest::ResultCallback<bool> result) {
  _repository->ChangePassword(std::move(changePassword), std::move(result));
}

void AuthenticationService::ForgotPassword(ForgotPasswordDto forgotPass,
                                           rest::ResultCallback<ForgotPasswordResponse> result) {
  _repository->ForgotPassword(std::move(forgotPass), std::move(result));
}

void AuthenticationService::Login(LoginDto login, rest::ResultCallback<LoginResponse> result) {
  // `true` marks the stored sign-in as a registered account; the two guest sign-ins below pass
  // `false`.
  _repository->Login(std::move(login), StoringTokens(std::move(result), true));
}

void AuthenticationService::LoginAsGuest(LoginDto login, rest::ResultCallback<LoginResponse> result) {
  _repository->LoginAsGuest(std::move(login), StoringTokens(std::move(result), false));
}

void AuthenticationService::LoginAsNewGuest(LoginDto login, rest::ResultCallback<LoginResponse> result) {
  _repository->LoginAsNewGuest(std::move(login), StoringTokens(std::move(result), false));
}

void AuthenticationService::RegisterMobile(LoginDto login,
                                           rest::ResultCallback<RequestLoginResponse> result) {
  _repository->RegisterMobile(std::move(login), std::move(result));
}

void AuthenticationService::VerifyMobileRegistrationCode(
    VerifyLoginCodeDto verify, rest::ResultCallback<VerifyLoginCodeResponse> result) {
  _repository->VerifyMobileRegistrationCode(std::move(verify), std::move(result));
}

void AuthenticationService::RefreshTokens(rest::ResultCallback<LoginResponse> result) {
  // A pair that answers a refresh token no longer stored (the user signed out, or the sign-in
  // scene forgot it, while the request was out) is not stored: it would sign the user back in.
  const QString sent = ServiceHandler::RefreshToken();
  // Built with an empty callback so that it only stores; the caller's callback is run separately,
  // which lets the dropped case answer with a different result. The absent flag keeps guests
  // guests and registered users registered.
  auto store = StoringTokens({}, std::nullopt);
  _repository->RefreshTokens([sent, store = std::move(store), result = std::move(result)](
                                 const rest::RequestResult<LoginResponse>& response) {
    // With "A" sent and "A" still stored, the new pair is stored; with "A" sent and "B" or nothing
    // stored now, a successful pair is dropped. Failures take this branch either way, since
    // `store` writes nothing for them and the caller should see the original error.
    if (ServiceHandler::RefreshToken() == sent || !response.Success()) {
      store(response);
      if (result) result(response);
      return;
    }
    ServiceHandler::LogNetworkInfo(
        "AuthenticationService:: RefreshTokens:: the stored sign-in changed meanwhile; new pair dropped");
    // A fresh result instead of a copy of the response, so the dropped tokens do not reach the
    // caller.
    rest::RequestResult<LoginResponse> dropped;
    dropped.Result = rest::ResultCode::InvalidRefreshToken;
    if (result) result(dropped);
  });
}

void AuthenticationService::SetNewPassword(SetNewPasswordDto newPass, rest::ResultCallback<bool> result) {
  _repository->SetNewPassword(std::move(newPass), std::move(result));
}

void AuthenticationService::VerifyLoginCode(VerifyLoginCodeDto verify,
                                            rest::ResultCallback<VerifyLoginCodeResponse> result) {
  _repository->VerifyLoginCode(std::move(verify), std::move(result));
}

}  // namespace dana::account
