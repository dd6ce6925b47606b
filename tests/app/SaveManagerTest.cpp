/*
 * Tests SaveManager on real files in a temporary folder, mostly by writing with one instance and
 * reading with another, as a restart would. Ordinary values live in save.json, while the two
 * tokens go to a separate secret store, so the tests check both places. Many cases prepare the
 * document by hand as damaged, half valid or in an older form, and then check the values, the
 * bytes on disk and the captured log. Others make writes fail or kill a writing process to show
 * that the previous document survives.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include "LogCapture.h"
#include "app/SaveManager.h"
#include "app/SealedFileSecretStore.h"

namespace dana::app {
namespace {

const QString kAccess = QString::fromLatin1(SaveManager::kAccessTokenKey);
const QString kRefresh = QString::fromLatin1(SaveManager::kRefreshTokenKey);
const QString kInit = QString::fromLatin1(SaveManager::kInitDataKey);

// Gives empty bytes for a missing file, so a check that text is absent also passes when there is
// no file at all.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE works only in a function returning void, and it leaves just this helper: the calling
// test goes on after a failed open. The file is closed, and so flushed, when f goes out of scope.
void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A protected store that answers every read with "not found" and fails every write.
class BrokenSecretStore : public ISecretStore {
 public:
  QString Name() const override { return QStringLiteral("broken store"); }
  // A default SecretRead has to mean "not found"; that keeps the failure of this store to its
  // writes.
  SecretRead Read(const QString&) override { return {}; }
  bool Write(const QString&, const QString&, QString* error) override {
    if (error) *error = QStringLiteral("refused");
    return false;
  }
  bool Remove(const QString&, QString*) override { return false; }
};

class SaveManagerTest : public ::testing::Test {
 protected:
  // Each call builds a new manager on the same folder, which stands for a new start of the
  // application: nothing carries over but what is on disk.
  std::unique_ptr<SaveManager> Open() {
    return std::make_unique<SaveManager>(dir_.path(), std::make_unique<SealedFileSecretStore>(dir_.path()));
  }
  QString SavePath() const { return dir_.path() + QStringLiteral("/save.json"); }
  QJsonObject Document() const { return QJsonDocument::fromJson(ReadAll(SavePath())).object(); }

  QTemporaryDir dir_;
  // Declared after dir_, so the log sink is cleared before the folder is removed.
  test::LogCapture log_;
};

TEST_F(SaveManagerTest, FirstStartCreatesTheFileWithInitData) {
  ASSERT_FALSE(QFile::exists(SavePath()));
  auto save = Open();
  EXPECT_EQ(save->Get<qint32>(kInit), 1);
  EXPECT_TRUE(QFile::exists(SavePath()));
  // In the document a value is an object with one member named after its type, here {"int32": 1}.
  EXPECT_EQ(Document().value(kInit).toObject().value(QStringLiteral("int32")).toInt(), 1);
  // Nothing else is there yet: signed out, volumes unset.
  EXPECT_FALSE(save->HasKey(kAccess));
  // Reading a key that is not there gives the default of the requested type and, as the last check
  // shows, logs no error.
  EXPECT_EQ(save->Get<QString>(kAccess), QString());
  EXPECT_EQ(save->Get<QString>(kRefresh), QString());
  EXPECT_EQ(save->Get<float>(QStringLiteral("music_volume")), 0.0f);
  EXPECT_FALSE(save->Get<bool>(QStringLiteral("never")));
  EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SaveManagerTest, ValuesRoundTripAcrossInstances) {
  {
    auto save = Open();
    save->Set(QStringLiteral("flag"), true);
    save->Set(QStringLiteral("count"), qint32{-7});
    // This is 2^53 + 1. A trip through double would round it to 9'007'199'254'740'992, so the
    // integer has to be stored as one.
    save->Set(QStringLiteral("big"), qint64{9'007'199'254'740'993});  // not exact as a double
    save->Set(QStringLiteral("music_volume"), 0.7f);
    save->Set(QStringLiteral("ratio"), 0.1);
    // A plain string literal is passed here. C++ prefers converting a const char* to bool over
    // building a QString, so Set has to see to it that this is stored as text; it is read back as
    // "1" below.
    save->Set(QStringLiteral("is registered"), "1");
    save->Set(QStringLiteral("name"), QStringLiteral("دانا \"quoted\"\n"));
    save->Set(QStringLiteral("empty"), QString());
  }
  auto save = Open();
  EXPECT_TRUE(save->Get<bool>(QStringLiteral("flag")));
  EXPECT_EQ(save->Get<qint32>(QStringLiteral("count")), -7);
  EXPECT_EQ(save->Get<qint64>(QStringLiteral("big")), 9'007'199'254'740'993);
  EXPECT_EQ(save->Get<float>(QStringLiteral("music_volume")), 0.7f);
  EXPECT_EQ(save->Get<double>(QStringLiteral("ratio")), 0.1);
  EXPECT_EQ(save->Get<QString>(QStringLiteral("is registered")), QStringLiteral("1"));
  EXPECT_EQ(save->Get<QString>(QStringLiteral("name")), QStringLiteral("دانا \"quoted\"\n"));
  // An empty string is a stored value, not a missing one.
  EXPECT_TRUE(save->HasKey(QStringLiteral("empty")));
  // Numbers convert between number types; text does not turn into a number.
  EXPECT_EQ(save->Get<double>(QStringLiteral("music_volume")), static_cast<double>(0.7f));
  EXPECT_EQ(save->Get<int>(QStringLiteral("is registered")), 0);
  // The one warning is from reading the text "1" as an int, which gives 0 instead of parsing it.
  EXPECT_EQ(log_.Of(wire::LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SaveManagerTest, DamagedFileIsReplacedByAFreshStore) {
  const QByteArray valid =
      R"({"__InitData__": {"int32": 1}, "music_volume": {"float": 0.5}, "name": {"text": "x"}})";
  // An empty file counts as damaged and logs an error, while a missing one is a normal first
  // start. The garbage bytes are given with their length because they begin with a zero byte,
  // which would end a plain C string.
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"truncated", valid.left(valid.size() / 2)},
      {"garbage", QByteArray("\x00\xff\x13garbage\x7f{{", 14)},
      {"empty", QByteArray()},
      {"not an object", "[1, 2, 3]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own keeps one case from finding the files of another.
    QTemporaryDir dir;
    WriteAll(dir.path() + QStringLiteral("/save.json"), c.bytes);
    log_.Clear();
    {
      SaveManager save(dir.path(), std::make_unique<SealedFileSecretStore>(dir.path()));
      EXPECT_EQ(save.Get<float>(QStringLiteral("music_volume")), 0.0f);
      EXPECT_EQ(save.Get<qint32>(kInit), 1);
      const auto errors = log_.Errors();
      // One error for each damaged file, naming the step that found it. ASSERT is needed because
      // the next line reads errors[0].
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("SaveManager:: InitializeSave::"), std::string::npos);
      save.Set(QStringLiteral("name"), QStringLiteral("after"));
    }
    // The replacement is a sound document: the next start reads it without complaint.
    log_.Clear();
    SaveManager again(dir.path(), std::make_unique<SealedFileSecretStore>(dir.path()));
    EXPECT_EQ(again.Get<QString>(QStringLiteral("name")), QStringLiteral("after"));
    // Checks every level, not just errors: a sound document is loaded without a single line in the
    // log.
    EXPECT_TRUE(log_.Lines().empty());
  }
}

TEST_F(SaveManagerTest, BadEntriesAreDroppedAndTheRestKept) {
  WriteAll(SavePath(), R"({"__InitData__": {"int32": 1}, "odd": {"int32": "seven"}, "two": {"a": 1, "b": 2},
                          "kept": {"text": "yes"}, "bare": 3})");
  auto save = Open();
  EXPECT_EQ(save->Get<QString>(QStringLiteral("kept")), QStringLiteral("yes"));
  // A bare number without the type object is accepted.
  EXPECT_EQ(save->Get<qint32>(QStringLiteral("bare")), 3);
  EXPECT_FALSE(save->HasKey(QStringLiteral("odd")));
  // One warning for "odd", whose text does not fit its int32 type, and one for "two", which has
  // two members where one type name is expected.
  EXPECT_EQ(log_.Of(wire::LogLevel::Warning).size(), 2u);
  EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SaveManagerTest, TokensSurviveADamagedDocument) {
  // The manager is a temporary that is gone at the end of this statement, so the token must have
  // reached the disk through Set alone.
  Open()->Set(kRefresh, QStringLiteral("refresh-1"));
  WriteAll(SavePath(), "{\"__InitData\"");
  // Only save.json was damaged; the tokens are sealed in a file of their own and do not depend on
  // it.
  EXPECT_EQ(Open()->Get<QString>(kRefresh), QStringLiteral("refresh-1"));
}

TEST_F(SaveManagerTest, FailedWriteLeavesThePreviousFile) {
  auto save = Open();
  save->Set(QStringLiteral("name"), QStringLiteral("old"));
  const QByteArray before = ReadAll(SavePath());

  // A file-size limit makes every write past 4 KiB fail, as a full disk would.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // 20,000 characters cannot fit below the limit of 4,096 bytes. Set already tries to write, and
  // the Save below repeats the attempt to get its result.
  save->Set(QStringLiteral("name"), QString(20'000, QLatin1Char('n')));
  const bool saved_ok = save->Save();
  // The limit holds for the whole process, so it is lifted before any check runs; the later Save
  // and the new instance need to write normally.
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(saved_ok);
  // Byte for byte the same: a failed write must neither truncate the old document nor change part
  // of it.
  EXPECT_EQ(ReadAll(SavePath()), before);
  EXPECT_FALSE(log_.Errors().empty());
  // The value is still in the cache, and the next write that can succeed stores it.
  EXPECT_EQ(save->Get<QString>(QStringLiteral("name")).size(), 20'000);
  EXPECT_TRUE(save->Save());
  EXPECT_EQ(Open()->Get<QString>(QStringLiteral("name")).size(), 20'000);
}

TEST_F(SaveManagerTest, LeftoverTemporaryFileIsHarmless) {
  Open()->Set(QStringLiteral("name"), QStringLiteral("kept"));
  // The leftover uses the same key with other text, so loading it by mistake would show in the
  // value of "name".
  WriteAll(SavePath() + QStringLiteral(".Ab3xQz"), "{\"name\": {\"text\": \"half wri");
  auto save = Open();
  EXPECT_EQ(save->Get<QString>(QStringLiteral("name")), QStringLiteral("kept"));
  // Writes while the leftover is still there, to show that it does not get in the way of a save
  // either.
  save->Set(QStringLiteral("other"), 1);
  EXPECT_EQ(Open()->Get<QString>(QStringLiteral("name")), QStringLiteral("kept"));
  EXPECT_TRUE(log_.Errors().empty());
}

// Kills a process that rewrites the save file and a token without pause, at random moments:
// every time, the document on disk is a complete one and the sealed token opens.
TEST_F(SaveManagerTest, KilledMidWriteLeavesACompleteDocument) {
  // The rounds share one folder, so each later writer starts from whatever the previous kill left
  // behind.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    QProcess writer;
    writer.start(QStringLiteral(DANA_SAVE_CRASH_WRITER), {dir_.path()});
    ASSERT_TRUE(writer.waitForStarted());
    // The writer prints "ready" after its first blob and first token are stored. Killing it
    // earlier could leave no document to check.
    ASSERT_TRUE(writer.waitForReadyRead(20'000));
    // bounded(60) gives 0 to 59, so the kill comes 5 to 64 ms after the writer is seen to be
    // ready.
    QThread::msleep(5 + QRandomGenerator::global()->bounded(60));
    writer.kill();
    // The process has to be gone before the files are read, or they could still change under the
    // checks.
    writer.waitForFinished();

    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(ReadAll(SavePath()), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(doc.value(QStringLiteral("stable")).toObject().value(QStringLiteral("text")).toString(),
              QStringLiteral("kept"));
    const QString blob =
        doc.value(QStringLiteral("blob")).toObject().value(QStringLiteral("text")).toString();
    const QStringList parts = blob.split(QLatin1Char(':'));
    ASSERT_EQ(parts.size(), 3);
    // The same number stands before and after the padding, so equal ends and a full middle show
    // that the blob comes from a single write.
    EXPECT_EQ(parts[0], parts[2]);
    EXPECT_EQ(parts[1].size(), 200'000);

    const SecretRead token = SealedFileSecretStore(dir_.path()).Read(kAccess);
    ASSERT_EQ(token.status, SecretStatus::Found) << token.error.toStdString();
    // Only the prefix is checked, because blob and token are written one after the other: a kill
    // in between leaves, say, blob 8 with tok-7.
    EXPECT_TRUE(token.value.startsWith(QStringLiteral("tok-")));
  }
}

TEST_F(SaveManagerTest, TokensNeverReachThePlainDocument) {
  {
    auto save = Open();
    save->Set(kAccess, QStringLiteral("access-secret-1"));
    save->Set(kRefresh, QStringLiteral("refresh-secret-1"));
    save->Set(QStringLiteral("is registered"), "1");
  }
  const QByteArray doc = ReadAll(SavePath());
  EXPECT_FALSE(doc.contains("user-access-token"));
  EXPECT_FALSE(doc.contains("user-refresh-token"));
  // Both token values end in "secret-1", so one search covers the two.
  EXPECT_FALSE(doc.contains("secret-1"));
  EXPECT_FALSE(ReadAll(dir_.path() + QStringLiteral("/secrets.sealed")).contains("secret-1"));

  auto save = Open();
  EXPECT_EQ(save->Get<QString>(kAccess), QStringLiteral("access-secret-1"));
  EXPECT_EQ(save->Get<QString>(kRefresh), QStringLiteral("refresh-secret-1"));
  // Sign-out stores an empty token: still present, read as signed out.
  save->Set(kAccess, QString());
  // A new instance reads the token as empty, so the sign-out is on disk and the old token does not
  // come back.
  EXPECT_EQ(Open()->Get<QString>(kAccess), QString());
  EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(SaveManagerTest, PlainLegacyTokenIsReadThenProtectedAtTheNextWrite) {
  // The same token in both forms that have to be understood: wrapped in a type object, and as a
  // bare string.
  const QByteArray forms[] = {
      R"({"__InitData__": {"int32": 1}, "user-access-token": {"text": "legacy-token"}})",
      R"({"__InitData__": 1, "user-access-token": "legacy-token"})",
  };
  for (const QByteArray& form : forms) {
    SCOPED_TRACE(form.toStdString());
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/save.json");
    WriteAll(path, form);
    {
      SaveManager save(dir.path(), std::make_unique<SealedFileSecretStore>(dir.path()));
      EXPECT_TRUE(save.HasKey(kAccess));
      // Before any write the token is still in the plain document, and it must already be readable
      // from there.
      EXPECT_EQ(save.Get<QString>(kAccess), QStringLiteral("legacy-token"));
      save.Set(QStringLiteral("is registered"), "0");  // any write of the document
    }
    EXPECT_FALSE(ReadAll(path).contains("legacy-token"));
    EXPECT_FALSE(ReadAll(path).contains("user-access-token"));
    // Asks the sealed store directly, which shows that the token was moved there and not just
    // dropped from the document.
    EXPECT_EQ(SealedFileSecretStore(dir.path()).Read(kAccess).value, QStringLiteral("legacy-token"));
    SaveManager again(dir.path(), std::make_unique<SealedFileSecretStore>(dir.path()));
    EXPECT_EQ(again.Get<QString>(kAccess), QStringLiteral("legacy-token"));
  }
}

TEST_F(SaveManagerTest, FailingProtectedStoreNeitherLeaksNorLosesTokens) {
  WriteAll(SavePath(), R"({"__InitData__": 1, "user-refresh-token": "legacy-refresh"})");
  SaveManager save(dir_.path(), std::make_unique<BrokenSecretStore>());

  // A new token that cannot be protected lives for this session only, never in plain form.
  save.Set(kAccess, QStringLiteral("fresh-access"));
  EXPECT_EQ(save.Get<QString>(kAccess), QStringLiteral("fresh-access"));
  EXPECT_FALSE(ReadAll(SavePath()).contains("fresh-access"));

  // A legacy token that cannot be moved stays where it was rather than being lost.
  save.Set(QStringLiteral("is registered"), "1");
  // The move fails on the store's refused write, and only then may the plain copy stay: deleting
  // it first would sign the user out.
  EXPECT_TRUE(ReadAll(SavePath()).contains("legacy-refresh"));
  EXPECT_EQ(save.Get<QString>(kRefresh), QStringLiteral("legacy-refresh"));
  EXPECT_GE(log_.Errors().size(), 2u);
}

}  // namespace
}  // namespace dana::app
