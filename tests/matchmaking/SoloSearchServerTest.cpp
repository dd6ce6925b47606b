// The start button and the return to a running match against the reference server in this
// process (fast profile, bots fill the match): a search that starts, a match the server makes
// of it, the refusal of a second search while that match runs and the return into it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <filesystem>
#include <random>

#include "MatchmakeFixture.h"
#include "Server.h"
#include "app/PlayerPrefsManager.h"
#include "auth/NewAccounts.h"
#include "auth/Tokens.h"
#include "avatars/AvatarCatalogue.h"
#include "config/Settings.h"
#include "core/Clock.h"
#include "match/GameManager.h"
#include "matchmaking/MatchmakeController.h"
#include "matchmaking/ReturnToMatchController.h"
#include "matchmaking/StartMatchmakeBtn.h"
#include "rest/ServiceHandler.h"
#include "store/Store.h"

namespace dana::matchmaking {
namespace {

class SoloSearchServerTest : public test::MatchmakeFixture {
 protected:
  void SetUp() override {
    MatchmakeFixture::SetUp();
    if (HasFatalFailure()) return;
    dataDir_ =
        std::filesystem::temp_directory_path() /
        ("dana-solo-" + std::to_string(std::random_device{}()) + std::to_string(std::random_device{}()));
    server::ServerOptions options;
    options.port = 0;
    options.dataDir = dataDir_.string();
    options.settings = server::ProfileSettings("fast");
    server_ = std::make_unique<server::Server>(std::move(options));
    const std::uint16_t port = server_->Start();

    server::Store& store = server_->GetStore();
    bool created = false;
    account_ = store.FindOrCreateGuestAccount(
        "solo-device",
        server::NewGuestAccount(server_->GetSettings().newAccount,
                                server::ToUnixSeconds(server::SystemClock()())),
        created);
    server::TokenService tokens(store, server_->GetSettings().auth, server::SystemClock());
    shell.SignIn(QString::fromStdString(tokens.Issue(account_.id, "solo-device").accessToken));

    handler_ = rest::ServiceHandler::Create(QStringLiteral("http://127.0.0.1:%1").arg(port), {},
                                            app::Platform::NoPlatform, requests_);
    Overrides().matchmakeService = &handler_->MatchmakeService();
    Overrides().gameService = &handler_->GameService();
    SetAccount(account_.coins, account_.gems, server_->GetSettings().prices.rankedGameCoins, account_.userId);
    Wallet().LoadFromAccountDetails();
    Scene("Matchmake", "import QtQuick\nItem {}\n");
    match::GameManager::RETURN_TO_GAME = false;
  }
  void TearDown() override {
    requests_.CancelAll();
    Overrides() = {};
    handler_.reset();
    if (server_) server_->Stop();
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    MatchmakeFixture::TearDown();
  }

  server::Account account_;
  std::unique_ptr<server::Server> server_;
  std::shared_ptr<rest::ServiceHandler> handler_;
  engine::Lifetime requests_;
  std::filesystem::path dataDir_;
};

TEST_F(SoloSearchServerTest, ASearchBecomesAMatchAndASecondSearchTakesThePlayerBackIntoIt) {
  OpenAnew("Menu");
  StartMatchmakeBtn button;
  button.SetMatchmakeTypeValue(1);
  button.Start();
  button.Matchmake();
  ASSERT_TRUE(Reaches("Matchmake")) << "the search did not start";
  EXPECT_EQ(app::PlayerPrefsManager::Instance()->GetMatchType(), 1);
  EXPECT_EQ(Wallet().CurrentCoins(), account_.coins);  // the price is taken when the game starts

  // Bots fill the match within the fast profile's second; then the server has a game for us.
  std::optional<match::GameModel> running;
  for (int attempt = 0; attempt < 40 && !running; ++attempt) {
    bool answered = false;
    handler_->GameService().GetGame([&](const rest::RequestResult<match::GameModel>& r) {
      answered = true;
      if (r.Success()) running = r.Data;
    });
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    if (running) break;
    QElapsedTimer wait;  // the server's bot fill runs in real time
    wait.start();
    RunUntil([&] { return wait.elapsed() > 250; });
  }
  ASSERT_TRUE(running) << "no match was made of the search";

  // A second search is refused because of that game, and the menu's controller takes us back.
  OpenAnew("Menu");
  StartMatchmakeBtn again;
  again.SetMatchmakeTypeValue(1);
  again.Start();
  again.Matchmake();
  ASSERT_TRUE(Reaches("Match"));
  EXPECT_TRUE(match::GameManager::RETURN_TO_GAME);
  ASSERT_TRUE(match::GameManager::RETURN_TO_GAME_DATA);
  EXPECT_EQ(match::GameManager::RETURN_TO_GAME_DATA->Id, running->Id);
  EXPECT_EQ(match::GameManager::RETURN_TO_GAME_DATA->ViewerCount, running->ViewerCount);  // a player
  const auto& players = MatchmakeController::CURRENT_PLAYERS;
  EXPECT_TRUE(std::any_of(players.begin(), players.end(),
                          [&](const match::PlayerModel& p) { return p.Id == account_.userId; }));
  for (const match::PlayerModel& p : players)
    EXPECT_TRUE(avatars::AvatarCatalogue::Shared().Has(p.Avatar)) << p.Avatar;
}

}  // namespace
}  // namespace dana::matchmaking
