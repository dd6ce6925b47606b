#pragma once

#include <QString>
#include <chrono>
#include <memory>

namespace dana::app {

enum class SecretStatus { Found, NotFound, Failed };

struct SecretRead {
  SecretStatus status = SecretStatus::NotFound;
  QString value;  // when Found
  QString error;  // when Failed
};

// Protected storage for a few small secrets (the session tokens), kept by key.
// Implementations: the platform keyring (QtKeychain: Secret Service on Linux, Keystore on
// Android) and a sealed file in the data folder for machines without one.
class ISecretStore {
 public:
  virtual ~ISecretStore() = default;
  // Names the store in log lines ("keyring", "sealed file").
  virtual QString Name() const = 0;
  virtual SecretRead Read(const QString& key) = 0;
  // Both return false and fill `error` (when given) on failure.
  virtual bool Write(const QString& key, const QString& value, QString* error = nullptr) = 0;
  virtual bool Remove(const QString& key, QString* error = nullptr) = 0;
};

struct SecretStoreOptions {
  QString service = QStringLiteral("Dana");  // keyring service name
  std::chrono::milliseconds keyringTimeout{1500};
  bool allowKeyring = true;
};

// The keyring when one answers within the time-out, otherwise the sealed file of `dataDir`.
// A machine without a session bus (headless, CI) is told at once, without waiting; the
// environment variable DANA_SECRET_STORE=file forces the sealed file. Keyring entries are
// named per data folder, so two installs on one machine keep apart.
std::unique_ptr<ISecretStore> CreateSecretStore(const QString& dataDir,
                                                const SecretStoreOptions& options = {});

}  // namespace dana::app
