#pragma once

#include <optional>
#include <string>

#include "config/Settings.h"

namespace dana::server {

// The key a device's guest account is found by: the SHA-256 of the decrypted device
// identifier (the identifier itself is not stored). None when the text cannot be decrypted
// with the cipher settings or the identifier is empty.
std::optional<std::string> DeviceKeyFromEncrypted(const std::string& encryptedDeviceId,
                                                  const DeviceCipherSettings& settings);

}  // namespace dana::server
