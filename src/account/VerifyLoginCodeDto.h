#pragma once

#include <cstdint>
#include <string>

#include "app/Platform.h"
#include "wire/Record.h"

namespace dana::account {

struct VerifyLoginCodeDto {
  std::string Code;  // the one-time code the user typed
  std::string EncryptedDeviceId;
  std::int32_t LoginId = 0;
  app::Platform Platform = app::Platform::NoPlatform;
};
DANA_RECORD(VerifyLoginCodeDto, (Code, "Code"), (EncryptedDeviceId, "EncryptedDeviceId"),
            (LoginId, "LoginId"), (Platform, "Platform"))

struct VerifyLoginCodeResponse {
  std::string ResetPasswordKey;  // one-time permission to set a password
  // 64-bit like every other user id (it is passed on to SetNewPasswordDto.UserId); the JSON
  // number is the same, a 32-bit field would only lose ids above 2^31.
  std::int64_t UserId = 0;
};
DANA_RECORD(VerifyLoginCodeResponse, (ResetPasswordKey, "ResetPasswordKey"), (UserId, "UserId"))

}  // namespace dana::account
