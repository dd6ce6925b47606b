#pragma once

#include <cstdint>

#include "wire/Record.h"

namespace dana::rest {

// Outcome code of every REST response ("Code" of the envelope), read by name or number.
enum class ResultCode : std::int32_t {
  Ok = 0,
  GeneralError = 1,
  NotFound = 2,
  TargetWebServerAccessFailed = 3,
  InvalidToken = 4,
  InvalidRefreshToken = 5,
  LoginError = 6,
  // 7 is reserved.
  CreateAccountError = 8,
  SetNewPasswordError = 9,
  ForgotPasswordError = 10,
  RequestLoginError = 11,
  ChangePasswordError = 12,
  // 13 to 15 are unassigned.
  VerifyLoginCodeError = 16,
  LoginByPasswordError = 17,
  VoiceServerIsUnavailable = 18,
  TheUserAlreadyIsInGame = 19,
};
DANA_ENUM(ResultCode, Ok, GeneralError, NotFound, TargetWebServerAccessFailed, InvalidToken,
          InvalidRefreshToken, LoginError, CreateAccountError, SetNewPasswordError, ForgotPasswordError,
          RequestLoginError, ChangePasswordError, VerifyLoginCodeError, LoginByPasswordError,
          VoiceServerIsUnavailable, TheUserAlreadyIsInGame)

}  // namespace dana::rest
