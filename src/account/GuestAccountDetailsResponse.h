#pragma once

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace dana::account {

// The guest-account lookup's request; sent as the query value "encryptedDeviceId", not as a body.
struct GetGuestAccountRequestModel {
  std::string EncryptedDeviceId;
};
DANA_RECORD(GetGuestAccountRequestModel, (EncryptedDeviceId, "EncryptedDeviceId"))

// Model of the guest-account lookup: the guest account bound to this device.
struct GuestAccountDetailsResponse {
  std::string Avatar;  // avatar id
  std::string DisplayName;
  std::int32_t Level = 0;
};
DANA_RECORD(GuestAccountDetailsResponse, (Avatar, "Avatar"), (DisplayName, "DisplayName"), (Level, "Level"))

}  // namespace dana::account
