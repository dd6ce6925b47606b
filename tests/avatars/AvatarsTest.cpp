// The client's avatar and icon catalogues, the avatar widget, and a sheet of all the art.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <set>

#include "Snapshot.h"
#include "app/AppQml.h"
#include "avatars/AvatarCatalogue.h"
#include "avatars/AvatarsSO.h"
#include "avatars/IconsSO.h"
#include "engine/Assets.h"
#include "rest/RestTestSupport.h"

namespace dana::avatars {
namespace {

// Ids match as text, not as numbers: "5" is an entry, while " 5" and "05" miss it and resolve to
// "0" with an error line. "0" itself is a real entry, so asking for it logs nothing.
TEST(AvatarsSO, ResolvesIdsExactlyAndFallsBackToTheDefaultWithAnErrorLine) {
  AvatarsSO& avatars = AvatarsSO::Shared();
  const struct {
    const char* id;
    const char* resolved;
    bool logged;
  } cases[] = {{"0", "0", false},   {"5", "5", false}, {"24", "24", false}, {"999", "999", false},
               {"4242", "0", true}, {"", "0", true},   {" 5", "0", true},   {"05", "0", true}};
  for (const auto& c : cases) {
    // A fresh capture for each case, so the error line of "4242" cannot count for the next id.
    test::LogLines log;
    const AvatarItem item = avatars.GetAvatar(c.id);
    EXPECT_EQ(item.Id, c.resolved) << c.id;
    // Checked for the fallback cases too: the default must have its picture on disk.
    EXPECT_TRUE(QFileInfo::exists(item.Sprite.toLocalFile())) << c.id;
    EXPECT_EQ(log.AnyContains(std::string("AvatarsSO:: GetAvatar:: avatar with clientKey ") + c.id +
                              " is not defined!"),
              c.logged)
        << c.id;
  }
}

TEST(AvatarsSO, OffersTheWholeSharedCatalogueInItsOrder) {
  AvatarsSO& avatars = AvatarsSO::Shared();
  const auto& shared = AvatarCatalogue::Shared();
  const std::vector<AvatarItem> all = avatars.GetAvailableAvatars();
  // Must stop the test on a mismatch, as the loop uses one index for both lists.
  ASSERT_EQ(all.size(), shared.Entries().size());
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].Id.toStdString(), shared.Entries()[i].id);
  EXPECT_GE(all.size(), 26u);  // 24 to hand out, the default and the empty seat
  EXPECT_EQ(avatars.DefaultAvatarId(), "0");
  EXPECT_EQ(avatars.EmptySeatAvatarId(), "999");
  std::set<QString> drawn;
  // Draws include the default and the empty seat. With 26 equally likely entries, 400 draws miss
  // any one of them in about 4 runs per million; a catalogue of 100 would often fail here and need
  // more draws.
  for (int i = 0; i < 400; ++i) drawn.insert(avatars.GetRandomAvatar().Id);
  EXPECT_EQ(drawn.size(), all.size());
}

// A new category file without art would show a button without its picture.
TEST(IconsSO, EveryCategoryOfTheQuestionBankHasAnIconByItsNumberAndUnknownIdsHaveNone) {
  IconsSO icons;
  const QDir questions(engine::AssetPath("questions"));
  const QStringList banks = questions.entryList({"*.json"}, QDir::Files);
  // An empty folder would otherwise pass with no category checked.
  ASSERT_FALSE(banks.isEmpty());
  for (const QString& bank : banks) {
    QFile file(questions.filePath(bank));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray questionList =
        QJsonDocument::fromJson(file.readAll()).object().value("Questions").toArray();
    // Also catches a file that is not valid JSON, since parsing it gives an empty object and so an
    // empty list.
    ASSERT_FALSE(questionList.isEmpty()) << bank.toStdString();
    // The server numbers a category by its question ids: 7001.. are category 7.
    const int categoryId = questionList.first().toObject().value("Id").toInt() / 1000;
    ASSERT_GT(categoryId, 0) << bank.toStdString();
    const auto icon = icons.GetIcon(QString::number(categoryId));
    ASSERT_TRUE(icon) << bank.toStdString() << " (category " << categoryId << ")";
    EXPECT_TRUE(QFileInfo::exists(icon->toLocalFile()));
  }
  test::LogLines log;
  EXPECT_FALSE(icons.GetIcon("99"));
  EXPECT_TRUE(log.AnyContains("IconsSO:: GetIcon:: There is no icon with Id of 99 in array!"));
  icons.SetFolder("../../etc");  // refused, the icons stay
  EXPECT_EQ(icons.Folder(), "categories");
}

class AvatarViewTest : public ::testing::Test {
 protected:
  void SetUp() override { app::PrepareQmlEngine(engine_); }
  // Returns null when the QML does not compile. EXPECT is used because ASSERT cannot leave a
  // function that returns a value, so callers must check the result before using it.
  std::unique_ptr<QObject> Make(const QByteArray& qml) {
    QQmlComponent component(&engine_);
    component.setData("import QtQuick\nimport Dana\n" + qml, QUrl("qrc:/tests/AvatarViewTest.qml"));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    return object;
  }
  // Has to outlive the objects Make returns; they are locals of the test body and go first.
  QQmlEngine engine_;
};

TEST_F(AvatarViewTest, ShowsTheDefaultUntilSetUpAndTheEntryOfTheIdAfter) {
  auto view = Make("AvatarView { width: 80; height: 80 }");
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->property("isSetupped").toBool());
  EXPECT_EQ(view->property("currentAvatarId").toString(), "0");

  // QML functions take their parameters as QVariant, so both arguments are wrapped, the unused
  // second one as an empty value.
  QMetaObject::invokeMethod(view.get(), "setup", Q_ARG(QVariant, QVariant("12")),
                            Q_ARG(QVariant, QVariant()));
  EXPECT_TRUE(view->property("isSetupped").toBool());
  EXPECT_EQ(view->property("currentAvatarId").toString(), "12");
  // A later change of the id is resolved again, and an unknown one falls back to the default as in
  // GetAvatar.
  view->setProperty("avatarId", "31337");
  EXPECT_EQ(view->property("currentAvatarId").toString(), "0");

  // An id bound at creation counts as set up, without a call to setup.
  auto bound = Make("AvatarView { avatarId: \"999\" }");
  ASSERT_TRUE(bound);
  EXPECT_TRUE(bound->property("isSetupped").toBool());
  EXPECT_EQ(bound->property("currentAvatarId").toString(), "999");
}

// Zero and negative numbers mean unset and stay silent; 99 is looked up, not found and logged.
TEST_F(AvatarViewTest, CategoryIconShowsTheIconOfItsNumberAndNothingForAnUnsetOrUnknownOne) {
  const struct {
    int categoryId;
    bool shown;
    bool logged;
  } cases[] = {{7, true, false}, {10, true, false}, {0, false, false}, {-3, false, false}, {99, false, true}};
  for (const auto& c : cases) {
    // Captures before Make, because the icon is already looked up while the object is created.
    test::LogLines log;
    auto icon =
        Make("CategoryIcon { width: 24; height: 24; categoryId: " + QByteArray::number(c.categoryId) + " }");
    ASSERT_TRUE(icon) << c.categoryId;
    const QUrl source = icon->property("source").toUrl();
    EXPECT_EQ(icon->property("visible").toBool(), c.shown) << c.categoryId;
    if (c.shown) {
      EXPECT_EQ(source.fileName(), QString::number(c.categoryId) + ".svg");
    } else {
      EXPECT_TRUE(source.isEmpty()) << c.categoryId;
    }
    EXPECT_EQ(log.AnyContains("IconsSO:: GetIcon::"), c.logged) << c.categoryId;
  }
}

TEST_F(AvatarViewTest, TheSheetOfAllAvatarsAndIconsLooksFinishedAtPhoneSize) {
  test::Snapshot snapshot(engine_);
  QString error;
  ASSERT_TRUE(snapshot.Show("import QtQuick\nimport Dana\nAvatarSheet {}\n", &error)) << error.toStdString();
  const QImage image = snapshot.Grab(600);
  test::Snapshot::Keep(image, "avatar-sheet");
  ASSERT_EQ(image.size(), QSize(405, 720));
  // Counts colours in the upper and lower parts apart, so a blank half cannot hide behind a full
  // one.
  EXPECT_GT(test::Snapshot::DistinctColours(image, QRect(0, 0, 405, 500)), 60);
  EXPECT_GT(test::Snapshot::DistinctColours(image, QRect(0, 520, 405, 190)), 12);
}

}  // namespace
}  // namespace dana::avatars
