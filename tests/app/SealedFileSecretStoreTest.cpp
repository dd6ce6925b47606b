/*
 * Tests the secret store that keeps its values encrypted in one file, with the key in a second
 * file beside it. The tests look at both files directly, checking their permissions and contents,
 * and then change bytes or swap keys to see that reading reports a failure instead of a wrong
 * value. A write must recover from either file being damaged. The last test checks that this store
 * is the one chosen when there is no desktop session.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "LogCapture.h"
#include "app/SealedFileSecretStore.h"
#include "app/SecretStoreKeychain.h"

namespace dana::app {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Keeps only the permission bits, as st_mode also holds the file type. If stat fails, the zeroed
// struct gives mode 0 besides the failed check.
mode_t Mode(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st.st_mode & 0777;
}

class SealedFileSecretStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir dir_;
  // Must stay below dir_: members are built in order of declaration, and this one needs the path.
  SealedFileSecretStore store_{dir_.path()};
  test::LogCapture log_;
};

TEST_F(SealedFileSecretStoreTest, WritesReadsAndRemoves) {
  EXPECT_EQ(store_.Read(QStringLiteral("a")).status, SecretStatus::NotFound);
  ASSERT_TRUE(store_.Write(QStringLiteral("a"), QStringLiteral("alpha")));
  ASSERT_TRUE(store_.Write(QStringLiteral("b"), QStringLiteral("بتا")));
  ASSERT_TRUE(store_.Write(QStringLiteral("a"), QStringLiteral("alpha-2")));
  ASSERT_TRUE(store_.Remove(QStringLiteral("b")));

  // A second store on the same folder sees only what is on disk, so the overwrite of "a" and the
  // removal of "b" were both saved.
  SealedFileSecretStore reopened(dir_.path());
  const SecretRead a = reopened.Read(QStringLiteral("a"));
  EXPECT_EQ(a.status, SecretStatus::Found);
  EXPECT_EQ(a.value, QStringLiteral("alpha-2"));
  EXPECT_EQ(reopened.Read(QStringLiteral("b")).status, SecretStatus::NotFound);
}

TEST_F(SealedFileSecretStoreTest, FilesAreForTheUserOnlyAndHoldNoPlainText) {
  ASSERT_TRUE(store_.Write(QStringLiteral("user-access-token"), QStringLiteral("very-secret-value")));
  EXPECT_EQ(Mode(store_.KeyFilePath()), 0600u);
  EXPECT_EQ(Mode(store_.SealedFilePath()), 0600u);
  EXPECT_EQ(ReadAll(store_.KeyFilePath()).size(), 32);
  const QByteArray sealed = ReadAll(store_.SealedFilePath());
  EXPECT_FALSE(sealed.contains("very-secret-value"));
  EXPECT_FALSE(sealed.contains("user-access-token"));

  // A key file someone made readable to others is tightened again on the next use.
  ASSERT_EQ(::chmod(QFile::encodeName(store_.KeyFilePath()).constData(), 0644), 0);
  // Even a read, which changes no secret, must restore the permissions, and it logs one warning
  // about them.
  EXPECT_EQ(store_.Read(QStringLiteral("user-access-token")).status, SecretStatus::Found);
  EXPECT_EQ(Mode(store_.KeyFilePath()), 0600u);
  EXPECT_EQ(log_.Of(wire::LogLevel::Warning).size(), 1u);
}

TEST_F(SealedFileSecretStoreTest, SealedFileOpensOnlyWithItsOwnKeyAndBytes) {
  ASSERT_TRUE(store_.Write(QStringLiteral("t"), QStringLiteral("value")));
  const QByteArray sealed = ReadAll(store_.SealedFilePath());

  QTemporaryDir other;
  SealedFileSecretStore otherStore(other.path());
  // Gives the other store a key, so that the first case fails for a wrong key and not for a
  // missing one.
  ASSERT_TRUE(otherStore.Write(QStringLiteral("x"), QStringLiteral("y")));  // its own key

  // Changes the lowest bit of one byte in a copy; sealed itself stays intact for the other cases.
  auto flip = [&](qsizetype at) {
    QByteArray b = sealed;
    b[at] = static_cast<char>(b[at] ^ 0x01);
    return b;
  };
  // The offsets follow the layout of the file: a 9-byte mark, a 12-byte nonce, the ciphertext,
  // then the tag. Byte 10 is thus in the nonce and byte 9 + 12 + 2 = 23 in the ciphertext, while 8
  // bytes do not even hold the mark.
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"another install's key", sealed},
      {"format mark changed", flip(0)},
      {"nonce changed", flip(10)},
      {"ciphertext changed", flip(9 + 12 + 2)},
      {"tag changed", flip(sealed.size() - 1)},
      {"cut off", sealed.left(sealed.size() - 5)},
      {"too short", sealed.left(8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAll(otherStore.SealedFilePath(), c.bytes);
    const SecretRead read = otherStore.Read(QStringLiteral("t"));
    // Failed, not NotFound: a caller has to be able to tell a file that does not open from a
    // secret that was never stored.
    EXPECT_EQ(read.status, SecretStatus::Failed);
    EXPECT_TRUE(read.value.isEmpty());
    EXPECT_FALSE(read.error.isEmpty());
  }
  // A write over a file that does not open starts a new one rather than failing forever.
  ASSERT_TRUE(otherStore.Write(QStringLiteral("t"), QStringLiteral("new")));
  EXPECT_EQ(otherStore.Read(QStringLiteral("t")).value, QStringLiteral("new"));
}

TEST_F(SealedFileSecretStoreTest, DamagedKeyFileIsReplacedOnTheNextWrite) {
  ASSERT_TRUE(store_.Write(QStringLiteral("t"), QStringLiteral("value")));
  WriteAll(store_.KeyFilePath(), "short");
  // Reading reports the bad key but does not replace it; only the write below does, and it starts
  // over with new contents.
  EXPECT_EQ(store_.Read(QStringLiteral("t")).status, SecretStatus::Failed);
  ASSERT_TRUE(store_.Write(QStringLiteral("t"), QStringLiteral("again")));
  EXPECT_EQ(store_.Read(QStringLiteral("t")).value, QStringLiteral("again"));
  EXPECT_EQ(Mode(store_.KeyFilePath()), 0600u);
}

// Without a session bus there is no keyring to ask: the sealed file is chosen without waiting.
TEST(SecretStoreFactoryTest, HeadlessSessionUsesTheSealedFile) {
  // The variables belong to the whole process. They are put back before the ASSERT below, which
  // could otherwise end the test with them still unset.
  const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  // Both are removed, because a session bus can also be found through the runtime folder.
  qunsetenv("XDG_RUNTIME_DIR");
  QTemporaryDir dir;
  EXPECT_FALSE(KeychainSecretStore::SessionMayHaveKeyring());
  std::unique_ptr<ISecretStore> store = CreateSecretStore(dir.path());
  if (!bus.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
  if (!runtime.isEmpty()) qputenv("XDG_RUNTIME_DIR", runtime);

  EXPECT_EQ(store->Name(), QStringLiteral("sealed file"));
  ASSERT_TRUE(store->Write(QStringLiteral("k"), QStringLiteral("v")));
  EXPECT_EQ(store->Read(QStringLiteral("k")).value, QStringLiteral("v"));
}

}  // namespace
}  // namespace dana::app
