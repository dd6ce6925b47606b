// The client side of the device identity cipher: the build's settings, vectors computed apart
// from the code (Python's hashlib for the key steps, `openssl enc -aes-256-cbc` for the
// cipher), and the device identifier it encrypts.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include "RestTestSupport.h"
#include "account/CryptographyService.h"
#include "rest/ServiceHandler.h"

namespace dana::account {
namespace {

TEST(CryptographyServiceTest, EncryptsWithTheBuildSettingsAsIndependentlyComputed) {
  // key = SHA1(B) + SHA1("1" + B)[:12], B = SHA1(passphrase + salt); AES-256-CBC, PKCS#7.
  struct Vector {
    const char* plain;
    const char* base64;
  };
  const Vector vectors[] = {
      {"", "Cux0awC9XvgHfs1SOi43bw=="},
      {"0123456789abcdef0123456789abcdef",
       "Y3lMxLl7kPPWL/7TzeRQ+Qqqzguc/E/ap4H2MmIvWUG5WhUiIt+1WMI79+WMibBs"},
      {"دانا-device", "0LOhlo8t0fxnNMMeBoCrIA=="},
  };
  CryptographyService cipher;  // the build's salt and vector
  for (const auto& v : vectors) {
    SCOPED_TRACE(v.plain);
    const QString encrypted = cipher.Encrypt(QString::fromUtf8(v.plain), CryptographyService::Passphrase());
    EXPECT_EQ(encrypted, QString::fromLatin1(v.base64));
    EXPECT_EQ(cipher.Encrypt(QString::fromUtf8(v.plain), CryptographyService::Passphrase()), encrypted);
    EXPECT_EQ(cipher.Decrypt(encrypted, CryptographyService::Passphrase()), QString::fromUtf8(v.plain));
  }
  EXPECT_EQ(CryptographyService::Passphrase(), QStringLiteral("TriviaSealPhrases"));
}

TEST(CryptographyServiceTest, ANullValueIsAnArgumentErrorNotACrash) {
  test::LogLines log;
  CryptographyService cipher;
  EXPECT_TRUE(cipher.Encrypt(QString(), CryptographyService::Passphrase()).isEmpty());
  EXPECT_FALSE(log.Find(wire::LogLevel::Error, "CryptographyService:: Encrypt::").empty());
  // Unusable settings give no text either.
  CryptographyService broken(CipherSettings{"p", "s", "short"});
  EXPECT_TRUE(broken.Encrypt(QStringLiteral("x"), QStringLiteral("p")).isEmpty());
}

TEST(CryptographyServiceTest, DeviceIdentifierIsStableAndDoesNotRevealTheMachineId) {
  const QString id = CryptographyService::DeviceUniqueIdentifier();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
  EXPECT_EQ(CryptographyService::DeviceUniqueIdentifier(), id);
  const QByteArray machine = QSysInfo::machineUniqueId();
  if (!machine.isEmpty()) {
    EXPECT_FALSE(id.contains(QString::fromLatin1(machine)));
    EXPECT_EQ(CryptographyService::DeviceIdentifierFrom(machine, {}), id);
  }
  EXPECT_NE(CryptographyService::DeviceIdentifierFrom("machine-a", {}),
            CryptographyService::DeviceIdentifierFrom("machine-b", {}));
}

TEST(CryptographyServiceTest, MachineWithoutIdentifierKeepsARandomOneInItsDataFolder) {
  QTemporaryDir first, second;
  ASSERT_TRUE(first.isValid() && second.isValid());
  const QString a = CryptographyService::DeviceIdentifierFrom({}, first.path() + QStringLiteral("/data"));
  EXPECT_EQ(a.size(), 32);
  // Read back on the next start, not made anew.
  EXPECT_EQ(CryptographyService::DeviceIdentifierFrom({}, first.path() + QStringLiteral("/data")), a);
  EXPECT_NE(CryptographyService::DeviceIdentifierFrom({}, second.path()), a);
}

TEST(CryptographyServiceTest, PipelineSendsTheEncryptedDeviceIdentifier) {
  const QString sent = rest::ServiceHandler::EncryptedDeviceId();
  EXPECT_EQ(sent.size(), 64);  // 32 ASCII characters: 48 bytes of ciphertext
  CryptographyService cipher;
  EXPECT_EQ(cipher.Decrypt(sent, CryptographyService::Passphrase()),
            CryptographyService::DeviceUniqueIdentifier());
}

}  // namespace
}  // namespace dana::account
