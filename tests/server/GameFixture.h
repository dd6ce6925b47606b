#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ManualScheduler.h"
#include "Server.h"
#include "ServerContext.h"
#include "TestClient.h"
#include "auth/Tokens.h"
#include "game/GameModule.h"
#include "match/GameModel.h"
#include "match/GameResultModel.h"

namespace dana::server::testing {

// Keeps every match and search event sent, and who it was for.
class RecordingBroadcaster final : public game::MatchBroadcaster {
 public:
  struct Sent {
    game::HubChannel channel;
    std::vector<int64_t> to;
    game::HubEvent event;
  };

  void Send(game::HubChannel channel, const std::vector<int64_t>& userIds,
            const game::HubEvent& event) override;

  std::vector<Sent> All() const;
  std::size_t Count() const;
  // The events `userId` received on `channel`, optionally only those of `target`, in order.
  std::vector<game::HubEvent> For(int64_t userId, game::HubChannel channel,
                                  const std::string& target = "") const;
  // The last "GameUpdated" model `userId` received.
  std::optional<match::GameModel> LastGame(int64_t userId) const;
  std::optional<match::GameResultModel> Result(int64_t userId) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Sent> sent_;
};

// The in-process server with the match engine on a hand-moved clock: matches run in no
// time. Events go to a RecordingBroadcaster (ConfigureHubs: to the real hubs instead); the
// REST endpoints answer over loopback.
class GameTest : public ::testing::Test {
 protected:
  struct Player {
    int64_t userId = 0;
    int64_t accountId = 0;
    std::string token;
  };

  void SetUp() override;
  void TearDown() override;
  // Adjusts the settings before the server starts.
  virtual void Configure(Settings&) {}
  // True: events go out through the server's hubs (for tests with hub clients).
  virtual bool UseHubs() const { return false; }

  void StartServer();
  // Stops the engine (fees of running matches back) and the server.
  void StopServer();
  // As if the process died mid-match: the server starts again on a copy of the database
  // taken while its matches ran (the running server itself is stopped and dropped).
  void CrashServer();
  void Restart() {
    StopServer();
    StartServer();
  }

  // A guest account with `coins`, and an access token for it.
  Player NewPlayer(int32_t coins = 1000);
  Account AccountOf(const Player& p) const;
  // Runs SQL on the database with a connection of the test's own.
  void ExecSql(const std::string& sql) const;

  TestResponse Post(const std::string& path, const std::string& token, const std::string& body = "") const;
  TestResponse Get(const std::string& path, const std::string& token) const;

  // A new player who searched, was seated with three bots, and connected to the game hub.
  Player StartSoloMatch(int32_t coins = 1000);
  int32_t TeamOf(const Player& p) const;
  // The phase and team on turn of the player's match now (0 between turns).
  match::GameEventType PhaseOf(const Player& p) const;
  int32_t TeamOnTurn(const Player& p) const;
  // Moves the clock until the player's match is in `phase` with `team` on turn (any team
  // when 0); false when the match ended first.
  bool RunToPhase(const Player& p, match::GameEventType phase, int32_t team = 0);

  game::GameEngine& Engine() { return server_->Game().Engine(); }
  const game::GameEngine& Engine() const { return server_->Game().Engine(); }
  game::GameModule& Module() { return server_->Game(); }
  // Moves the clock in steps of `step` until `done` holds; false when `limit` passed first.
  bool RunUntil(const std::function<bool()>& done, double limitSeconds = 600, double step = 0.05);

  Settings settings_;
  ManualScheduler time_;
  RecordingBroadcaster events_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Server> server_;

 private:
  std::unique_ptr<TokenService> tokens_;
  int guests_ = 0;
};

}  // namespace dana::server::testing
