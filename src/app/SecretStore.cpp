/*
 * Picks the secret store for a data folder: the keyring if it is allowed, not overridden by the
 * environment and answers a probe, otherwise the sealed file.
 */
#include "app/SecretStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include "app/SealedFileSecretStore.h"
#include "app/SecretStoreKeychain.h"
#include "wire/Log.h"

namespace dana::app {

std::unique_ptr<ISecretStore> CreateSecretStore(const QString& dataDir, const SecretStoreOptions& options) {
  const bool forcedFile = qEnvironmentVariable("DANA_SECRET_STORE") == QLatin1String("file");
  if (options.allowKeyring && !forcedFile && KeychainSecretStore::SessionMayHaveKeyring()) {
    // Entries carry a tag of the data folder so that installs side by side keep apart.
    const QString folder = QFileInfo(dataDir).absoluteFilePath();
    // The path is made absolute and cleaned before hashing, so /data/dana and /data/dana/ share a
    // tag. Its 16 hex digits are the first 8 bytes of the hash; changing this derivation would
    // orphan the entries already stored.
    const QString tag = QString::fromLatin1(
        QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
    auto keyring = std::make_unique<KeychainSecretStore>(options.service, tag + QLatin1Char('/'),
                                                         options.keyringTimeout);
    if (keyring->Probe()) return keyring;
    wire::Log(wire::LogLevel::Info,
              "SecretStore:: Create:: no keyring answered; tokens go to the sealed file");
  }
  return std::make_unique<SealedFileSecretStore>(dataDir);
}

}  // namespace dana::app
