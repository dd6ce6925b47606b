/*
 * Supplies the device identifier and encrypts it by way of DeviceIdCipher. Each object holds its
 * own copy of the cipher settings, and each call replaces only the passphrase in a further copy.
 * The build settings and the device identifier are worked out once per process and then kept, so
 * SetDataFolder has to run before the first DeviceUniqueIdentifier call to influence it.
 */
#include "account/CryptographyService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUuid>

#include "engine/Assets.h"
#include "wire/Log.h"

namespace dana::account {

namespace {

void LogError(const QString& message) {
  wire::Log(wire::LogLevel::Error, message.toStdString());
}

QString& DataFolder() {
  static QString folder;
  return folder;
}

// A random identifier kept in the data folder, for machines that do not name themselves.
QString StoredRandomIdentifier(QString folder) {
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  const QString path = QDir(folder).filePath(QStringLiteral("device-id"));
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly)) {
    // Trimming tolerates a trailing newline; a file with nothing else in it counts as no
    // identifier and is replaced.
    const QByteArray stored = existing.readAll().trimmed();
    if (!stored.isEmpty()) return QString::fromLatin1(stored);
  }
  // Id128 gives 32 hex digits without braces or hyphens.
  const QByteArray fresh = QUuid::createUuid().toByteArray(QUuid::Id128);
  // QSaveFile does not create missing folders.
  QDir().mkpath(folder);
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and puts it in place on commit, so an interrupted write
  // leaves no half identifier under the final name. If storing fails, the fresh identifier is
  // still returned and serves for this run.
  if (!file.open(QIODevice::WriteOnly) || file.write(fresh) != fresh.size() || !file.commit()) {
    LogError(QStringLiteral(
                 "CryptographyService:: DeviceUniqueIdentifier:: cannot store the device identifier in ") +
             path);
  }
  return QString::fromLatin1(fresh);
}

}  // namespace

CryptographyService::CryptographyService() : settings_(BuildSettings()) {}

CryptographyService::CryptographyService(CipherSettings settings) : settings_(std::move(settings)) {}

QString CryptographyService::Encrypt(const QString& value, const QString& password) const {
  // Null and empty differ here: a default-constructed QString is refused, while an empty but
  // non-null text goes on to be encrypted.
  if (value.isNull()) {
    LogError(QStringLiteral("CryptographyService:: Encrypt:: no value to encrypt"));
    return {};
  }
  // Works on a copy, so the object's own passphrase stays untouched and one object can serve
  // several passwords.
  CipherSettings settings = settings_;
  settings.passphrase = password.toStdString();
  return QString::fromStdString(EncryptDeviceId(value.toStdString(), settings));
}

std::optional<QString> CryptographyService::Decrypt(const QString& base64, const QString& password) const {
  CipherSettings settings = settings_;
  settings.passphrase = password.toStdString();
  auto plain = DecryptDeviceId(base64.toStdString(), settings);
  if (!plain) return std::nullopt;
  return QString::fromStdString(*plain);
}

const CipherSettings& CryptographyService::BuildSettings() {
  // The initialiser runs once, and its failures are kept too: the empty settings then last for the
  // whole process. Their vector is not 16 bytes long, so encryption with them gives an empty text.
  static const CipherSettings settings = [] {
    const QString path = engine::AssetPath(QStringLiteral("config/build.json"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      LogError(QStringLiteral("CryptographyService:: BuildSettings:: cannot read ") + path);
      return CipherSettings{};
    }
    const QByteArray text = file.readAll();
    auto loaded = LoadCipherSettings(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    if (!loaded) {
      LogError(QStringLiteral("CryptographyService:: BuildSettings:: no usable \"deviceCipher\" in ") + path);
      return CipherSettings{};
    }
    return *loaded;
  }();
  return settings;
}

QString CryptographyService::Passphrase() {
  return QString::fromStdString(BuildSettings().passphrase);
}

QString CryptographyService::DeviceUniqueIdentifier() {
  // Fixed at first use; a data folder set later no longer changes it.
  static const QString id = DeviceIdentifierFrom(QSysInfo::machineUniqueId(), DataFolder());
  return id;
}

QString CryptographyService::DeviceIdentifierFrom(const QByteArray& machineId, const QString& dataFolder) {
  // Both sources pass through the same hash, so the result has the same form whichever one was
  // used.
  const QByteArray machine = machineId.isEmpty() ? StoredRandomIdentifier(dataFolder).toLatin1() : machineId;
  const QByteArray salted = QByteArrayLiteral("dana-device-identity:") + machine;
  // SHA-256 gives 64 hex characters; the first 32 keep 128 bits. Changing the prefix or the length
  // would give every installation a new identity.
  return QString::fromLatin1(QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex().left(32));
}

void CryptographyService::SetDataFolder(const QString& folder) {
  DataFolder() = folder;
}

}  // namespace dana::account
