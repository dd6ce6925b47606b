// The wallet: balances and their texts, the deferred coin event, write-back to the account
// details, the shortage popup and the refresh at each menu start.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "Snapshot.h"
#include "WalletFixture.h"
#include "engine/Strings.h"

namespace dana::wallet {
namespace {

// Icon tags expected after an amount. Their index digits stay in ASCII while the amount itself is
// written in Persian digits.
const QString kCoin = QStringLiteral("<sprite index=0>");
const QString kGem = QStringLiteral("<sprite index=2>");

class WealthManagerTest : public test::WalletFixture {
 protected:
  void SetUp() override {
    WalletFixture::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it is checked here
    // before the wallet is used.
    if (HasFatalFailure()) return;
    // The wallet keeps its own copy of the balances; this takes over the 1000 coins and 10 gems
    // set by the base fixture.
    Wallet().LoadFromAccountDetails();
    // Coin announcements come 0.1 s late, so this lets one left from loading pass before a test
    // starts counting.
    RunFor(0.2);
  }
  QString Free() const { return engine::Strings::Get("Shared", "FREE"); }
};

TEST_F(WealthManagerTest, TextsUsePersianDigitsAndLeaveTheIconTagAlone) {
  Wallet().SetCoins(120);
  Wallet().SetGems(7);
  EXPECT_EQ(Wallet().GetCoinText(), QStringLiteral("۱۲۰"));
  EXPECT_EQ(Wallet().GetCoinTextEmojied(), QStringLiteral("۱۲۰") + kCoin);
  EXPECT_EQ(Wallet().GetGemTextEmojid(), QStringLiteral("۷") + kGem);

  const struct {
    int cost;
    QString coin, gem;
  } costs[] = {
      {35, QStringLiteral("۳۵") + kCoin, QStringLiteral("۳۵") + kGem},
      {1000, QStringLiteral("۱۰۰۰") + kCoin, QStringLiteral("۱۰۰۰") + kGem},
      {0, Free(), Free()},
      {-5, Free(), Free()},
  };
  // These two checks keep the free cases meaningful: an empty text or the bare key would otherwise
  // match on both sides of the comparison.
  ASSERT_FALSE(Free().isEmpty());
  ASSERT_NE(Free(), QStringLiteral("FREE"));  // the table has the key
  for (const auto& c : costs) {
    EXPECT_EQ(Wallet().GetCoinCostEmojied(c.cost), c.coin) << c.cost;
    EXPECT_EQ(Wallet().GetGemCostEmojied(c.cost), c.gem) << c.cost;
  }
}

TEST_F(WealthManagerTest, CoinChangesAreAnnouncedATenthOfASecondLaterWithTheBalanceOfThatMoment) {
  std::vector<int> events;
  auto subscription = Wallet().OnUpdateCoins.Subscribe([&](int coins) { events.push_back(coins); });
  QSignalSpy labels(&Wallet(), &WealthManager::coinsUpdated);

  // Only the announcement is delayed. The balance goes from 1000 to 1050 and then 1030 straight
  // away, so a listener that needs the value sooner has to read it from the wallet.
  Wallet().IncreaseCoins(50);
  EXPECT_EQ(Wallet().CurrentCoins(), 1050);
  EXPECT_EQ(Account().Coins, 1050);  // written back at once
  Wallet().DecreaseCoins(20);
  // The clock stands at 0.05 s here and at 0.15 s after the next run, on either side of the delay.
  RunFor(0.05);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(labels.count(), 0);
  RunFor(0.1);
  // Each change scheduled its own announcement; both carry the balance when they ran.
  EXPECT_EQ(events, (std::vector<int>{1030, 1030}));
  EXPECT_EQ(labels.count(), 2);
  EXPECT_EQ(Wallet().GetCoinText(), QStringLiteral("۱۰۳۰"));
}

TEST_F(WealthManagerTest, GemChangesAreAnnouncedAtOnceAndSetLeavesTheAccountDetailsAlone) {
  std::vector<int> gems;
  auto subscription = Wallet().OnUpdateGems.Subscribe([&](int g) { gems.push_back(g); });
  Wallet().IncreaseGems(5);
  // No frame has run, so unlike coins the gem event fires inside the call.
  EXPECT_EQ(gems, std::vector<int>{15});
  EXPECT_EQ(Account().Gems, 15);
  Wallet().DecreaseGems(20);  // no lower bound
  EXPECT_EQ(Wallet().CurrentGems(), -5);
  EXPECT_EQ(Account().Gems, -5);

  // The setters change the wallet's copy alone, whereas the increase and decrease calls also write
  // to the account details. The account therefore keeps -5 gems and 1000 coins.
  Wallet().SetGems(3);
  Wallet().SetCoins(9);
  EXPECT_EQ(Account().Gems, -5);
  EXPECT_EQ(Account().Coins, 1000);
  EXPECT_EQ(gems.back(), 3);
}

TEST_F(WealthManagerTest, AShortBalanceOpensTheShortagePopupAndAnswersFalse) {
  // A balance equal to the price is enough, and a successful check opens no popup.
  EXPECT_TRUE(Wallet().HasEnoughCoins(1000));
  EXPECT_TRUE(Wallet().HasEnoughGems(10));
  EXPECT_TRUE(Popups().empty());

  // One coin short is enough to fail. The query has a side effect here, so calling it just to look
  // at the balance would put a popup on the screen.
  EXPECT_FALSE(Wallet().HasEnoughCoins(1001));
  Frame();
  ASSERT_EQ(Popups().size(), 1u);
  EXPECT_EQ(Popups()[0]->InfoText(), engine::Strings::Get("Errors", "NOT_ENOUGH_COIN"));
  EXPECT_EQ(Popups()[0]->property("currency").toString(), QStringLiteral("coin"));

  EXPECT_FALSE(Wallet().HasEnoughGems(11));
  Frame();
  // The first popup is still open and comes first in the list, so the gem popup is found at index
  // 1.
  ASSERT_EQ(Popups().size(), 2u);
  EXPECT_EQ(Popups()[1]->InfoText(), engine::Strings::Get("Errors", "NOT_ENOUGH_GEM"));
  EXPECT_EQ(Popups()[1]->property("currency").toString(), QStringLiteral("gem"));
  EXPECT_EQ(Wallet().CurrentCoins(), 1000);  // nothing was taken
}

TEST_F(WealthManagerTest, EveryMenuStartTakesTheBalancesFromTheAccountDetails) {
  QTemporaryDir dir;
  QFile scene(dir.filePath("Menu.qml"));
  ASSERT_TRUE(scene.open(QIODevice::WriteOnly));
  scene.write("import QtQuick\nItem {}\n");
  scene.close();
  // Both scene names lead to the same empty file, so the name is the only thing that can make the
  // wallet react differently.
  loader()->SetSceneUrl("Menu", QUrl::fromLocalFile(scene.fileName()));
  loader()->SetSceneUrl("Matchmake", QUrl::fromLocalFile(scene.fileName()));

  // Changes the account details alone; the wallet goes on showing 1000 until the menu opens.
  SetAccount(321, 4, 0);
  Open("Matchmake");  // not the menu: nothing changes
  EXPECT_EQ(Wallet().CurrentCoins(), 1000);
  Open("Menu");
  EXPECT_EQ(Wallet().CurrentCoins(), 321);
  EXPECT_EQ(Wallet().CurrentGems(), 4);
  // A second change shows that the balances are taken again at a later menu start, not only at the
  // first.
  SetAccount(77, 1, 0);
  Open("Menu");
  EXPECT_EQ(Wallet().CurrentCoins(), 77);
}

TEST_F(WealthManagerTest, BalanceLabelsFollowTheAnnouncementsNotTheBalance) {
  QQmlComponent component(qml_.get());
  component.setData(
      "import QtQuick\nimport Dana\nItem { property alias coins: c; property alias gems: g\n"
      "CoinText { id: c }\nGemText { id: g } }",
      QUrl("qrc:/tests/Labels.qml"));
  std::unique_ptr<QObject> labels(component.create());
  ASSERT_TRUE(labels) << component.errorString().toStdString();
  auto text = [&](const char* which) {
    // The label marks its text's direction with a leading right-to-left mark.
    return labels->property(which).value<QObject*>()->property("text").toString().remove(QChar(0x200F));
  };
  // The label shows the balance as soon as it is created, without waiting for an announcement.
  EXPECT_EQ(text("coins"), QStringLiteral("۱۰۰۰"));
  Wallet().IncreaseCoins(5);
  Wallet().IncreaseGems(2);
  // The wallet already holds 1005 here, but the coin label changes only with the delayed
  // announcement. Gems are announced at once, so their label reads 12 without a frame.
  EXPECT_EQ(text("coins"), QStringLiteral("۱۰۰۰"));
  EXPECT_EQ(text("gems"), QStringLiteral("۱۲"));
  RunFor(0.12);
  EXPECT_EQ(text("coins"), QStringLiteral("۱۰۰۵"));
}

TEST_F(WealthManagerTest, TheShortagePopupLooksFinishedAtPhoneSize) {
  // Uses the fixture's engine, so the snapshot must go before the engine does; as a local it is
  // destroyed at the end of the test.
  test::Snapshot snapshot(*qml_);
  QString error;
  ASSERT_TRUE(snapshot.Show(R"(
      import QtQuick
      import Dana
      Rectangle {
        color: Theme.background
        Column {
          anchors.top: parent.top; anchors.topMargin: 24; anchors.horizontalCenter: parent.horizontalCenter
          spacing: 12
          Row { spacing: 10; BalanceChip { currency: "coin" } BalanceChip { currency: "gem" } }
          StartSoloButton { anchors.horizontalCenter: parent.horizontalCenter }
        }
        PopupLayer { anchors.fill: parent }
      })",
                            &error))
      << error.toStdString();
  Wallet().SetCoins(40);
  // Outlasts the 0.1 s coin delay, so labels that follow the announcement can show 40 before the
  // popup opens.
  RunFor(0.2);
  EXPECT_FALSE(Wallet().HasEnoughCoins(50));
  const QImage image = snapshot.Grab();
  test::Snapshot::Keep(image, "shortage-popup");
  // The grab is measured in device pixels, so this size holds at a scale factor of 1.
  ASSERT_EQ(image.size(), QSize(405, 720));
  // Samples every second pixel in the middle of the window. More than 12 colours means something
  // was drawn there, not that it looks right; the saved picture is for judging that by eye.
  EXPECT_GT(test::Snapshot::DistinctColours(image, QRect(60, 240, 285, 240)), 12);
}

}  // namespace
}  // namespace dana::wallet
