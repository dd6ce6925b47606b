#pragma once

#include <string>

#include "app/Platform.h"
#include "wire/Record.h"

namespace dana::account {

// Body of the token refresh.
struct RefreshTokenDto {
  std::string EncryptedDeviceId;
  std::string PlatformVersion;  // the application version
  app::Platform Platform = app::Platform::NoPlatform;
  std::string RefreshToken;
};
DANA_RECORD(RefreshTokenDto, (EncryptedDeviceId, "EncryptedDeviceId"), (PlatformVersion, "PlatformVersion"),
            (Platform, "Platform"), (RefreshToken, "RefreshToken"))

}  // namespace dana::account
