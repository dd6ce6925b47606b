// The pieces of the boot without a server: the data holder's typed store and account events,
// the desktop analytics sink and the match events, the debug console's options, the
// notification permission and push start-up seams.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include "analytics/DesktopAnalyticsSink.h"
#include "analytics/GameEvents.h"
#include "app/DataHolder.h"
#include "app/DebugConsole.h"
#include "app/GooglePlayServicesChecker.h"
#include "app/NetworkClient.h"
#include "app/PlatformServices.h"
#include "rest/RestTestSupport.h"

namespace dana::app {
namespace {

// Each test runs against its own DataHolder, registered as the singleton in SetUp and destroyed in
// TearDown, so loaded data and account state cannot carry over between tests. holder()
// dereferences the instance unchecked, so it may be used only between the two.
class DataHolderTest : public ::testing::Test {
 protected:
  void SetUp() override { DataHolder::Register(new DataHolder(nullptr)); }
  void TearDown() override { DataHolder::DestroyInstance(); }
  DataHolder& holder() { return *DataHolder::Instance(); }
};

// Stored data is looked up by the type of the argument: GetLoadedData fills it and returns true,
// or returns false when nothing of that type is held. Storing a StartupResponse therefore leaves a
// GameDataResponse lookup empty.
TEST_F(DataHolderTest, LoadedDataGivesIndependentCopiesAndNothingForOtherTypes) {
  StartupResponse none;
  EXPECT_FALSE(holder().GetLoadedData(none));
  StartupResponse startup;
  startup.TargetVersion = "1.2.1";
  startup.UpdateMessage = "نسخهٔ تازه";
  holder().AddLoadedData(startup);

  StartupResponse first, second;
  ASSERT_TRUE(holder().GetLoadedData(first));
  ASSERT_TRUE(holder().GetLoadedData(second));
  first.TargetVersion = "changed";
  EXPECT_EQ(second.TargetVersion, "1.2.1") << "two reads are two objects";
  EXPECT_EQ(second.UpdateMessage, "نسخهٔ تازه");
  GameDataResponse game;
  EXPECT_FALSE(holder().GetLoadedData(game));

  // Only the return value matters here, since `first` still holds the "changed" text from above.
  holder().ClearLoadedData();
  EXPECT_FALSE(holder().GetLoadedData(first));
}

TEST_F(DataHolderTest, AccountUpdatesSetTheFieldAndRaiseTheirEvent) {
  holder().UpdateCoins(5);  // no game data yet: nothing to change, nothing raised
  EXPECT_EQ(holder().Coins(), 0);

  holder().SetGameData({});
  holder().UpdateCoins(7);  // no subscriber: only the field
  EXPECT_EQ(holder().Coins(), 7);
  std::vector<int> coins;
  std::vector<QString> names;
  // Subscribing after the update to 7 is what makes the expected list {1200} and not {7, 1200}: an
  // earlier change is not replayed to a late subscriber.
  auto a = holder().OnChangeCoins.Subscribe([&](int c) { coins.push_back(c); });
  auto b = holder().OnChangeDisplayName.Subscribe([&](const QString& n) { names.push_back(n); });
  holder().UpdateCoins(1200);
  holder().UpdateDisplayName("سارا");
  EXPECT_EQ(coins, std::vector<int>{1200});
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], QString::fromUtf8("سارا"));
  EXPECT_EQ(holder().Account()->DisplayName, "سارا");
}

TEST_F(DataHolderTest, MatchEventsCarryTheAccountSnapshotToBothServices) {
  QTemporaryDir dir;
  analytics::Analytics::SetSink(std::make_unique<analytics::DesktopAnalyticsSink>(dir.path(), "device-1"));
  GameDataResponse game;
  game.AccountDetails.Id = 12;
  game.AccountDetails.DisplayName = "سارا";
  game.AccountDetails.SeasonScore = 30;
  game.AccountDetails.Level = 4;
  game.AccountDetails.Coins = 900;
  game.AccountDetails.Gems = 3;
  holder().SetGameData(game);

  analytics::Analytics::Activate(true);
  analytics::GameEvents::GameStart();
  // Dropping the sink before the file is read ends the recording, and keeps a sink on this
  // temporary folder from outliving the test.
  analytics::Analytics::SetSink(nullptr);
  analytics::GameEvents::GameEnd();  // no sink: dropped

  QFile file(dir.filePath("analytics.jsonl"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::vector<nlohmann::json> lines;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (!line.isEmpty()) lines.push_back(nlohmann::json::parse(line.toStdString()));
  }
  // One line for the activation and two for GameStart, one per service; a recorded GameEnd would
  // raise the count.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "activate");
  EXPECT_EQ(lines[0]["options"]["firstActivationAsUpdate"], true);
  // The log only tells that a key was set, as a flag; the check at the end covers the key's text.
  EXPECT_EQ(lines[0]["apiKeySet"], true);
  EXPECT_EQ(lines[1]["service"], "app-metrics");
  EXPECT_EQ(lines[1]["name"], "Game_Start");
  const nlohmann::json params = lines[1]["parameters"];
  EXPECT_EQ(params["AccountId"], 12);
  EXPECT_EQ(params["Name"], "سارا");
  EXPECT_EQ(params["Cup"], 30);
  EXPECT_EQ(params["Coin"], 900);
  EXPECT_EQ(lines[2]["service"], "event-log");
  // This service gets the snapshot as JSON text inside a single CommonParameters string, so it
  // takes a second parse, unlike the plain object of the other service.
  EXPECT_EQ(nlohmann::json::parse(lines[2]["parameters"]["CommonParameters"].get<std::string>())["Gem"], 3);
  // The written key never reaches the file.
  file.seek(0);
  // The first readAll left the position at the end. Without the rewind this would search an empty
  // array and pass whatever had been written.
  EXPECT_FALSE(file.readAll().contains(QByteArray::fromStdString(analytics::Analytics::BuildApiKey())));
}

TEST(CommonParameters, KeepTheirMemberOrder) {
  // ordered_json keeps the order of the text. Plain nlohmann::json sorts its keys, which would put
  // Coin before DeviceId and hide the real order.
  const auto json = nlohmann::ordered_json::parse(analytics::EventsHub::GetCommonParameters());
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"AccountId", "DeviceId", "Name", "Cup", "Level", "Coin", "Gem"}));
}

class DebugConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetworkClientSettings settings;
    settings.domain = "http://127.0.0.1:5999";
    settings.developDomain = "http://127.0.0.1:5080";
    NetworkClient::Register(new NetworkClient(settings));
    // The console is started on the registered client, so the client has to exist first; TearDown
    // goes the other way and stops the console before destroying it.
    DebugConsole::Start(*NetworkClient::Instance());
    // Both tokens start non-empty, so finding them empty later proves that the address switch
    // cleared them.
    shell.SignIn("a");
    shell.settings.insert("user-refresh-token", "r");
  }
  void TearDown() override {
    DebugConsole::Instance().Stop();
    NetworkClient::DestroyInstance();
  }
  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  // Members are built in declaration order and this one takes `clock` by reference, so `clock`
  // must stay above it.
  engine::ScopedMainClock scopedClock{clock};
  test::FakeShell shell;
};

TEST_F(DebugConsoleTest, IpShowsTheAddressAndSetIpSwitchesSignsOutAndRestarts) {
  DebugConsole& console = DebugConsole::Instance();
  EXPECT_EQ(console.Ip(), "http://127.0.0.1:5999");

  console.SetIp("not an address");
  // SetIp only hands over the text; SetIP, with a capital P, checks and applies it.
  console.SetIP();
  EXPECT_FALSE(console.Error().isEmpty());
  EXPECT_EQ(NetworkClient::Instance()->Domain(), "http://127.0.0.1:5999") << "refused, nothing changed";
  EXPECT_EQ(shell.restarts, 0);

  console.SetIp(" http://127.0.0.1:6001/ ");
  console.SetIP();
  EXPECT_TRUE(console.Error().isEmpty());
  EXPECT_EQ(NetworkClient::Instance()->Domain(), "http://127.0.0.1:6001");
  EXPECT_EQ(shell.Token(), "");
  EXPECT_EQ(shell.settings.value("user-refresh-token"), "");
  EXPECT_EQ(shell.restarts, 1) << "with fade";

  // This needs no SetIP call: it moves to developDomain at once and restarts again, taking the
  // count from 1 to 2.
  console.SwitchToDevelop();
  EXPECT_EQ(NetworkClient::Instance()->Domain(), "http://127.0.0.1:5080");
  EXPECT_EQ(shell.restarts, 2);
}

TEST(PlatformSeams, DesktopGrantsNotificationsAndHasNoPushToken) {
  test::LogLines log;
  NotificationPermission::Request();
  EXPECT_FALSE(log.Find(wire::LogLevel::Info, "notification permission granted!!").empty());
  GooglePlayServicesChecker::Start();
  EXPECT_FALSE(log.Find(wire::LogLevel::Warning, "unavailable").empty());
  EXPECT_FALSE(log.AnyContains("GET TOKEN ASYNC"));

  // IsGranted says no so that the request is really made, and `done` is called before Request
  // returns, so the log can be checked straight away.
  struct Denying : IPermissions {
    bool IsGranted(const QString&) override { return false; }
    void Request(const QString&, std::function<void(Outcome)> done) override {
      done(Outcome::DeniedAndDontAskAgain);
    }
  };
  PlatformServices::SetPermissions(std::make_unique<Denying>());
  NotificationPermission::Request();
  EXPECT_FALSE(log.Find(wire::LogLevel::Warning,
                        "android.permission.POST_NOTIFICATIONS PermissionDeniedAndDontAskAgain")
                   .empty());
  // The permissions object is shared by the whole process, so the denying one is removed before
  // other tests run.
  PlatformServices::SetPermissions(nullptr);
}

}  // namespace
}  // namespace dana::app
