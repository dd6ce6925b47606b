/*
 * Handles guest and mobile sign-in, token renewal and passwords. Guest and password sign-in check
 * the request against the store and end in Tokens, which issues a pair. The code flow takes three
 * requests: ForgotPassword or RegisterMobile sends a code, the matching verify method trades it
 * for a reset key, and SetNewPassword spends that key; it issues no tokens, so the client signs in
 * afterwards. What links those requests is the login attempt in the store, with its purpose,
 * number, account and reset key hash. Refusals leave the handlers as exceptions.
 */
#include "auth/AuthEndpoints.h"

#include <mutex>

#include "account/ChangePasswordDto.h"
#include "account/ForgotPasswordDto.h"
#include "account/GuestAccountDetailsResponse.h"
#include "account/LoginDto.h"
#include "account/LoginResponse.h"
#include "account/RefreshTokenDto.h"
#include "account/RequestLoginResponse.h"
#include "account/SetNewPasswordDto.h"
#include "account/VerifyLoginCodeDto.h"
#include "auth/DeviceKey.h"
#include "auth/NewAccounts.h"
#include "auth/PasswordHasher.h"
#include "core/Crypto.h"
#include "core/Text.h"
#include "http/JsonBody.h"
#include "wire/Log.h"

namespace dana::server {
namespace {

using namespace dana::account;

// Texts shown to the player as they stand.
constexpr const char* kInvalidPhone =
    "شمارهٔ موبایل درست نیست؛ شماره‌ای یازده‌رقمی که با ۰۹ آغاز می‌شود "
    "وارد "
    "کنید.";
constexpr const char* kEnterPassword = "رمز عبور را وارد کنید.";
constexpr const char* kWrongCredentials = "شمارهٔ موبایل یا رمز عبور درست نیست.";
constexpr const char* kNoGuestAccount = "حساب مهمانی برای این دستگاه پیدا نشد.";
constexpr const char* kPhoneTaken = "این شمارهٔ موبایل پیش‌تر ثبت شده است.";
constexpr const char* kAlreadyRegistered =
    "این حساب پیش‌تر با شمارهٔ موبایل ثبت شده است.";
constexpr const char* kAttemptUnknown = "درخواست کد پیدا نشد؛ دوباره کد بگیرید.";
constexpr const char* kCodeUsed =
    "این کد پیش‌تر به کار رفته است؛ دوباره کد بگیرید.";
constexpr const char* kCodeExpired = "مهلت کد تمام شده است؛ دوباره کد بگیرید.";
constexpr const char* kTooManyTries = "کد بیش از اندازه نادرست وارد شد؛ دوباره کد بگیرید.";
constexpr const char* kWrongCode = "کد واردشده درست نیست.";
constexpr const char* kResetKeyInvalid = "درخواست تغییر رمز عبور معتبر نیست؛ دوباره کد بگیرید.";
constexpr const char* kResetKeyExpired = "مهلت تغییر رمز عبور تمام شده است؛ دوباره کد بگیرید.";
constexpr const char* kNoPassword = "برای این حساب رمز عبوری تعیین نشده است.";
constexpr const char* kWrongOldPassword = "رمز عبور کنونی درست نیست.";
constexpr const char* kInvalidPasswordText = "رمز عبور نویسه‌های نامعتبر دارد.";

// Ends the request with an outcome the client shows: status 200, the code and the text.
[[noreturn]] void Fail(ResultCode code, const std::string& message) {
  throw ApiError(200, code, message);
}

// The failed token, device and account checks in RefreshTokens end here, so the reply does not
// tell an unknown token from a used, expired or revoked one.
[[noreturn]] void FailRefresh() {
  throw ApiError(401, ResultCode::InvalidRefreshToken, kInvalidSessionMessage);
}

HttpResponse Ok(const wire::Json& model) {
  return OkResponse(model);
}

// Persian and Arabic-Indic digits typed into the code field count as their ASCII digits.
std::string NormalizeCode(const std::string& typed) {
  // Works on UTF-8 bytes: Persian digits are DB B0 to DB B9, Arabic-Indic ones D9 A0 to D9 A9. "۵"
  // is DB B5, so B5 - B0 = 5 gives '5' and the second byte is skipped. Spaces are dropped; other
  // bytes are copied as they are and simply make the code comparison fail.
  std::string out;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const auto b = static_cast<unsigned char>(typed[i]);
    if (b == ' ') continue;
    if ((b == 0xDB || b == 0xD9) && i + 1 < typed.size()) {
      const auto n = static_cast<unsigned char>(typed[i + 1]);
      const unsigned base = b == 0xDB ? 0xB0 : 0xA0;
      if (n >= base && n <= base + 9) {
        out.push_back(static_cast<char>('0' + (n - base)));
        ++i;
        continue;
      }
    }
    out.push_back(static_cast<char>(b));
  }
  return out;
}

// One instance serves all the routes below. It keeps a reference to the context, which must
// outlive it, and its only state of its own is the dummy hash, built once under the flag so that
// concurrent requests can share it.
class AuthApi {
 public:
  explicit AuthApi(ServerContext& context) : c_(context) {}

  HttpResponse GetGuestAccount(const HttpRequest& request) {
    const auto encrypted = request.Query("encryptedDeviceId");
    if (!encrypted) ThrowBadRequest("The query value \"encryptedDeviceId\" is required");
    const auto account = c_.store.FindGuestAccount(RequireDeviceKey(*encrypted));
    if (!account) Fail(ResultCode::NotFound, kNoGuestAccount);
    return Ok(
        wire::ToJson(GuestAccountDetailsResponse{account->avatar, account->displayName, account->level}));
  }

  HttpResponse LoginAsGuest(const HttpRequest& request) {
    const auto dto = ReadJsonBody<LoginDto>(request);
    // A missing field becomes an empty string, so RequireDeviceKey answers both with the same bad
    // request.
    const std::string deviceKey = RequireDeviceKey(dto.EncryptedDeviceId.value_or(""));
    const auto account = c_.store.FindGuestAccount(deviceKey);
    if (!account) Fail(ResultCode::NotFound, kNoGuestAccount);
    return Tokens(account->id, deviceKey);
  }

  HttpResponse LoginAsNewGuest(const HttpRequest& request) {
    const auto dto = ReadJsonBody<LoginDto>(request);
    const std::string deviceKey = RequireDeviceKey(dto.EncryptedDeviceId.value_or(""));
    bool created = false;
    // A device that already has a guest account gets that account back, so repeating the request
    // signs in again instead of adding a second one. The generated starting values matter only
    // when `created` comes back true.
    const Account account = c_.store.FindOrCreateGuestAccount(
        deviceKey, NewGuestAccount(c_.settings.newAccount, c_.Now()), created);
    if (created) {
      wire::Log(wire::LogLevel::Info,
                "AuthEndpoints:: LoginAsNewGuest:: created guest account " + std::to_string(account.id));
    }
    return Tokens(account.id, deviceKey);
  }

  HttpResponse Login(const HttpRequest& request) {
    const auto dto = ReadJsonBody<LoginDto>(request);
    const std::string phone = dto.PhoneNumber.value_or("");
    if (!IsValidPhoneNumber(phone)) Fail(ResultCode::LoginError, kInvalidPhone);
    const std::string password = dto.Password.value_or("");
    if (password.empty()) Fail(ResultCode::LoginByPasswordError, kEnterPassword);
    // The device is optional here. If it is named, the pair is bound to it and can be renewed only
    // with it; if not, the stored key is empty and RefreshTokens skips its device check.
    const std::string deviceKey = OptionalDeviceKey(dto.EncryptedDeviceId);
    const auto account = c_.store.FindAccountByPhone(phone);
    bool matches = false;
    if (account && !account->passwordHash.empty()) {
      matches = VerifyPassword(password, account->passwordHash);
    } else {
      // The same work as a real check, so the answer time does not tell which numbers exist.
      VerifyPassword(password, DummyHash());
    }
    // An unknown number, an account without a password and a wrong password get the same text.
    // `matches` can be true only when `account` is set, which makes the dereference below valid.
    if (!matches) Fail(ResultCode::LoginByPasswordError, kWrongCredentials);
    return Tokens(account->id, deviceKey);
  }

  HttpResponse RefreshTokens(const HttpRequest& request) {
    const auto dto = ReadJsonBody<RefreshTokenDto>(request);
    if (dto.RefreshToken.empty()) FailRefresh();
    const auto record = c_.store.FindToken(TokenService::Hash(dto.RefreshToken));
    // The token is looked up by its hash, and the kind check keeps an access token from being used
    // for renewal. Expiry is exclusive: a token that expires at 1000 is already refused at 1000.
    if (!record || record->kind != TokenKind::Refresh || record->used || record->revoked ||
        record->expiresAt <= c_.Now()) {
      FailRefresh();
    }
    // A pair issued to a device is renewed only for that device.
    if (!record->deviceKey.empty()) {
      const auto deviceKey = DeviceKeyFromEncrypted(dto.EncryptedDeviceId, c_.settings.deviceCipher);
      if (!deviceKey || *deviceKey != record->deviceKey) FailRefresh();
    }
    // The checks above looked at a record read earlier, so the result of this call has the last
    // word: a token consumed in the meantime is refused. It comes after the device check so that a
    // request from the wrong device does not use up the token.
    if (!c_.store.ConsumeRefreshToken(record->hash, c_.Now())) FailRefresh();
    if (!c_.store.FindAccount(record->accountId)) FailRefresh();
    // The new pair takes over the old one's device key, so the binding survives each renewal.
    return Tokens(record->accountId, record->deviceKey);
  }

  HttpResponse ForgotPassword(const HttpRequest& request) {
    const auto dto = ReadJsonBody<ForgotPasswordDto>(request);
    if (!IsValidPhoneNumber(dto.PhoneNumber)) Fail(ResultCode::ForgotPasswordError, kInvalidPhone);
    // No account is looked up, so the reply does not tell whether the number has one. The attempt
    // starts without an account; VerifyLoginCode finds or creates it once the code is proven.
    const int32_t loginId =
        StartCode(dto.PhoneNumber, LoginPurpose::Recovery, std::nullopt, ResultCode::ForgotPasswordError);
    return Ok(wire::ToJson(ForgotPasswordResponse{loginId}));
  }

  HttpResponse VerifyLoginCode(const HttpRequest& request) {
    const auto dto = ReadJsonBody<VerifyLoginCodeDto>(request);
    const LoginAttempt attempt = CheckCode(dto, LoginPurpose::Recovery);
    // A right code proves the number: a number without an account gets one here and its
    // password is set next.
    bool created = false;
    const Account account = c_.store.FindOrCreateMobileAccount(
        attempt.phoneNumber, NewMobileAccount(c_.settings.newAccount, c_.Now()), created);
    if (created) {
      wire::Log(wire::LogLevel::Info,
                "AuthEndpoints:: VerifyLoginCode:: created mobile account " + std::to_string(account.id));
    }
    return IssueResetKey(attempt, account);
  }

  HttpResponse RegisterMobile(const HttpRequest& request) {
    const auto dto = ReadJsonBody<LoginDto>(request);
    const std::string phone = dto.PhoneNumber.value_or("");
    if (!IsValidPhoneNumber(phone)) Fail(ResultCode::RequestLoginError, kInvalidPhone);
    // The guest who asks is known by its bearer token when it sends one; otherwise by its
    // device when the code is verified.
    const auto accountId = c_.tokens.AuthenticatedAccount(request);
    if (accountId) {
      const auto account = c_.store.FindAccount(*accountId);
      if (account && account->registered) Fail(ResultCode::CreateAccountError, kAlreadyRegistered);
    }
    if (c_.store.FindAccountByPhone(phone)) Fail(ResultCode::CreateAccountError, kPhoneTaken);
    const int32_t loginId =
        StartCode(phone, LoginPurpose::Registration, accountId, ResultCode::RequestLoginError);
    return Ok(wire::ToJson(RequestLoginResponse{loginId}));
  }

  HttpResponse VerifyMobileRegistrationCode(const HttpRequest& request) {
    const auto dto = ReadJsonBody<VerifyLoginCodeDto>(request);
    const LoginAttempt attempt = CheckCode(dto, LoginPurpose::Registration);
    // The account recorded with the attempt takes precedence; the device is consulted only when
    // there is none. A failure below has cost one try but does not mark the attempt verified,
    // because only IssueResetKey does that, so the same code can be sent again while it lasts.
    std::optional<Account> account;
    if (attempt.accountId) {
      account = c_.store.FindAccount(*attempt.accountId);
    } else if (const auto deviceKey =
                   DeviceKeyFromEncrypted(dto.EncryptedDeviceId, c_.settings.deviceCipher)) {
      account = c_.store.FindGuestAccount(*deviceKey);
    }
    if (!account) Fail(ResultCode::VerifyLoginCodeError, kNoGuestAccount);
    if (account->registered) Fail(ResultCode::CreateAccountError, kAlreadyRegistered);
    return IssueResetKey(attempt, *account);
  }

  HttpResponse SetNewPassword(const HttpRequest& request) {
    const auto dto = ReadJsonBody<SetNewPasswordDto>(request);
    // A key from IssueResetKey encodes 32 bytes in at most 44 characters, so the bound refuses
    // oversized input before it is hashed without touching real keys.
    if (dto.ResetPasswordKey.empty() || dto.ResetPasswordKey.size() > 256) {
      Fail(ResultCode::SetNewPasswordError, kResetKeyInvalid);
    }
    const auto attempt = c_.store.FindLoginAttemptByResetKey(Sha256Hex(dto.ResetPasswordKey));
    // The login id may be left out, but one that is sent must belong to the same attempt as the
    // key. The user id checked below is the one IssueResetKey returned along with it.
    if (!attempt || !attempt->accountId || (dto.LoginId && *dto.LoginId != attempt->id)) {
      Fail(ResultCode::SetNewPasswordError, kResetKeyInvalid);
    }
    const auto account = c_.store.FindAccount(*attempt->accountId);
    if (!account || account->userId != dto.UserId) Fail(ResultCode::SetNewPasswordError, kResetKeyInvalid);
    if (attempt->resetKeyUsed || attempt->resetKeyExpiresAt <= c_.Now()) {
      Fail(ResultCode::SetNewPasswordError, kResetKeyExpired);
    }
    // Checked before the key is used, so a password that is too short can be corrected.
    if (auto problem = PasswordProblem(dto.NewPassword)) Fail(ResultCode::SetNewPasswordError, *problem);
    // Hashing can throw, so it is done before the key is consumed; a failure here leaves the key
    // usable.
    const std::string hash = HashPassword(dto.NewPassword, c_.settings.auth.passwordIterations);
    // Consuming comes before the password is written, and its result decides: if another request
    // spent the key after the check above, this one stops without changing the account.
    if (!c_.store.ConsumeResetKey(attempt->id, c_.Now()))
      Fail(ResultCode::SetNewPasswordError, kResetKeyExpired);
    if (attempt->purpose == LoginPurpose::Recovery) {
      c_.store.SetPasswordHash(account->id, hash);
      // A recovered account drops every session that was open before.
      c_.store.RevokeAccountTokens(account->id);
    } else if (!c_.store.CompleteRegistration(account->id, attempt->phoneNumber, hash)) {
      Fail(ResultCode::CreateAccountError, kPhoneTaken);
    }
    return OkResponse(true);
  }

  HttpResponse ChangePassword(const HttpRequest& request) {
    const int64_t accountId = c_.tokens.RequireAccount(request);
    const auto dto = ReadJsonBody<ChangePasswordDto>(request);
    const auto account = c_.store.FindAccount(accountId);
    // The token can still be valid when its account can no longer be found; the client then gets
    // the same reply as for an invalid session.
    if (!account) throw ApiError(401, ResultCode::InvalidToken, kInvalidSessionMessage);
    if (account->passwordHash.empty()) Fail(ResultCode::ChangePasswordError, kNoPassword);
    if (!VerifyPassword(dto.OldPassword, account->passwordHash)) {
      Fail(ResultCode::ChangePasswordError, kWrongOldPassword);
    }
    if (auto problem = PasswordProblem(dto.NewPassword)) Fail(ResultCode::ChangePasswordError, *problem);
    c_.store.SetPasswordHash(account->id, HashPassword(dto.NewPassword, c_.settings.auth.passwordIterations));
    return OkResponse(true);
  }

 private:
  // Ends the request on missing or undecryptable input, so a caller always gets a usable key.
  // `encrypted` is a copy because the loop changes it in place. RefreshTokens and
  // VerifyMobileRegistrationCode call DeviceKeyFromEncrypted directly instead, since they answer a
  // bad device with their own errors.
  std::string RequireDeviceKey(std::string encrypted) {
    if (encrypted.empty()) ThrowBadRequest("\"EncryptedDeviceId\" is required");
    // Base64 has no spaces: a "+" sent unescaped in a query arrives as one.
    for (char& ch : encrypted) {
      if (ch == ' ') ch = '+';
    }
    const auto key = DeviceKeyFromEncrypted(encrypted, c_.settings.deviceCipher);
    if (!key) ThrowBadRequest("\"EncryptedDeviceId\" cannot be decrypted");
    return *key;
  }

  // The device key of a request that may name its device; empty when it does not.
  std::string OptionalDeviceKey(const std::optional<std::string>& encrypted) {
    if (!encrypted || encrypted->empty()) return {};
    return RequireDeviceKey(*encrypted);
  }

  HttpResponse Tokens(int64_t accountId, const std::string& deviceKey) {
    const IssuedTokens tokens = c_.tokens.Issue(accountId, deviceKey);
    return Ok(wire::ToJson(LoginResponse{tokens.accessToken, tokens.refreshToken}));
  }

  // Returns the text of the first rule the password breaks, or none. The text check precedes the
  // count because counting code points needs valid UTF-8. Both limits are inclusive and count code
  // points, not bytes: "رمز" is 3 long although it takes 6 bytes.
  std::optional<std::string> PasswordProblem(const std::string& password) const {
    const auto& auth = c_.settings.auth;
    if (password.empty()) return std::string(kEnterPassword);
    if (!IsCleanText(password)) return std::string(kInvalidPasswordText);
    const std::size_t length = CodePointCount(password);
    if (length < static_cast<std::size_t>(auth.passwordMinLength)) {
      return "رمز عبور باید دست‌کم " +
             ToPersianDigits(std::to_string(auth.passwordMinLength)) + " نویسه باشد.";
    }
    if (length > static_cast<std::size_t>(auth.passwordMaxLength)) {
      return "رمز عبور نباید بیش از " + ToPersianDigits(std::to_string(auth.passwordMaxLength)) +
             " نویسه باشد.";
    }
    return std::nullopt;
  }

  // Creates a code attempt for the number and hands the code to the sender; returns its id.
  int32_t StartCode(const std::string& phone, LoginPurpose purpose, std::optional<int64_t> accountId,
                    ResultCode failure) {
    const int64_t now = c_.Now();
    if (const auto latest = c_.store.LatestLoginAttempt(phone, purpose)) {
      // With a resend interval of 60, a code created at 1000 and a request at 1045, `wait` is 15
      // and the request is refused; at 1060 it is 0 and a new code goes out. The interval runs per
      // number and purpose, so a recovery code does not delay a registration code.
      const int64_t wait = latest->createdAt + c_.settings.auth.codeResendSeconds - now;
      if (wait > 0) {
        Fail(failure, "برای گرفتن کد تازه " + ToPersianDigits(std::to_string(wait)) + " ثانیه صبر کنید.");
      }
    }
    const std::string code = RandomDigits(5);
    LoginAttempt attempt;
    attempt.purpose = purpose;
    attempt.phoneNumber = phone;
    attempt.accountId = accountId;
    // Only the salt and the hash are stored; the plain code goes to the sender alone. CheckCode
    // must join salt and code in this same order or no code would match.
    attempt.codeSalt = Base64Encode(RandomBytes(16));
    attempt.codeHash = Sha256Hex(attempt.codeSalt + code);
    attempt.expiresAt = now + c_.settings.auth.codeSeconds;
    attempt.createdAt = now;
    // Stored before sending, so a code that reaches the player already has an attempt to be
    // checked against.
    const int32_t id = c_.store.CreateLoginAttempt(attempt);
    c_.codeSender.Send(phone, code);
    return id;
  }

  // The attempt whose code `dto` carries, or the request ends with VerifyLoginCodeError.
  // Every try counts against the limit before the code is compared.
  LoginAttempt CheckCode(const VerifyLoginCodeDto& dto, LoginPurpose purpose) {
    const auto attempt = c_.store.FindLoginAttempt(dto.LoginId);
    if (!attempt || attempt->purpose != purpose) Fail(ResultCode::VerifyLoginCodeError, kAttemptUnknown);
    if (attempt->verified) Fail(ResultCode::VerifyLoginCodeError, kCodeUsed);
    if (attempt->expiresAt <= c_.Now()) Fail(ResultCode::VerifyLoginCodeError, kCodeExpired);
    // With a limit of 5, wrong tries 1 to 4 answer that the code is wrong. The fifth is still
    // compared: a right code passes, a wrong one reports too many tries. From the sixth on even
    // the right code is refused without a comparison.
    const int32_t tries = c_.store.CountCodeTry(attempt->id);
    if (tries > c_.settings.auth.codeMaxAttempts) Fail(ResultCode::VerifyLoginCodeError, kTooManyTries);
    const std::string code = NormalizeCode(dto.Code);
    if (!ConstantTimeEquals(Sha256Hex(attempt->codeSalt + code), attempt->codeHash)) {
      Fail(ResultCode::VerifyLoginCodeError,
           tries >= c_.settings.auth.codeMaxAttempts ? kTooManyTries : kWrongCode);
    }
    // The code is not spent yet; that happens when IssueResetKey marks the attempt verified.
    return *attempt;
  }

  // Moves an attempt from its checked code to the password step. The store keeps only the key's
  // hash and expiry, so this reply is the one place the client can get the key. When two requests
  // bring the same right code, the one that fails to mark the attempt is told the code is used.
  HttpResponse IssueResetKey(const LoginAttempt& attempt, const Account& account) {
    const std::string key = Base64UrlEncode(RandomBytes(32));
    if (!c_.store.MarkLoginVerified(attempt.id, account.id, Sha256Hex(key),
                                    c_.Now() + c_.settings.auth.resetKeySeconds, c_.Now())) {
      Fail(ResultCode::VerifyLoginCodeError, kCodeUsed);
    }
    return Ok(wire::ToJson(VerifyLoginCodeResponse{key, static_cast<int32_t>(account.userId)}));
  }

  // Hashes a random password that is not kept, with the configured iteration count, so checking
  // against it takes as many rounds as checking a hash made under the current settings.
  const std::string& DummyHash() {
    std::call_once(dummyOnce_, [this] {
      dummyHash_ = HashPassword(Base64Encode(RandomBytes(12)), c_.settings.auth.passwordIterations);
    });
    return dummyHash_;
  }

  ServerContext& c_;
  std::once_flag dummyOnce_;
  std::string dummyHash_;
};

}  // namespace

void AddAuthEndpoints(Router& router, ServerContext& context) {
  auto api = std::make_shared<AuthApi>(context);
  const std::string base = "/api/v1/Auth/";
  // Turns a member function into a route handler. Each handler holds its own copy of the shared
  // pointer, so the AuthApi lives as long as any route that calls it; the context is only
  // referenced and must outlive the router's use of it.
  auto bind = [api](HttpResponse (AuthApi::*method)(const HttpRequest&)) {
    return [api, method](const HttpRequest& request) { return ((*api).*method)(request); };
  };
  router.Add("GET", base + "GetGuestAccount", bind(&AuthApi::GetGuestAccount));
  router.Add("POST", base + "ChangePassword", bind(&AuthApi::ChangePassword));
  router.Add("POST", base + "ForgotPassword", bind(&AuthApi::ForgotPassword));
  router.Add("POST", base + "Login", bind(&AuthApi::Login));
  router.Add("POST", base + "LoginAsGuest", bind(&AuthApi::LoginAsGuest));
  router.Add("POST", base + "LoginAsNewGuest", bind(&AuthApi::LoginAsNewGuest));
  router.Add("POST", base + "RegisterMobile", bind(&AuthApi::RegisterMobile));
  router.Add("POST", base + "VerifyMobileRegistrationCode", bind(&AuthApi::VerifyMobileRegistrationCode));
  router.Add("POST", base + "RefreshTokens", bind(&AuthApi::RefreshTokens));
  router.Add("POST", base + "SetNewPassword", bind(&AuthApi::SetNewPassword));
  router.Add("POST", base + "VerifyLoginCode", bind(&AuthApi::VerifyLoginCode));
}

}  // namespace dana::server
