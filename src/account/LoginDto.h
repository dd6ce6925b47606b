#pragma once

#include <optional>
#include <string>

#include "app/Platform.h"
#include "wire/Record.h"

namespace dana::account {

// Body of the four sign-in calls and of mobile registration. Members left empty are not sent.
struct LoginDto {
  std::optional<std::string> EncryptedDeviceId;  // not set for mobile registration
  std::optional<std::string> PhoneNumber;        // 11 digits beginning with 09
  std::optional<std::string> Password;
  std::string PlatformVersion;  // the application version
  app::Platform Platform = app::Platform::NoPlatform;
  std::optional<std::string> AppMetricaUuid;  // the analytics service's device id
};
DANA_RECORD(LoginDto, (EncryptedDeviceId, "EncryptedDeviceId"), (PhoneNumber, "MobileNumber"),
            (Password, "Password"), (PlatformVersion, "PlatformVersion"), (Platform, "Platform"),
            (AppMetricaUuid, "AppMetricaUuid"))

}  // namespace dana::account
