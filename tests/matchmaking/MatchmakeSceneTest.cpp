// The searching screen as the player sees it (the real scene file): title and count lines,
// the start of the match, stops by the server, cancel, and the preview switch.
#include <gtest/gtest.h>

#include "MatchmakeFixture.h"
#include "Snapshot.h"
#include "app/AppQml.h"
#include "app/PlayerPrefsManager.h"
#include "engine/Strings.h"
#include "matchmaking/MatchmakeController.h"
#include "matchmaking/MatchmakeFeed.h"
#include "matchmaking/MatchmakeView.h"

namespace dana::matchmaking {
namespace {

// Expected texts come from the same string table the screen uses, so a changed wording does not
// break the tests.
QString Ui(const char* key) {
  return engine::Strings::Get("Matchmake_UI", key);
}
// The count is written out by the test in Persian digits, so the screen's own conversion from 7 to
// "۷" is checked and not merely repeated.
QString Count(const char* key, const char* persianCount) {
  return engine::Strings::Get("Matchmake_UI", key, QString::fromUtf8(persianCount));
}

// Works on the real scene and reads its view and controller from the scene's root properties. In
// these tests kind 1 is a solo search, 2 a team search and 0 means that nothing is stored.
class MatchmakeSceneTest : public test::MatchmakeFixture {
 protected:
  // Opens the real searching scene with the stored search kind.
  void OpenSearching(int kind) {
    // Stored before the scene opens, because the screen picks its count line from it as it starts.
    app::PlayerPrefsManager::Instance()->SaveMatchType(kind);
    loader()->SetSceneUrl("Matchmake", QUrl(QString(app::QmlModuleRoot()) + "MatchmakeScene.qml"));
    OpenAnew("Matchmake");
    QObject* scene = loader()->ActiveScene();
    ASSERT_TRUE(scene);
    // Read afresh at every opening, since each one makes a new scene and the pointers from the one
    // before no longer apply.
    view = scene->property("view").value<MatchmakeView*>();
    controller = scene->property("controller").value<MatchmakeController*>();
    ASSERT_TRUE(view && controller);
  }
  MatchmakeView* view = nullptr;
  MatchmakeController* controller = nullptr;
};

// The stored kind decides only the first line. After that a solo search shows a team count as soon
// as one arrives, and a player count again after that.
TEST_F(MatchmakeSceneTest, TheCountLineShowsTheStoredKindAtStartThenWhicheverCountCameLast) {
  hub.players = 7;
  hub.teams = 3;
  OpenSearching(1);
  EXPECT_EQ(view->TitleText(), Ui("SEARCHING_FOR_PLAYERS"));
  EXPECT_EQ(view->PlayersCountText(), Count("SEARCHING_PLAYER_COUNT", "۷"));
  // Looks for the digit itself, because the comparison above would also hold if both sides had the
  // same text without a number.
  EXPECT_TRUE(view->PlayersCountText().contains(QString::fromUtf8("۷")));
  hub.teamCount(12);
  EXPECT_EQ(view->PlayersCountText(), Count("SEARCHING_TEAM_COUNT", "۱۲"));
  hub.playerCount(25);
  EXPECT_EQ(view->PlayersCountText(), Count("SEARCHING_PLAYER_COUNT", "۲۵"));

  OpenSearching(0);  // nothing stored: the teams' count
  EXPECT_EQ(view->PlayersCountText(), Count("SEARCHING_TEAM_COUNT", "۳"));
}

// With nothing stored there is no search to stop, so no service is called, but the restart still
// happens.
TEST_F(MatchmakeSceneTest, CancelStopsTheStoredKindOfSearchAndRestarts) {
  const struct {
    int kind;
    std::vector<std::string> calls;
  } cases[] = {{1, {"StopSearchingSolo"}}, {2, {"StopSearchingTeamMatch"}}, {0, {}}};
  for (const auto& c : cases) {
    OpenSearching(c.kind);
    // Each pass starts with empty records; otherwise the calls and restarts of the case before
    // would be counted again.
    matchmake.calls.clear();
    shell.restarts = 0;
    view->cancel();
    EXPECT_EQ(matchmake.calls, c.calls) << c.kind;
    EXPECT_EQ(shell.restarts, 1) << c.kind;
  }
}

// Once a game has started, the screen is committed: the players are handed over through the static
// list, cancelling is blocked and the price is paid.
TEST_F(MatchmakeSceneTest, AStartedGameHandsThePlayersOverTakesThePriceOnceAndOpensTheMatch) {
  OpenSearching(1);
  const std::vector<match::PlayerModel> players = {Player(501, 1), Player(8, 2), Player(9, 3), Player(10, 4)};
  hub.gameStarted(match::GameType::Ranked, players);
  EXPECT_EQ(MatchmakeController::CURRENT_PLAYERS.size(), 4u);
  EXPECT_EQ(MatchmakeController::CURRENT_PLAYERS[1].Id, 8);
  EXPECT_FALSE(view->CancelInteractable());
  EXPECT_EQ(view->TitleText(), Ui("STARTING_THE_GAME"));
  // The wallet starts at 1000, so one payment leaves 950; the account must show the same sum.
  EXPECT_EQ(Wallet().CurrentCoins(), 950);  // the fixture's price of 50
  EXPECT_EQ(Account().Coins, 950);

  // Nothing can leave or start again before the match opens.
  hub.gameStarted(match::GameType::Ranked, players);
  // The second start, the button, the direct call and the server's stop are all tried in turn. A
  // second payment would leave 900, and an accepted cancel would show up as a service call or a
  // restart.
  view->cancel();
  controller->LeaveMatchmake();
  hub.searchStopped();
  EXPECT_EQ(Wallet().CurrentCoins(), 950);
  EXPECT_TRUE(matchmake.calls.empty());
  EXPECT_EQ(shell.restarts, 0);
  EXPECT_TRUE(Reaches("Match"));
}

// The server can seat bots and start the game while the menu is still fading out: the start
// held since the search was asked for opens the match as soon as the screen is there.
TEST_F(MatchmakeSceneTest, AGameThatStartedBeforeTheScreenOpenedIsNotLost) {
  const std::vector<match::PlayerModel> players = {Player(501, 1), Player(8, 2), Player(9, 3), Player(10, 4)};
  // Has to come before the event: no searching screen exists yet to hear it, so the start is kept
  // only because the hold is on.
  MatchmakeFeed::HoldStart();
  hub.gameStarted(match::GameType::Ranked, players);
  OpenSearching(1);
  EXPECT_EQ(MatchmakeController::CURRENT_PLAYERS.size(), 4u);
  // The held start takes the same way as a live one, including the payment: 1000 - 50.
  EXPECT_EQ(Wallet().CurrentCoins(), 950) << "the price is taken once";
  EXPECT_TRUE(Reaches("Match"));

  // A held start is used once; a released hold keeps nothing.
  EXPECT_FALSE(MatchmakeFeed::TakeHeldStart());
  // Shows that releasing ends the hold, so the start raised next is not kept for a later screen.
  MatchmakeFeed::HoldStart();
  MatchmakeFeed::ReleaseHold();
  hub.gameStarted(match::GameType::Ranked, players);
  EXPECT_FALSE(MatchmakeFeed::TakeHeldStart());
}

// A stopped solo search restarts at once. A stopped team search first shows the server's text and
// waits for the player.
TEST_F(MatchmakeSceneTest, StopsByTheServerRestartTheTeamOneAfterItsMessage) {
  OpenSearching(1);
  hub.searchStopped();
  EXPECT_EQ(shell.restarts, 1);

  OpenSearching(2);
  shell.restarts = 0;
  hub.teamSearchStopped("هم‌تیمی شما جست‌وجو را لغو کرد");
  Frame();
  ASSERT_EQ(Popups().size(), 1u);
  ui::InfoPopup* popup = Popups()[0];
  EXPECT_EQ(popup->InfoText(),
            QString::fromUtf8("هم‌تیمی شما جست‌وجو را لغو کرد"));
  // The popup cannot be closed in another way, so the restart hangs on its button; until that is
  // clicked the count stays at zero.
  EXPECT_FALSE(popup->IsClosable());
  EXPECT_EQ(shell.restarts, 0);
  ASSERT_TRUE(popup->UnderstandBtn());
  QMetaObject::invokeMethod(popup->UnderstandBtn(), "clicked");
  // The restart is looked for after half a second of running time and not straight after the
  // click.
  RunFor(0.5);
  EXPECT_EQ(shell.restarts, 1);
}

// The list of players is static and outlives a test, so it is cleared first; otherwise players
// from an earlier test could stand in it. The untouched 1000 coins show that no price was taken.
TEST_F(MatchmakeSceneTest, EventsOutsideTheSearchingScreenChangeNothing) {
  MatchmakeController::CURRENT_PLAYERS.clear();
  Open("Menu");
  hub.gameStarted(match::GameType::Ranked, {Player(1, 1)});
  hub.searchStopped();
  EXPECT_TRUE(MatchmakeController::CURRENT_PLAYERS.empty());
  EXPECT_EQ(shell.restarts, 0);
  EXPECT_EQ(Wallet().CurrentCoins(), 1000);
}

// While the controller is inactive, neither the count nor the stop gets through.
TEST_F(MatchmakeSceneTest, AnInactiveControllerFollowsNoEvents) {
  OpenSearching(1);
  controller->SetActive(false);
  hub.playerCount(99);
  hub.searchStopped();
  EXPECT_EQ(shell.restarts, 0);
  EXPECT_FALSE(view->PlayersCountText().contains(QString::fromUtf8("۹۹")));
  controller->SetActive(true);
  // The count missed before is not made up for, so the event is raised once more and must now
  // reach the line.
  hub.playerCount(99);
  EXPECT_TRUE(view->PlayersCountText().contains(QString::fromUtf8("۹۹")));
}

// Builds the view and controller directly, without a QML scene, so the test calls
// componentComplete() itself as the QML engine would. It comes last, after the view and the switch
// are set.
TEST_F(MatchmakeSceneTest, ThePreviewSwitchStartsAMatchOfEightMadeUpPlayersTwoSecondsIn) {
  app::PlayerPrefsManager::Instance()->SaveMatchType(1);
  // Declared before the controller and so destroyed after it, which keeps the controller's view
  // valid for its whole life.
  MatchmakeView previewView;
  MatchmakeController preview;
  preview.SetView(&previewView);
  preview.SetFeedFakeUsers(true);
  preview.componentComplete();
  // 1.9 seconds and then 0.2 more bracket the two-second wait: not started just before it, started
  // just after it.
  RunFor(1.9);
  EXPECT_FALSE(preview.Starting());
  RunFor(0.2);
  ASSERT_TRUE(preview.Starting());
  const auto& players = MatchmakeController::CURRENT_PLAYERS;
  ASSERT_EQ(players.size(), 8u);
  // The expected tables go by position. Avatars follow id % 6 + 1, so id 5 gives "6" and id 6
  // begins again at "1"; each team number stands for two neighbours in the list.
  const std::int64_t ids[] = {2, 3, 0, 1, 4, 5, 6, 7};
  const char* avatars[] = {"3", "4", "1", "2", "5", "6", "1", "2"};
  const std::int32_t teams[] = {1, 1, 2, 2, 0, 0, 3, 3};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(players[i].Id, ids[i]);
    EXPECT_EQ(players[i].Seat, ids[i]);
    EXPECT_EQ(players[i].Avatar, avatars[i]);
    EXPECT_EQ(players[i].TeamNumber, teams[i]);
    EXPECT_TRUE(players[i].IsConnected);
  }
  // Names count from one, so the player with id 6 is "user7".
  EXPECT_EQ(players[6].DisplayName, "user7");
  EXPECT_EQ(Wallet().CurrentCoins(), 950);
  EXPECT_TRUE(Reaches("Match"));
}

// Counts distinct colours in two areas instead of comparing with a stored picture: an area left
// blank would have a single colour and fail, while small changes in drawing pass.
TEST_F(MatchmakeSceneTest, TheSearchingScreenLooksFinishedAtPhoneSize) {
  hub.players = 37;
  app::PlayerPrefsManager::Instance()->SaveMatchType(1);
  test::Snapshot snapshot(*qml_);
  QString error;
  ASSERT_TRUE(snapshot.Show("import QtQuick\nimport Dana\nMatchmakeScene {}\n", &error))
      << error.toStdString();
  RunFor(0.1);
  const QImage image = snapshot.Grab(600);
  test::Snapshot::Keep(image, "matchmake-scene");
  ASSERT_EQ(image.size(), QSize(405, 720));
  // The band covers the full width from 60 to 160 down; the square below it runs from 70 to 335
  // across and from 230 to 495 down.
  EXPECT_GT(test::Snapshot::DistinctColours(image, QRect(0, 60, 405, 100)), 6);     // title and count
  EXPECT_GT(test::Snapshot::DistinctColours(image, QRect(70, 230, 265, 265)), 30);  // avatars
}

}  // namespace
}  // namespace dana::matchmaking
