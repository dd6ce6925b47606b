/*
 * Decrypts a device identifier and hashes it into a stable key for store lookups.
 */
#include "auth/DeviceKey.h"

#include "account/DeviceIdCipher.h"
#include "core/Crypto.h"

namespace dana::server {

std::optional<std::string> DeviceKeyFromEncrypted(const std::string& encryptedDeviceId,
                                                  const DeviceCipherSettings& settings) {
  // Bounds the work before decrypting; oversized input gives none, like text that cannot be
  // decrypted.
  if (encryptedDeviceId.empty() || encryptedDeviceId.size() > 4096) return std::nullopt;
  const account::CipherSettings cipher{settings.passphrase, settings.salt, settings.vector};
  const auto deviceId = account::DecryptDeviceId(encryptedDeviceId, cipher);
  if (!deviceId || deviceId->empty()) return std::nullopt;
  return Sha256Hex(*deviceId);
}

}  // namespace dana::server
