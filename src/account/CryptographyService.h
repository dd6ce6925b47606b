#pragma once

#include <QString>
#include <optional>

#include "account/DeviceIdCipher.h"

namespace dana::account {

// Turns the device's unique identifier into the opaque text the server recognises the device
// by: a password-based key derivation (SHA-1, 2 iterations, 256-bit key, extended past the hash
// length by counter prefixes) and AES-256-CBC with PKCS#7 padding, as standard Base64. Salt and
// vector, and the pipeline's passphrase, are settings of the build ("deviceCipher" of
// assets/config/build.json) shared with the server. A new object is made for every encryption.
class CryptographyService {
 public:
  // The build's settings.
  CryptographyService();
  explicit CryptographyService(CipherSettings settings);

  // Encrypts `value` (UTF-8) with `password` and this object's salt and vector. A null `value`
  // is an argument error: it is logged and gives an empty text, as do unusable settings.
  QString Encrypt(const QString& value, const QString& password) const;
  // The reverse, for checks and tools; nothing when `base64` does not decrypt.
  std::optional<QString> Decrypt(const QString& base64, const QString& password) const;

  const CipherSettings& Settings() const { return settings_; }

  // The "deviceCipher" settings of the build configuration (read once); empty settings, with
  // an error line, when the file or the object is missing or malformed.
  static const CipherSettings& BuildSettings();
  // The pipeline's passphrase (a build setting).
  static QString Passphrase();

  // This installation's stable device identifier: 32 lower-case hex characters derived from
  // the machine's identifier (/etc/machine-id) with an application salt, so the raw machine
  // identifier never leaves the device. Machines without one get a random identifier that is
  // stored once in the data folder (SetDataFolder, else the application data location) and
  // read from there on every later start.
  static QString DeviceUniqueIdentifier();
  static void SetDataFolder(const QString& folder);
  // The derivation behind DeviceUniqueIdentifier, for a given machine identifier (empty: none)
  // and data folder (empty: the application data location).
  static QString DeviceIdentifierFrom(const QByteArray& machineId, const QString& dataFolder);

 private:
  CipherSettings settings_;
};

}  // namespace dana::account
