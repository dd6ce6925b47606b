#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dana::account {

// The three values client and server share to turn a device identifier into an opaque text.
// They are build settings ("deviceCipher" of assets/config/build.json); none is built in here.
struct CipherSettings {
  std::string passphrase;
  std::string salt;
  std::string vector;  // the initialisation vector: exactly 16 bytes
};

// The 32-byte AES key: SHA-1 of passphrase and salt (B), then SHA-1(B) followed by the first
// 12 bytes of SHA-1("1" + B). The first 20 bytes equal PBKDF1-SHA1 with 2 iterations.
std::array<std::uint8_t, 32> DeriveDeviceIdKey(std::string_view passphrase, std::string_view salt);

// AES-256-CBC with PKCS#7 padding of the UTF-8 `value`, as standard Base64 with padding.
// The same value and settings always give the same text. Returns an empty text (and logs an
// error) when the settings' vector is not 16 bytes long.
std::string EncryptDeviceId(std::string_view value, const CipherSettings& settings);

// The reverse of EncryptDeviceId. Nothing for text that is not strict Base64, a ciphertext that
// is not a whole number of blocks, bad padding, a plaintext that is not UTF-8, or bad settings.
std::optional<std::string> DecryptDeviceId(std::string_view base64, const CipherSettings& settings);

// Reads the "deviceCipher" object ({"passphrase", "salt", "vector"}) of a build configuration
// text. Nothing when the text is not JSON, the object or a member is missing or not a string,
// or the vector is not 16 bytes long.
std::optional<CipherSettings> LoadCipherSettings(std::string_view configJson);

}  // namespace dana::account
