/*
 * Keeps named secrets as one JSON object, encrypted whole in a single file under a key held in a
 * second file beside it. Read, Write and Remove share one path: LoadKey fetches the key,
 * LoadSecrets decrypts and parses the object, and the two that change it hand the edited object to
 * StoreSecrets, which replaces the whole file. Only Write may create a key. Nothing is cached
 * between calls, and the key is wiped once it has been used. Key files work only on Unix;
 * elsewhere LoadKey fails.
 */
#include "app/SealedFileSecretStore.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <memory>

#include "wire/Log.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace dana::app {
namespace {

constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
constexpr char kMagic[] = "DANASEAL\x01";  // format and version; also the authenticated data
constexpr int kMagicBytes = sizeof(kMagic) - 1;

struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter>;

// OPENSSL_cleanse is used because a plain memset before a release may be optimised away. data()
// detaches a shared QByteArray, so the wipe reaches the real buffer only while no other copy
// shares it.
void Wipe(QByteArray& bytes) {
  if (!bytes.isEmpty()) OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size()));
  bytes.clear();
}

void Warn(const QString& text) {
  wire::Log(wire::LogLevel::Warning, text.toStdString());
}

// Lays the output out as magic (9 bytes), nonce (12), ciphertext (as long as the plain text) and
// tag (16), the layout Unseal expects. Two bytes such as {} thus give 39 bytes, with the
// ciphertext at offset 21 and the tag at 23. The key must hold 32 bytes, since OpenSSL gets only a
// pointer and reads that many.
std::optional<QByteArray> Seal(const QByteArray& key, const QByteArray& plain) {
  QByteArray out(kMagicBytes + kNonceBytes + plain.size() + kTagBytes, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  std::memcpy(bytes, kMagic, kMagicBytes);
  unsigned char* nonce = bytes + kMagicBytes;
  unsigned char* cipher = nonce + kNonceBytes;
  // GCM breaks down if a nonce repeats under one key, so a failed draw ends the call instead of
  // leaving the zero bytes in place.
  if (RAND_bytes(nonce, kNonceBytes) != 1) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int total = 0;
  // The order matters: cipher first, then nonce length, then key and nonce, then the data. The
  // update with a null output feeds the magic in as authenticated data, which must come before the
  // plain text.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes, kMagicBytes) != 1 ||
      EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const unsigned char*>(plain.constData()),
                        static_cast<int>(plain.size())) != 1)
    return std::nullopt;
  total = len;
  if (EVP_EncryptFinal_ex(ctx.get(), cipher + total, &len) != 1) return std::nullopt;
  total += len;
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, cipher + total) != 1)
    return std::nullopt;
  return out;
}

// The plain bytes, or nullopt when `sealed` is not a file of this format sealed with `key`.
std::optional<QByteArray> Unseal(const QByteArray& key, const QByteArray& sealed) {
  // The smallest acceptable file is 37 bytes, which holds an empty plain text; the check keeps
  // cipherBytes below from going negative.
  if (sealed.size() < kMagicBytes + kNonceBytes + kTagBytes ||
      !sealed.startsWith(QByteArray(kMagic, kMagicBytes)))
    return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(sealed.constData());
  const unsigned char* nonce = bytes + kMagicBytes;
  const unsigned char* cipher = nonce + kNonceBytes;
  const int cipherBytes = static_cast<int>(sealed.size()) - kMagicBytes - kNonceBytes - kTagBytes;
  QByteArray tag(reinterpret_cast<const char*>(cipher + cipherBytes), kTagBytes);
  QByteArray plain(cipherBytes, '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  int total = 0;
  bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1 &&
            EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr,
                               reinterpret_cast<const unsigned char*>(key.constData()), nonce) == 1 &&
            EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes, kMagicBytes) == 1 &&
            EVP_DecryptUpdate(ctx.get(), out, &len, cipher, cipherBytes) == 1;
  total = len;
  // The tag is compared in the final call. Until that succeeds the bytes in `plain` are
  // unverified, so on failure they are wiped and not returned.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
       EVP_DecryptFinal_ex(ctx.get(), out + total, &len) == 1;
  if (!ok) {
    Wipe(plain);
    return std::nullopt;
  }
  plain.resize(total + len);
  return plain;
}

#ifdef Q_OS_UNIX
QString Errno(const char* what) {
  return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Writes a new random key file readable only by the user. The key is written to a private
// temporary file first and then linked into place, so a reader never sees a partial key;
// `replace` decides whether an existing (damaged) key file is overwritten.
bool CreateKeyFile(const QString& path, bool replace, QString* error) {
  unsigned char key[kKeyBytes];
  if (RAND_bytes(key, kKeyBytes) != 1) {
    if (error) *error = QStringLiteral("no random bytes");
    return false;
  }
  const QByteArray target = QFile::encodeName(path);
  // The process id keeps two processes off each other's temporary file; the unlink clears one left
  // by an earlier process with the same id, which O_EXCL would otherwise refuse.
  QByteArray temp = target + ".tmp" + QByteArray::number(static_cast<qlonglong>(getpid()));
  ::unlink(temp.constData());
  const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    if (error) *error = Errno("create key file");
    OPENSSL_cleanse(key, sizeof key);
    return false;
  }
  // fsync comes before the file gets its final name, so that the name does not appear ahead of the
  // data after a crash.
  const bool written = ::write(fd, key, kKeyBytes) == kKeyBytes && ::fsync(fd) == 0;
  OPENSSL_cleanse(key, sizeof key);
  ::close(fd);
  bool placed = false;
  if (written) {
    // rename overwrites the damaged key, while link refuses an existing target. EEXIST counts as
    // success because another process has placed a key first, and LoadKey then reads that one.
    placed = replace ? ::rename(temp.constData(), target.constData()) == 0
                     : (::link(temp.constData(), target.constData()) == 0 || errno == EEXIST);
    if (!placed && error) *error = Errno("place key file");
  } else if (error) {
    *error = Errno("write key file");
  }
  ::unlink(temp.constData());
  return placed;
}

// Reads the key file, tightening its mode to 0600 if others could read it.
std::optional<QByteArray> ReadKeyFile(const QString& path, bool* missing, QString* error) {
  *missing = false;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *missing = errno == ENOENT;
    if (error) *error = Errno("open key file");
    return std::nullopt;
  }
  struct stat st {};
  // Any group or other bit counts, not just read: 0640 leaves 0040 and is tightened, 0600 leaves
  // 0.
  if (::fstat(fd, &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    Warn(QStringLiteral(
             "SealedFileSecretStore:: LoadKey:: key file %1 was readable by others; mode set to 0600")
             .arg(path));
    ::fchmod(fd, S_IRUSR | S_IWUSR);
  }
  // The extra byte exposes files that are too long: a 40-byte file yields 33, a 20-byte one 20,
  // and both are rejected.
  QByteArray key(kKeyBytes + 1, '\0');
  const ssize_t n = ::read(fd, key.data(), static_cast<size_t>(key.size()));
  ::close(fd);
  if (n != kKeyBytes) {
    Wipe(key);
    if (error) *error = QStringLiteral("key file %1 is damaged").arg(path);
    return std::nullopt;
  }
  key.resize(kKeyBytes);
  return key;
}
#endif

}  // namespace

SealedFileSecretStore::SealedFileSecretStore(QString folder) : folder_(std::move(folder)) {}

QString SealedFileSecretStore::KeyFilePath() const {
  return folder_ + QStringLiteral("/secrets.key");
}
QString SealedFileSecretStore::SealedFilePath() const {
  return folder_ + QStringLiteral("/secrets.sealed");
}

// Tries the existing file first and generates a key only if that fails and `create` is set. The
// new key is read back from disk, not kept from memory, so a process that lost the race in
// CreateKeyFile uses the winner's key.
std::optional<QByteArray> SealedFileSecretStore::LoadKey(bool create, QString* error) {
#ifdef Q_OS_UNIX
  bool missing = false;
  if (auto key = ReadKeyFile(KeyFilePath(), &missing, error)) return key;
  if (!create) return std::nullopt;
  QDir().mkpath(folder_);
  if (!missing)
    Warn(QStringLiteral("SealedFileSecretStore:: LoadKey:: %1; a new key replaces it")
             .arg(error ? *error : KeyFilePath()));
  if (!CreateKeyFile(KeyFilePath(), /*replace=*/!missing, error)) return std::nullopt;
  return ReadKeyFile(KeyFilePath(), &missing, error);
#else
  Q_UNUSED(create);
  if (error) *error = QStringLiteral("sealed file store needs a POSIX file system");
  return std::nullopt;
#endif
}

// A file that does not exist gives an empty object, so a first Write needs no special case;
// nullopt is kept for a file that is there but cannot be used.
std::optional<QJsonObject> SealedFileSecretStore::LoadSecrets(const QByteArray& key, QString* error) {
  QFile file(SealedFilePath());
  if (!file.exists()) return QJsonObject();
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = SealedFilePath() + QStringLiteral(": ") + file.errorString();
    return std::nullopt;
  }
  std::optional<QByteArray> plain = Unseal(key, file.readAll());
  if (!plain) {
    if (error) *error = SealedFilePath() + QStringLiteral(" does not open with this install's key");
    return std::nullopt;
  }
  const QJsonDocument doc = QJsonDocument::fromJson(*plain);
  Wipe(*plain);
  if (!doc.isObject()) {
    if (error) *error = SealedFilePath() + QStringLiteral(" holds no secrets object");
    return std::nullopt;
  }
  return doc.object();
}

bool SealedFileSecretStore::StoreSecrets(const QByteArray& key, const QJsonObject& secrets, QString* error) {
  QByteArray plain = QJsonDocument(secrets).toJson(QJsonDocument::Compact);
  std::optional<QByteArray> sealed = Seal(key, plain);
  Wipe(plain);
  if (!sealed) {
    if (error) *error = QStringLiteral("sealing failed");
    return false;
  }
  // QSaveFile collects the bytes in a temporary file and commit renames it over the old one. A
  // failed open or short write skips commit, so the earlier secrets stay.
  QSaveFile file(SealedFilePath());
  if (!file.open(QIODevice::WriteOnly) || file.write(*sealed) != sealed->size() || !file.commit()) {
    if (error) *error = SealedFilePath() + QStringLiteral(": ") + file.errorString();
    return false;
  }
  QFile::setPermissions(SealedFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

SecretRead SealedFileSecretStore::Read(const QString& key) {
  SecretRead result;
  // Checked before the key so that an unused store reports NotFound, not Failed for want of a key
  // file.
  if (!QFile::exists(SealedFilePath())) return result;  // nothing stored yet
  std::optional<QByteArray> installKey = LoadKey(false, &result.error);
  if (!installKey) {
    result.status = SecretStatus::Failed;
    return result;
  }
  std::optional<QJsonObject> secrets = LoadSecrets(*installKey, &result.error);
  Wipe(*installKey);
  if (!secrets) {
    result.status = SecretStatus::Failed;
    return result;
  }
  // An absent name yields an undefined value, which is no string, so the status stays NotFound.
  const QJsonValue value = secrets->value(key);
  if (value.isString()) {
    result.status = SecretStatus::Found;
    result.value = value.toString();
  }
  return result;
}

bool SealedFileSecretStore::Write(const QString& key, const QString& value, QString* error) {
  std::optional<QByteArray> installKey = LoadKey(true, error);
  if (!installKey) return false;
  QString why;
  std::optional<QJsonObject> secrets = LoadSecrets(*installKey, &why);
  if (!secrets) {
    // What cannot be opened is lost already; start over rather than refuse every write.
    Warn(QStringLiteral("SealedFileSecretStore:: Write:: %1; starting a new sealed file").arg(why));
    secrets.emplace();
  }
  secrets->insert(key, value);
  const bool ok = StoreSecrets(*installKey, *secrets, error);
  Wipe(*installKey);
  return ok;
}

// Unlike Write, gives up when the file does not open and leaves it as it is. Removing a name that
// is not there still rewrites the file and counts as success.
bool SealedFileSecretStore::Remove(const QString& key, QString* error) {
  if (!QFile::exists(SealedFilePath())) return true;
  std::optional<QByteArray> installKey = LoadKey(false, error);
  if (!installKey) return false;
  std::optional<QJsonObject> secrets = LoadSecrets(*installKey, error);
  bool ok = false;
  if (secrets) {
    secrets->remove(key);
    ok = StoreSecrets(*installKey, *secrets, error);
  }
  Wipe(*installKey);
  return ok;
}

}  // namespace dana::app
