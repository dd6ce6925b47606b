// The return to a running match: the check, the hand-over to the match scene, entering as a
// viewer, and the element that closes the game hub outside matches.
#include <gtest/gtest.h>

#include "MatchmakeFixture.h"
#include "app/NetworkClient.h"
#include "engine/Strings.h"
#include "match/GameManager.h"
#include "matchmaking/MatchmakeController.h"
#include "matchmaking/ReturnToMatchController.h"

namespace dana::matchmaking {
namespace {

using rest::ResultCode;

// The flag, the stored game and the player list are static and outlive a test, so they are reset
// before each one; a value left by the previous test could otherwise make a check pass.
class ReturnToMatchTest : public test::MatchmakeFixture {
 protected:
  void SetUp() override {
    MatchmakeFixture::SetUp();
    match::GameManager::RETURN_TO_GAME = false;
    match::GameManager::RETURN_TO_GAME_DATA.reset();
    MatchmakeController::CURRENT_PLAYERS.clear();
  }
  static constexpr std::int64_t kMe = 501;  // the fixture account's UserId
};

// The server reports 4 viewers. A player still in the game leaves that at 4; one who has left, or
// is not in the list, enters as a viewer and is counted in, 4 + 1 = 5.
TEST_F(ReturnToMatchTest, ARunningGameIsHandedToTheMatchSceneAsPlayerOrViewer) {
  const struct {
    const char* name;
    std::vector<match::PlayerModel> players;
    int expectedViewers;
  } cases[] = {
      {"active player", {Player(9, 1), Player(kMe, 2), Player(11, 3)}, 4},
      {"left the game", {Player(9, 1), Player(kMe, 2, true), Player(11, 3)}, 5},
      {"not among the players", {Player(9, 1), Player(11, 2)}, 5},
  };
  for (const auto& c : cases) {
    OpenAnew("Menu");
    ReturnToMatchController controller;
    controller.CheckAnyGameExistance();
    // One request in total means that the menu's own controller, whose isActive is not set, did
    // not ask when the scene started.
    ASSERT_EQ(games.gameRequests, 1) << c.name;
    match::GameModel game;
    game.Id = "g-1";
    game.Players = c.players;
    game.ViewerCount = 4;
    games.AnswerGame(ResultCode::Ok, game);
    // Set back for the next case, which again expects exactly one request.
    games.gameRequests = 0;

    EXPECT_TRUE(match::GameManager::RETURN_TO_GAME) << c.name;
    ASSERT_TRUE(match::GameManager::RETURN_TO_GAME_DATA) << c.name;
    EXPECT_EQ(match::GameManager::RETURN_TO_GAME_DATA->ViewerCount, c.expectedViewers) << c.name;
    EXPECT_EQ(match::GameManager::RETURN_TO_GAME_DATA->Id, "g-1");
    EXPECT_EQ(MatchmakeController::CURRENT_PLAYERS.size(), c.players.size()) << c.name;
    EXPECT_TRUE(Reaches("Match")) << c.name;
  }
}

// Neither refusal may lead to the match scene. A missing game is passed over in silence, while the
// voice refusal also shows one popup.
TEST_F(ReturnToMatchTest, NoGameClearsTheFlagAndTheVoiceRefusalShowsItsPopupToo) {
  for (const ResultCode code : {ResultCode::NotFound, ResultCode::VoiceServerIsUnavailable}) {
    OpenAnew("Menu");
    shell.popups.clear();
    // Set to true beforehand, so the false expected later proves that the answer cleared it.
    match::GameManager::RETURN_TO_GAME = true;
    ReturnToMatchController controller;
    controller.CheckAnyGameExistance();
    games.AnswerGame(code);
    // Leaves time for a wrong change of scene to happen before the scene is checked.
    RunFor(0.6);
    EXPECT_FALSE(match::GameManager::RETURN_TO_GAME);
    EXPECT_TRUE(loader()->IsInScene("Menu"));
    const bool voice = code == ResultCode::VoiceServerIsUnavailable;
    ASSERT_EQ(shell.popups.size(), voice ? 1u : 0u);
    if (voice) EXPECT_EQ(shell.popups[0].text, engine::Strings::Get("Errors", "VOICE_SERVER_IS_FUCKED"));
  }
}

// Follows one question from the scene's start to an answer that comes too late.
TEST_F(ReturnToMatchTest, TheSceneStartChecksOnlyWhenActiveAndOneQuestionIsAskedAtATime) {
  Scene("Menu", "import QtQuick\nimport Dana\nItem { ReturnToMatchController { isActive: false } }\n");
  OpenAnew("Menu");
  EXPECT_EQ(games.gameRequests, 0);
  Scene("Menu", "import QtQuick\nimport Dana\nItem { ReturnToMatchController { isActive: true } }\n");
  OpenAnew("Menu");
  EXPECT_EQ(games.gameRequests, 1);
  // Asked again while the first question is unanswered, so the count must stay at one.
  ReturnToMatchController::InCurrentScene()->CheckAnyGameExistance();
  EXPECT_EQ(games.gameRequests, 1);
  // The answer arriving after the scene has gone is dropped.
  Scene("Menu", "import QtQuick\nItem {}\n");
  OpenAnew("Menu");
  EXPECT_EQ(ReturnToMatchController::InCurrentScene(), nullptr);
  // The service still holds the callback of a controller that went with its scene. Running it must
  // be harmless and leave the flag as it was.
  games.AnswerGame(ResultCode::Ok, match::GameModel{});
  EXPECT_FALSE(match::GameManager::RETURN_TO_GAME);
}

// Counts through a pointer to the test's own variable, so the test can read the number without
// keeping hold of the hub.
struct CountingHub : app::INetworkHub {
  int* closes;
  explicit CountingHub(int* c) : closes(c) {}
  void Close() override { ++*closes; }
};

TEST_F(ReturnToMatchTest, ScenesWithoutAMatchCloseTheGameHubAsTheyStart) {
  app::NetworkClientSettings settings;
  settings.domain = "http://127.0.0.1:9";
  app::NetworkClient::Register(new app::NetworkClient(settings));
  int closes = 0;
  app::NetworkClient::Instance()->SetGameHubSignalR(std::make_shared<CountingHub>(&closes));
  Scene("Menu", "import QtQuick\nimport Dana\nItem { GameSocketDisconnector {} }\n");
  OpenAnew("Menu");
  EXPECT_EQ(closes, 1);
  Open("Match");
  EXPECT_EQ(closes, 1);
  // Removes the shared client before the test ends, as its hub points at the local counter and
  // later tests should not find either.
  app::NetworkClient::DestroyInstance();
}

}  // namespace
}  // namespace dana::matchmaking
