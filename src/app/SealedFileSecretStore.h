#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <optional>

#include "app/SecretStore.h"

namespace dana::app {

// Secrets in one file sealed with AES-256-GCM ("secrets.sealed") under a random per-install
// key ("secrets.key", 32 bytes, readable only by the user: mode 0600). Each write draws a
// fresh nonce and replaces the file atomically; a file that does not open with the key
// (another install's key, tampered or cut-off bytes) reads as Failed, never as garbage.
class SealedFileSecretStore : public ISecretStore {
 public:
  explicit SealedFileSecretStore(QString folder);

  QString Name() const override { return QStringLiteral("sealed file"); }
  SecretRead Read(const QString& key) override;
  bool Write(const QString& key, const QString& value, QString* error = nullptr) override;
  bool Remove(const QString& key, QString* error = nullptr) override;

  QString KeyFilePath() const;
  QString SealedFilePath() const;

 private:
  // The install key; created when `create` and missing (or damaged).
  std::optional<QByteArray> LoadKey(bool create, QString* error);
  // The stored secrets; nullopt with `error` when the file exists but does not open.
  std::optional<QJsonObject> LoadSecrets(const QByteArray& key, QString* error);
  bool StoreSecrets(const QByteArray& key, const QJsonObject& secrets, QString* error);

  QString folder_;
};

}  // namespace dana::app
