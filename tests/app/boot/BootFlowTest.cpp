// The boot end to end: fresh install, guest play, a stored sign-in resumed at the next start,
// sign-out, a refused refresh, forced and optional updates and an unreachable server.

#include <QFile>
#include <QTcpServer>
#include <nlohmann/json.hpp>

#include "BootFixture.h"
#include "account/AccountActions.h"
#include "app/DataHolder.h"
#include "app/PlatformServices.h"
#include "engine/Strings.h"

namespace dana::test {
namespace {

QString StoredAccess() {
  return rest::ServiceHandler::AccessToken();
}
QString StoredRefresh() {
  return rest::ServiceHandler::RefreshToken();
}

class BootFlowTest : public BootFixture {};

TEST_F(BootFlowTest, FreshInstallGuestRestartAndSignOut) {
  StartServer();
  StartClient("guest");
  ASSERT_TRUE(WaitForScene("Login")) << Scene().toStdString();
  ASSERT_TRUE(WaitForItem("loginAsGuestButton"));
  Shot("Login-accountSelection");
  EXPECT_TRUE(StoredRefresh().isEmpty());

  Click("loginAsGuestButton");
  ASSERT_TRUE(WaitForScene("Menu"));
  EXPECT_FALSE(StoredAccess().isEmpty());
  EXPECT_FALSE(StoredRefresh().isEmpty());
  EXPECT_FALSE(rest::ServiceHandler::IsRegistered());
  ASSERT_TRUE(app::DataHolder::Instance()->HasGameData());
  EXPECT_FALSE(app::DataHolder::Instance()->DisplayName().isEmpty()) << "guests get a name from the server";
  const QString firstRefresh = StoredRefresh();

  // Closing and starting again goes straight to the menu through the stored refresh token.
  StopClient();
  StartClient();
  ASSERT_TRUE(WaitForScene("Menu")) << Scene().toStdString();
  EXPECT_NE(StoredRefresh(), firstRefresh) << "the refresh stored a new pair";

  // The preview shows the account; its sign-out clears the tokens and restarts the boot,
  // which opens the sign-in scene.
  ASSERT_TRUE(WaitForItem("displayNameText"));
  EXPECT_EQ(TextOf("displayNameText"), app::DataHolder::Instance()->DisplayName());
  EXPECT_EQ(TextOf("coinsText"), QString::fromUtf8("۱۰۰۰"));
  Click("signOutButton");
  EXPECT_TRUE(StoredAccess().isEmpty());
  ASSERT_TRUE(WaitForScene("Login"));
  EXPECT_TRUE(StoredRefresh().isEmpty());

  // The device's guest account is found again and offered.
  ASSERT_TRUE(WaitForItem("loginAsGuestButton"));
  EXPECT_EQ(TextOf("loginAsGuestButton"), engine::Strings::Get("Login_UI", "GUEST_CONTINUE"));

  // One activation per boot: sign-in path (not as an update), resumed path (as one), sign-in path.
  QFile file(clientDir_.filePath("analytics.jsonl"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  std::vector<bool> asUpdate;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    const auto json = nlohmann::json::parse(line.toStdString());
    if (json["kind"] == "activate")
      asUpdate.push_back(json["options"]["firstActivationAsUpdate"].get<bool>());
  }
  EXPECT_EQ(asUpdate, (std::vector<bool>{false, true, false}));
}

TEST_F(BootFlowTest, RefusedStoredRefreshTokenFallsBackToLoginWithBothTokensCleared) {
  StartServer();
  StartClient();
  ASSERT_TRUE(WaitForScene("Login"));
  Click("loginAsGuestButton");
  ASSERT_TRUE(WaitForScene("Menu"));

  rest::ServiceHandler::SetRefreshToken(QStringLiteral("not-a-token"));
  app::SceneLoader::Instance()->RestartGame();
  ASSERT_TRUE(WaitForScene("Login")) << Scene().toStdString();
  EXPECT_TRUE(StoredAccess().isEmpty());
  EXPECT_TRUE(StoredRefresh().isEmpty());
}

TEST_F(BootFlowTest, ForcedUpdateOffersOnlyTheStoreAndTheBootNeverGoesOn) {
  StartServer([](server::Settings& s) {
    s.versionPolicy.minVersion = "9.0";
    s.versionPolicy.targetVersion = "9.0";
    s.versionPolicy.updateLink = "https://store.invalid/dana";
  });
  std::vector<QUrl> opened;
  app::PlatformServices::SetUrlOpener([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  StartClient("update-forced");
  ASSERT_TRUE(WaitForItem("updateBtn"));
  Shot("Update-forced");
  EXPECT_EQ(Find("laterBtn"), nullptr) << "below the minimum version only the update button shows";
  Click("updateBtn");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toString(), "https://store.invalid/dana");
  EXPECT_FALSE(WaitFor([&] { return Scene() != "Loading"; }, 1500));
  EXPECT_NE(Find("updateBtn"), nullptr) << "the popup stays";
  app::PlatformServices::SetUrlOpener({});
}

TEST_F(BootFlowTest, OptionalUpdateLetsThePlayerGoOnLater) {
  StartServer([](server::Settings& s) { s.versionPolicy.targetVersion = "0.10"; });  // 0.10 > 0.1.0
  StartClient("update-optional");
  ASSERT_TRUE(WaitForItem("laterBtn"));
  EXPECT_NE(Find("updateBtn"), nullptr);
  Shot("Update-optional");
  Click("laterBtn");
  ASSERT_TRUE(WaitForScene("Login"));
}

TEST_F(BootFlowTest, UnreachableServerShowsConnectionFailedAndItsButtonProbesAgain) {
  // A port nobody listens on (taken and released).
  uint16_t port = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    port = probe.serverPort();
  }
  baseAddress_ = QStringLiteral("http://127.0.0.1:%1").arg(port);
  StartClient("unreachable");
  ASSERT_TRUE(WaitFor([&] { return !InfoPopups().empty(); }));
  QPointer<ui::InfoPopup> popup = InfoPopups().front();
  EXPECT_EQ(popup->InfoText(), engine::Strings::Get("Errors", "CONNECTION_FAILED"));
  EXPECT_FALSE(popup->IsClosable());
  Shot("ConnectionFailed");

  // The button restarts the boot without fade, which probes again: still nobody there.
  Click(popup->UnderstandBtn());
  ASSERT_TRUE(WaitFor([&] { return !popup && InfoPopups().size() == 1; }));
  EXPECT_EQ(Scene(), "Loading");

  // Now the server is up: the next press gets through to the sign-in scene.
  StartServer({}, port);
  Click(InfoPopups().front()->UnderstandBtn());
  ASSERT_TRUE(WaitForScene("Login"));
  EXPECT_TRUE(InfoPopups().empty());
}

}  // namespace
}  // namespace dana::test
