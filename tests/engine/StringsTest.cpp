/*
 * Exercises the Strings lookup class against small JSON tables written to a temporary folder, and
 * then against the shipped l10n tables. Strings keeps its locale and folder across tests, so the
 * fixture points it at its own tables and puts both back when a test ends. The cases go from plain
 * lookup and placeholder formatting through fallback and bad input to change signals and QML
 * bindings. Warnings are counted with LogCapture, which has to be created before the call whose
 * warning matters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "LogCapture.h"
#include "engine/Assets.h"
#include "engine/Strings.h"

using dana::engine::Strings;

namespace {

// QFile does not create missing folders, so the parent path is made first. The ASSERT leaves only
// this helper on failure; the calling test carries on without the file.
void WriteFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

// Tables of our own in a temporary folder; the real assets come back afterwards.
class StringsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    WriteFile(dir.filePath("fa/Test.json"), QStringLiteral(R"({
      "HELLO": "سلام {0}",
      "PAIR": "{1} و {0}",
      "ONLY_FA": "فقط فارسی",
      "PLAIN": "بدون {آرگومان}"
    })")
                                                .toUtf8());
    WriteFile(dir.filePath("en/Test.json"), R"({
      "HELLO": "Hello {0}",
      "PAIR": "{1} and {0}",
      "ONLY_EN": "English only"
    })");
    // The JSON stops in the middle of the object, so the parser rejects the whole table, including
    // the readable key A.
    WriteFile(dir.filePath("fa/Broken.json"), R"({"A": "x", )");
    // Only TEXT holds a string; the number and the list are there to be rejected one by one while
    // the table stays usable.
    WriteFile(dir.filePath("fa/Mixed.json"), R"({"TEXT": "ok", "NUMBER": 5, "LIST": ["a"]})");
    Strings::SetLocale("fa");
    Strings::SetDirectory(dir.path());
  }
  void TearDown() override {
    // Runs while the temporary folder still exists, because dir is deleted only when the fixture
    // is destroyed after TearDown.
    Strings::SetLocale("fa");
    Strings::SetDirectory(dana::engine::AssetPath("l10n"));
  }
  QTemporaryDir dir;
};

}  // namespace

TEST_F(StringsTest, LooksUpByTableAndKeyWithArguments) {
  struct Case {
    const char* locale;
    const char* key;
    QStringList args;
    QString expected;
  };
  // Placeholders pick arguments by index, not by position in the text: PAIR is "{1} and {0}", so
  // first and second come out as "second and first". Braces around a word, as in PLAIN, are
  // ordinary text.
  const Case cases[] = {
      {"fa", "HELLO", {"علی"}, QStringLiteral("سلام علی")},
      {"en", "HELLO", {"Ali"}, "Hello Ali"},
      {"fa", "PAIR", {"الف", "ب"}, QStringLiteral("ب و الف")},
      {"en", "PAIR", {"first", "second"}, "second and first"},
      {"en", "HELLO", {}, "Hello {0}"},  // no argument: the placeholder stays
      {"fa", "PLAIN", {"x"}, QStringLiteral("بدون {آرگومان}")},
  };
  LogCapture log;
  for (const auto& c : cases) {
    // Neighbouring cases repeat a locale, so selecting the current one again must also return
    // true.
    ASSERT_TRUE(Strings::SetLocale(c.locale));
    EXPECT_EQ(Strings::Instance().Lookup("Test", c.key, c.args), c.expected) << c.locale << " " << c.key;
  }
  // An unfilled placeholder is not worth a warning, and neither is a surplus argument.
  EXPECT_EQ(log.Warnings(), 0);
  Strings::SetLocale("en");
  // The variadic form takes texts and numbers.
  EXPECT_EQ(Strings::Get("Test", "PAIR", 7, std::string("x")), "x and 7");
  EXPECT_EQ(Strings::Get("Test", "HELLO", "you"), "Hello you");
}

TEST(StringsFormat, Placeholders) {
  struct Case {
    QString text;
    QStringList args;
    QString expected;
  };
  // Doubled braces collapse to one, so "{{0}}" yields "{0}". A format or alignment suffix is
  // accepted and ignored: "{0:N0}" gives 250 and "{0,5}" adds no padding. An index without an
  // argument, a spaced or empty index and an unclosed brace stay as written. "{10}" is read as
  // index ten, not as index one followed by a zero.
  const Case cases[] = {
      {"{0} + {1} = {2}", {"1", "2", "3"}, "1 + 2 = 3"},
      {"{1}{0}{1}", {"a", "b"}, "bab"},
      {"{{0}} is {0}", {"x"}, "{0} is x"},
      {"{2} missing", {"a"}, "{2} missing"},
      {"{0:N0} coins", {"250"}, "250 coins"},
      {"{0,5}", {"a"}, "a"},
      {"{ 0 } {x} {} { {", {"a"}, "{ 0 } {x} {} { {"},
      {"unclosed {0", {"a"}, "unclosed {0"},
      {"{0}", {"{1}"}, "{1}"},  // arguments are not formatted again
      {"}} }", {}, "} }"},
      {"", {"a"}, ""},
      {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
  };
  for (const auto& c : cases) EXPECT_EQ(Strings::Format(c.text, c.args), c.expected) << c.text.toStdString();
}

TEST_F(StringsTest, MissingKeyFallsBackToTheOtherLocaleThenTheKeyWarningOncePerKey) {
  LogCapture log;
  EXPECT_EQ(Strings::Get("Test", "ONLY_EN"), "English only");  // fa -> en
  EXPECT_EQ(Strings::Get("Test", "ONLY_EN"), "English only");
  // The search text includes the quotes, so it matches the key as the warning prints it. Two
  // lookups have to leave one warning.
  EXPECT_EQ(log.Count("\"ONLY_EN\""), 1);
  EXPECT_EQ(Strings::Get("Test", "NOWHERE"), "NOWHERE");
  // A key found in neither locale comes back bare, and the argument is dropped.
  EXPECT_EQ(Strings::Get("Test", "NOWHERE", "x"), "NOWHERE");
  EXPECT_EQ(log.Count("\"NOWHERE\""), 1);
  EXPECT_EQ(Strings::Get("NoSuchTable", "KEY"), "KEY");

  Strings::SetLocale("en");
  EXPECT_EQ(Strings::Get("Test", "ONLY_FA"), QStringLiteral("فقط فارسی"));  // en -> fa
  // Has looks beyond the current locale: en is active here and the key exists only in fa.
  EXPECT_TRUE(Strings::Has("Test", "ONLY_FA"));
  EXPECT_FALSE(Strings::Has("Test", "NOWHERE"));
  EXPECT_EQ(log.Count("\"ONLY_FA\""), 1);
}

TEST_F(StringsTest, BadTablesAndNamesAreReportedAndNeverCrash) {
  LogCapture log;
  EXPECT_EQ(Strings::Get("Broken", "A"), "A");
  EXPECT_EQ(log.Count("unreadable"), 1);
  EXPECT_EQ(Strings::Get("Mixed", "TEXT"), "ok");
  EXPECT_EQ(Strings::Get("Mixed", "NUMBER"), "NUMBER");
  // Two warnings although only NUMBER was requested: LIST is reported too, so the entries are
  // checked for the table as a whole.
  EXPECT_EQ(log.Count("not a text"), 2);
  EXPECT_EQ(Strings::EntryCount("Mixed"), 1);
  // Table names never reach outside the tables' folder.
  WriteFile(dir.filePath("Secret.json"), R"({"KEY": "leaked"})");
  // The file really exists one level above fa, so getting the key back shows that the name was
  // refused, not that the file was absent.
  EXPECT_EQ(Strings::Get("../Secret", "KEY"), "KEY");
  EXPECT_EQ(log.Count("Invalid table name"), 1);
  EXPECT_FALSE(Strings::SetLocale("../fa"));
  EXPECT_FALSE(Strings::SetLocale("de"));  // no tables for it
  // A refused locale leaves the current one in place.
  EXPECT_EQ(Strings::Locale(), "fa");
}

TEST_F(StringsTest, SwitchingLocaleRaisesTheEventAndTheSignals) {
  std::vector<QString> seen;
  auto sub = Strings::Instance().OnLocaleChanged.Subscribe([&](const QString& l) {
    seen.push_back(l);
    EXPECT_EQ(Strings::Locale(), l);  // handlers already see the new texts
    EXPECT_EQ(Strings::Get("Test", "HELLO", "x"), l == "en" ? "Hello x" : QStringLiteral("سلام x"));
  });
  QSignalSpy locale(&Strings::Instance(), &Strings::localeChanged);
  QSignalSpy revision(&Strings::Instance(), &Strings::revisionChanged);
  // The instance is shared by the tests, so its revision is compared with this starting value
  // instead of a fixed number.
  const int before = Strings::Instance().revision();
  EXPECT_TRUE(Strings::IsRightToLeft());

  // Upper case is accepted and stored as "en", which makes the next call with "en" a repeat.
  EXPECT_TRUE(Strings::SetLocale("EN"));
  EXPECT_EQ(Strings::Locale(), "en");
  EXPECT_FALSE(Strings::IsRightToLeft());
  EXPECT_TRUE(Strings::SetLocale("en"));  // no change, no event
  LogCapture log;
  EXPECT_FALSE(Strings::SetLocale("xx"));
  EXPECT_EQ(log.Count("Unknown locale"), 1);
  Strings::Instance().setLocale("fa");  // the QML property writer

  // Of the four calls only "EN" and the final "fa" change anything; the repeat and the unknown
  // "xx" raise no event.
  EXPECT_EQ(seen, (std::vector<QString>{"en", "fa"}));
  EXPECT_EQ(locale.count(), 2);
  EXPECT_EQ(revision.count(), 2);
  EXPECT_EQ(Strings::Instance().revision(), before + 2);
}

TEST_F(StringsTest, QmlBindingsRefreshOnLocaleChange) {
  // Keeps the type from being registered again when the test is repeated in one process.
  static bool registered = false;
  if (!registered) Strings::RegisterQml("Dana.Engine");
  registered = true;
  QQmlEngine engine;
  QQmlComponent component(&engine);
  // The binding reads Strings.revision before calling get because QML tracks property reads, not
  // what a C++ method depends on. Without that read, hello would keep its old text after a locale
  // change.
  component.setData(R"(
    import QtQml
    import Dana.Engine
    QtObject {
      property string hello: (Strings.revision, Strings.get("Test", "HELLO", ["QML"]))
      property bool rtl: Strings.rightToLeft
    })",
                    QUrl());
  // The caller owns what create returns. The object is declared after the engine, so it is
  // destroyed before it.
  std::unique_ptr<QObject> object(component.create());
  ASSERT_TRUE(object) << component.errorString().toStdString();
  EXPECT_EQ(object->property("hello").toString(), QStringLiteral("سلام QML"));
  EXPECT_TRUE(object->property("rtl").toBool());
  Strings::SetLocale("en");
  EXPECT_EQ(object->property("hello").toString(), "Hello QML");
  EXPECT_FALSE(object->property("rtl").toBool());
}

// The shipped tables: valid JSON objects of texts; English never has a key Persian lacks
// (Persian is the default locale and must be complete); the first error text exists.
TEST(StringsAssets, ShippedTablesAreCompleteAndReadable) {
  const QString root = dana::engine::AssetPath("l10n");
  std::map<QString, QJsonObject> fa, en;
  QDirIterator it(root, {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError)
        << path.toStdString() << ": " << error.errorString().toStdString();
    ASSERT_TRUE(doc.isObject()) << path.toStdString();
    const QJsonObject object = doc.object();
    for (auto v = object.begin(); v != object.end(); ++v) {
      EXPECT_TRUE(v.value().isString()) << path.toStdString() << " " << v.key().toStdString();
    }
    // The path supplies both names: l10n/fa/Errors.json is table Errors of locale fa. Files in a
    // folder with another name are filed under en.
    const QString locale = QFileInfo(path).dir().dirName();
    const QString table = QFileInfo(path).completeBaseName();
    (locale == "fa" ? fa : en)[table] = object;
  }
  for (const auto& [table, entries] : en) {
    for (auto v = entries.begin(); v != entries.end(); ++v) {
      // The count test comes first because fa[table] would insert an empty table for a missing
      // name.
      EXPECT_TRUE(fa.count(table) && fa[table].contains(v.key()))
          << "fa/" << table.toStdString() << ".json lacks " << v.key().toStdString();
    }
  }
  ASSERT_TRUE(fa.count("Errors") && en.count("Errors"));
  EXPECT_EQ(fa["Errors"]["CONNECTION_FAILED"].toString(),
            QStringLiteral("اتصال به سرور برقرار نشد. دوباره تلاش کنید."));
  EXPECT_FALSE(en["Errors"]["CONNECTION_FAILED"].toString().isEmpty());
  // Runs outside the fixture, so it relies on fa and the asset folder being the active settings.
  EXPECT_EQ(Strings::Get("Errors", "CONNECTION_FAILED"), fa["Errors"]["CONNECTION_FAILED"].toString());
}
