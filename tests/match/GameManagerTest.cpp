// The match controller against a scripted game hub: the phase table, the turn check,
// re-entry, leaving and removal, the powerups and the marks.

#include <gtest/gtest.h>

#include "MatchTestSupport.h"
#include "engine/Strings.h"
#include "match/ReportQuestionController.h"

namespace dana::match::test {
namespace {

// Plays a scripted game hub against the match controller and checks what reaches the board, the
// sounds, the notices and the hub. Tests set the starting facts (players, me, matchKind or the
// stored re-entry state) before Start(), then feed phases through Update() or single hub
// callbacks, and move time with RunFor(). Two parameterised suites cover the phases and the answer
// reveal. The other tests each follow one story in order, so later expectations build on earlier
// steps. Outgoing calls collect in hub.calls, while the server's echo is played by hand, which
// keeps "sent" and "shown" apart.
class GameManagerTest : public MatchFixture {};

// One row of the phase table: the event to play and the facts expected after it. The name becomes
// the suffix of the test's name, so it must be unique and hold just letters, digits and
// underscores. An empty sound means that neither the turn sound nor the thinking sound may play.
struct PhaseCase {
  const char* name;
  EventModel event;
  bool myTurn;
  int team;
  bool categoriesShown;
  bool questionShown;
  std::optional<MatchSound> sound;
};

class PhaseTableTest : public MatchFixture, public ::testing::WithParamInterface<PhaseCase> {};

// The local player (20) plays for team 2.
TEST_P(PhaseTableTest, EachPhaseSetsTheTurnFactsAndTheBoard) {
  const PhaseCase& c = GetParam();
  Start();
  // Side 3 is what the turn_direction row still expects afterwards: a direction event for side 2
  // must leave the current side alone, while the other rows replace it.
  Update(TurnStart(3));  // a known side before the phase
  // Drops what Start() and the first turn played, so a count of one below belongs to the event
  // under test.
  sounds.clear();
  Update(c.event);
  EXPECT_EQ(manager->MyTurn(), c.myTurn);
  EXPECT_EQ(manager->CurrentTeam(), c.team);
  EXPECT_EQ(Board().Categories()->Shown(), c.categoriesShown);
  EXPECT_EQ(Board().QuestionBox()->Shown(), c.questionShown);
  if (c.sound) {
    EXPECT_EQ(Count(*c.sound), 1u);
  } else {
    // Rules out just these two sounds; a row without a sound says nothing about others.
    EXPECT_EQ(Count(MatchSound::StartMyTurn) + Count(MatchSound::Thinking), 0u);
  }
}

// The first argument of each event is its side, so with the local player in team 2, TurnStart(2)
// gives a turn and TurnStart(4) does not. The thinking sound belongs to the question whoever is on
// turn, but the turn sound is heard for the own side alone. A selected category keeps the
// categories up, and an answer result keeps the question box up.
INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseTableTest,
    ::testing::Values(
        PhaseCase{"turn_direction", TurnDirection(2, Direction::Clockwise), false, 3, false, false,
                  std::nullopt},
        PhaseCase{"turn_start_mine", TurnStart(2), true, 2, false, false, MatchSound::StartMyTurn},
        PhaseCase{"turn_start_theirs", TurnStart(4), false, 4, false, false, std::nullopt},
        PhaseCase{"categories_mine", Categories(2), true, 2, true, false, std::nullopt},
        PhaseCase{"categories_theirs", Categories(1), false, 1, true, false, std::nullopt},
        PhaseCase{"selected_mine", SelectedCategory(2, 3), true, 2, true, false, std::nullopt},
        PhaseCase{"question_mine", AskQuestion(2), true, 2, false, true, MatchSound::Thinking},
        PhaseCase{"question_theirs", AskQuestion(4), false, 4, false, true, MatchSound::Thinking},
        PhaseCase{"answer_result_mine", AnswerResult(2, 1, 1), true, 2, false, true,
                  MatchSound::CorrectAnswer}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, TappingOffTurnNotifiesAndSendsNothingOnTurnSendsAndMarksOnlyOnTheEcho) {
  Start();
  Update(AskQuestion(3));
  manager->SelectChoiceA();
  manager->SelectCategory(2);
  // Both taps are refused before the hub is reached, and each leaves its own notice and sound,
  // hence the two counts of 2 below.
  EXPECT_TRUE(hub.calls.empty());
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0], engine::Strings::Get("Errors", "NOT_UR_TURN"));
  EXPECT_EQ(Count(MatchSound::NotMyTurn), 2u);

  Update(AskQuestion(2));
  Board().QuestionBox()->Choice(2)->click();  // what a tap on C does
  EXPECT_EQ(hub.calls, (std::vector<std::string>{"MarkAsAnswer(2)"}));
  // The tap has been sent but no name is drawn yet. The mark appears when the hub reports it back,
  // so the board shows what the server accepted.
  EXPECT_TRUE(Board().QuestionBox()->Choice(2)->MarkedUsers().empty());
  hub.OnChoiceMarkedAsAnswer(20, 2);
  EXPECT_EQ(Board().QuestionBox()->Choice(2)->PlayerOneText(), "علی");
  // Re-marking moves the name.
  hub.OnChoiceMarkedAsAnswer(20, 0);
  EXPECT_EQ(Board().QuestionBox()->Choice(2)->PlayerOneText(), "");
  EXPECT_EQ(Board().QuestionBox()->Choice(0)->PlayerOneText(), "علی");
}

TEST_F(GameManagerTest, CategoryMarksShowNamesAndTheSettledChoice) {
  // Replaces the default players before Start(), because the marks below are checked by these
  // names. Two players on side 2 are needed to fill both name slots of one button.
  players = {Player(20, 2, "علی"), Player(21, 2, "نگار"), Player(30, 3, "مریم")};
  Start();
  Update(TurnStart(2));
  // Category 3 is left out of the open ones, so its button is still built (six in all) but looks
  // used and cannot be tapped. The last list pairs a user with a category: 21 has already marked
  // 4.
  Update(Categories(2, {1, 2, 4, 5, 6}, {{21, 4}}));
  CategoryPanel& panel = *Board().Categories();
  ASSERT_EQ(panel.Instances().size(), 6u);
  EXPECT_EQ(panel.ButtonOf(3)->CurrentLook(), CategoryButton::Look::SelectedBefore);
  EXPECT_FALSE(panel.ButtonOf(3)->Interactable());
  EXPECT_EQ(panel.ButtonOf(1)->CurrentLook(), CategoryButton::Look::Normal);
  EXPECT_EQ(panel.ButtonOf(4)->PlayerOneName(), "نگار");

  hub.OnCategoryMarked(20, 4);
  // Names fill the slots in order of arrival: 21 marked first and keeps the first slot, 20 takes
  // the second.
  EXPECT_EQ(panel.ButtonOf(4)->PlayerOneName(), "نگار");
  EXPECT_EQ(panel.ButtonOf(4)->PlayerTwoName(), "علی");
  // Moving 21 from 4 to 5 empties the first slot of 4, and the name of 20 moves up into it.
  hub.OnCategoryMarked(21, 5);  // at most one mark per player
  EXPECT_EQ(panel.ButtonOf(4)->PlayerOneName(), "علی");
  EXPECT_EQ(panel.ButtonOf(5)->PlayerOneName(), "نگار");
  hub.OnCategoryMarked(999, 6);  // not a player: an empty name
  // The mark of an unknown user is still counted; its name alone is blank.
  EXPECT_EQ(panel.ButtonOf(6)->MarkedUsers().size(), 1u);
  EXPECT_EQ(panel.ButtonOf(6)->PlayerOneName(), "");

  // A repeated categories update neither rebuilds the panel nor restarts its timer.
  RunFor(2);
  // Taken after two seconds, so a restarted timer would show a larger value than this. No time
  // passes between here and the second reading, which is why the two may be compared exactly.
  const double left = panel.Timer()->Remaining();
  // The address identifies the button: a rebuilt panel would be expected to hold other objects.
  const auto* first = panel.Instances()[0];
  Update(Categories(2, {1, 2, 4, 5, 6}));
  EXPECT_EQ(panel.Instances()[0], first);
  EXPECT_DOUBLE_EQ(panel.Timer()->Remaining(), left);

  // Settling on 5 ends the choosing: the other buttons are locked, the panel no longer counts as
  // set up, and its timer stands at zero.
  Update(SelectedCategory(2, 5));
  EXPECT_EQ(panel.ButtonOf(5)->CurrentLook(), CategoryButton::Look::SelectedAsTurn);
  EXPECT_FALSE(panel.ButtonOf(1)->Interactable());
  EXPECT_FALSE(panel.IsCategorySetupped());
  EXPECT_DOUBLE_EQ(panel.Timer()->Remaining(), 0.0);
}

// The title is made from the side held before the update, and the new side is stored for the next
// one. The first update therefore leaves the title empty although CurrentTeam() is already 2, and
// the second names side 2. It also shows that a repeated categories update still refreshes the
// title.
TEST_F(GameManagerTest, CategoryPanelTitleNamesTheSideKnownBeforeTheUpdate) {
  matchKind = 1;
  Start();
  Update(Categories(2));  // first update (as after re-entry): the side is not known yet
  EXPECT_TRUE(Board().Categories()->Title().isEmpty());
  EXPECT_EQ(manager->CurrentTeam(), 2);
  Update(Categories(2));
  EXPECT_TRUE(Board().Categories()->Title().contains(engine::Strings::Get("Solo_Game_Ui", "TEAM_BLUE")));
  EXPECT_TRUE(Board().Categories()->Title().contains("<color=#"));
}

TEST_F(GameManagerTest, AQuestionStrikesOutRemovedChoicesAndAppliesMarksAtOnce) {
  Start();
  // The arguments are the side, the seconds, the removed choices and the marks as user and choice.
  // Choices 1 and 3 are struck out, and user 20 has marked choice 0, all from one update without
  // any separate hub callback.
  Update(AskQuestion(2, 20, {1, 3}, {{20, 0}}));
  QuestionBoxView& box = *Board().QuestionBox();
  EXPECT_EQ(box.Choice(1)->CurrentLook(), AnswerButton::Look::Wrong);
  EXPECT_EQ(box.Choice(3)->CurrentLook(), AnswerButton::Look::Wrong);
  EXPECT_FALSE(box.Choice(3)->Interactable());
  EXPECT_EQ(box.Choice(0)->CurrentLook(), AnswerButton::Look::Normal);
  EXPECT_EQ(box.Choice(0)->PlayerOneText(), "علی");
}

// One reveal: no selected value means that nobody answered in time, and looks holds the expected
// look of choices 0 to 3 in that order.
struct RevealCase {
  const char* name;
  std::optional<int> selected;
  int correct;
  std::vector<AnswerButton::Look> looks;
  MatchSound sound;
};
class RevealTest : public MatchFixture, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealTest, TheRevealShowsRightAndWrongWithItsSound) {
  const RevealCase& c = GetParam();
  Start();
  Update(AskQuestion(2));
  // The question comes first, so the reveal has to change a box that is already up and open to
  // taps.
  Update(AnswerResult(2, c.selected, c.correct));
  std::vector<AnswerButton::Look> looks;
  for (int i = 0; i < 4; ++i) {
    looks.push_back(Board().QuestionBox()->Choice(i)->CurrentLook());
    // Every choice is locked, the right one included, so no answer can follow the reveal.
    EXPECT_FALSE(Board().QuestionBox()->Choice(i)->Interactable());
  }
  EXPECT_EQ(looks, c.looks);
  EXPECT_EQ(Count(c.sound), 1u);
  // The own side is still on turn here, so it is the reveal itself that takes the extra time away.
  EXPECT_FALSE(Board().ExtraTimeButton()->Interactable());
}

using L = AnswerButton::Look;
// In the "wrong" row, choice 2 was picked and 0 is right, so 0 turns Correct, 2 turns Wrong and
// the rest stay Normal. "right" and "time_out" end with the same looks; their sound is what tells
// them apart.
INSTANTIATE_TEST_SUITE_P(
    Reveal, RevealTest,
    ::testing::Values(
        RevealCase{"wrong", 2, 0, {L::Correct, L::Normal, L::Wrong, L::Normal}, MatchSound::IncorrectAnswer},
        RevealCase{"right", 0, 0, {L::Correct, L::Normal, L::Normal, L::Normal}, MatchSound::CorrectAnswer},
        RevealCase{
            "time_out", std::nullopt, 0, {L::Correct, L::Normal, L::Normal, L::Normal}, MatchSound::TimeOut}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, AViewerSeesTheRevealWithTheOffTurnLook) {
  // Must be set before Start(). With 99 the signed-in user is not one of the players, so no side
  // on turn is the own one.
  me = 99;
  Start();
  Update(AnswerResult(2, 1, 1));
  // Choice 0 is neither picked nor right, so it carries the neutral look, which for a viewer is
  // the off-turn one.
  EXPECT_EQ(Board().QuestionBox()->Choice(0)->CurrentLook(), AnswerButton::Look::NormalNotTurn);
  EXPECT_FALSE(manager->MyTurn());
}

TEST_F(GameManagerTest, NormalStartHidesTheInfoUntilTheOpeningRevealsItAndReportsTheStartOnce) {
  Start();
  EXPECT_EQ(manager->State(), GameManager::SceneState::Opening);
  ASSERT_EQ(Board().PlayerItems().size(), 4u);
  EXPECT_EQ(Board().PlayerItems()[0]->UserId(), 20);  // the local player on seat 0
  EXPECT_FALSE(Board().PlayerItems()[0]->InfoShown());
  EXPECT_TRUE(Board().TeamScoreViews().empty());
  // The small extra carries the clock past the opening's step, so that the frame which reveals the
  // players has run.
  RunFor(GameManager::kOpeningPlayersAt + 0.05);
  EXPECT_TRUE(Board().PlayerItems()[0]->InfoShown());
  // Stops the test here if the views are absent, since the next lines index into them.
  ASSERT_EQ(Board().TeamScoreViews().size(), 4u);
  EXPECT_EQ(Board().TeamScoreViews()[0]->TeamNumber(), 1);
  EXPECT_TRUE(manager->FooterShown());

  Update(TurnStart(2));
  Update(Categories(2));
  // Two updates have arrived, yet the start is reported a single time.
  EXPECT_EQ(designEvents, (std::vector<std::string>{"Match:Match-Started"}));
  EXPECT_EQ(manager->State(), GameManager::SceneState::Playing);
  // Index 1 is team 2, as the views run in team order from 1. The score is written in Persian
  // digits, here 20.
  EXPECT_EQ(Board().TeamScoreViews()[1]->ScoreText(), "۲۰");
  EXPECT_TRUE(Board().TeamScoreViews()[1]->IsTurn());
}

TEST_F(GameManagerTest, ReEntryRestoresAfterOneSecondWithTheTimerOneSecondShorter) {
  GameModel stored = State(players, AskQuestion(2, 10));
  stored.ChatMessages.emplace();
  // The flag and the data are static and outlive a controller, so they are set before Start(),
  // which takes them up and clears the flag. A flag left standing would make the next match start
  // as a re-entry.
  GameManager::RETURN_TO_GAME = true;
  GameManager::RETURN_TO_GAME_DATA = stored;
  Start();
  EXPECT_FALSE(GameManager::RETURN_TO_GAME);
  EXPECT_EQ(manager->State(), GameManager::SceneState::Restoring);
  EXPECT_TRUE(Board().PlayerItems()[0]->InfoShown());
  EXPECT_EQ(Board().TeamScoreViews().size(), 4u);
  RunFor(0.9);
  EXPECT_FALSE(Board().QuestionBox()->Shown());
  // Completes the one second begun by the 0.9 above. The tiny surplus covers rounding, as the sum
  // of the frames could otherwise stop just short of 1.0.
  RunFor(0.1 + 1e-6);
  ASSERT_TRUE(Board().QuestionBox()->Shown());
  // The stored question had 10 seconds, and the one-second wait comes off: 10 - 1 = 9.
  EXPECT_NEAR(Board().QuestionBox()->Timer()->Remaining(), 9.0, 0.02);
  EXPECT_TRUE(manager->MyTurn());
  EXPECT_TRUE(designEvents.empty());  // a re-entered match reports no new start
}

// The state was fetched before the scene loaded: its timers lose that time too.
TEST_F(GameManagerTest, ReEntryAlsoTakesTheSceneLoadOffTheTimer) {
  GameManager::RETURN_TO_GAME = true;
  GameManager::RETURN_TO_GAME_DATA = State(players, AskQuestion(2, 10));
  GameManager::RETURN_TO_GAME_RECEIVED_AT =
      std::chrono::steady_clock::now() - std::chrono::milliseconds(2500);
  Start();
  RunFor(1.0 + 1e-6);
  ASSERT_TRUE(Board().QuestionBox()->Shown());
  // The stored 10 seconds lose the 2.5 since the state was received, which leaves 7.5; the
  // simulated second of the wait is not taken off on top. The tolerance is wider than in the test
  // before because real time passes while this one runs.
  EXPECT_NEAR(Board().QuestionBox()->Timer()->Remaining(), 7.5, 0.2);
}

// The server sends the state as the game hub connects, usually within the restore's wait.
TEST_F(GameManagerTest, ALiveUpdateDuringTheRestoreWaitIsNotUndoneByTheOlderStoredState) {
  GameManager::RETURN_TO_GAME = true;
  GameManager::RETURN_TO_GAME_DATA = State(players, AskQuestion(2, 10));
  Start();
  // Still inside the one-second wait, so the stored state has not been applied yet.
  RunFor(0.3);
  Update(AnswerResult(2, 1, 1));  // the question was settled meanwhile
  // The live update ends the restore by itself, without waiting for the second to pass.
  EXPECT_EQ(manager->State(), GameManager::SceneState::Playing);
  // Runs well beyond the moment at which the stored question would have been put back (0.3 + 1.0
  // is more than 1).
  RunFor(1.0);
  EXPECT_EQ(manager->Phase(), GameEventType::ShowingAnswerResult) << "the board went back to the question";
  EXPECT_EQ(Board().QuestionBox()->CorrectAnswerIndex, 1);
}

// Having left is read from the stored state, and it turns a listed player into a viewer: no
// footer, no gifts, no powerups. Even when the old side 2 is on turn, MyTurn() stays false and a
// choice sends nothing.
TEST_F(GameManagerTest, APlayerWhoHasLeftComesBackAsAViewer) {
  players[1].HasLeftTheGame = true;  // 20, the signed-in user
  GameManager::RETURN_TO_GAME = true;
  GameManager::RETURN_TO_GAME_DATA = State(players, TurnStart(2));
  Start();
  EXPECT_TRUE(manager->IsViewer());
  EXPECT_FALSE(manager->FooterShown());
  for (PlayerItem* p : Board().PlayerItems()) EXPECT_FALSE(p->GiftShown());
  // Gets past the restore's second, so the question arrives on a restored board.
  RunFor(1.1);
  Update(AskQuestion(2));
  EXPECT_FALSE(manager->MyTurn());
  EXPECT_FALSE(Board().ExtraTimeButton()->Interactable());
  manager->SelectChoiceB();
  EXPECT_TRUE(hub.calls.empty());
}

TEST_F(GameManagerTest, BackTwiceOpensOneExitPopupCancelForgetsItConfirmingTwiceLeavesOnce) {
  Start();
  manager->OpenExitPopup();
  manager->OpenExitPopup();
  EXPECT_EQ(exitPopups, 1);
  EXPECT_EQ(exitText, engine::Strings::Get("SharedGame_UI", "EXIT_MATCH_TITLE"));
  // Cancelling has to clear the controller's record of an open popup, or the next back press would
  // open nothing.
  exitCancel();
  manager->OpenExitPopup();
  EXPECT_EQ(exitPopups, 2);
  // A popup closed any other way is forgotten too.
  popups.back().reset();
  manager->OpenExitPopup();
  EXPECT_EQ(exitPopups, 3);

  exitConfirm();
  // The second confirm finds the controller already leaving and must not send another leave.
  exitConfirm();
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(manager->State(), GameManager::SceneState::Leaving);
  // The restart waits for the leave call to finish, so confirming alone does not cause it.
  EXPECT_EQ(restarts, 0);
  leaveDone();  // any outcome of the leave call
  EXPECT_EQ(restarts, 1);
}

TEST_F(GameManagerTest, RemovalShowsTheReasonAndItsButtonRestarts) {
  Start();
  hub.OnGameRemoved("بازی لغو شد");
  // Removal only changes the state and shows the server's text; the restart waits for the button.
  EXPECT_EQ(manager->State(), GameManager::SceneState::Removed);
  EXPECT_EQ(removedText, "بازی لغو شد");
  removedClick();
  EXPECT_EQ(restarts, 1);
}

TEST_F(GameManagerTest, SeatMarksFollowConnectionLeavingLikesAndViewers) {
  Start();
  PlayerItem* maryam = Board().FindPlayer(30);
  hub.OnDisconnected(30);
  EXPECT_TRUE(maryam->NoConnection());
  hub.OnConnected(30);
  EXPECT_FALSE(maryam->NoConnection());
  // The change reaches the board with the next update, which carries the player list along with
  // the phase.
  players[2].HasLeftTheGame = true;
  Update(TurnStart(1));
  EXPECT_TRUE(maryam->LeftGame());
  hub.OnDisconnected(30);  // a player who has left keeps the connection mark as it was
  EXPECT_FALSE(maryam->NoConnection());

  hub.OnLiked(10);
  EXPECT_TRUE(Board().FindPlayer(10)->LikeShown());
  hub.OnDisliked(10);
  EXPECT_FALSE(Board().FindPlayer(10)->LikeShown());
  // A dislike takes the place of the like, so the two are not shown together.
  EXPECT_TRUE(Board().FindPlayer(10)->DislikeShown());

  hub.OnViewerCountChanged(12);
  EXPECT_EQ(Board().SpectatorsCount(), "12");
  EXPECT_TRUE(Board().SpectatorsShown());
  // Zero hides the counter instead of showing "0".
  hub.OnViewerCountChanged(0);
  EXPECT_FALSE(Board().SpectatorsShown());
}

TEST_F(GameManagerTest, TheSweepLightsEachTeamInTurnOrderThenClears) {
  Start();
  Update(TurnDirection(1, Direction::CounterClockwise));
  // The sweep begins at the given side and runs against the clock: 1, then 4, 3, 2. Clockwise from
  // 1 would go up instead.
  EXPECT_EQ(Board().LastSweep(), (std::vector<int>{1, 4, 3, 2}));
  std::vector<int> lit;
  // Looks first and then lets one step pass, because the first team is lit as soon as the update
  // arrives. With one player for each team, every step adds one number.
  for (int step = 0; step < 4; ++step) {
    for (PlayerItem* p : Board().PlayerItems()) {
      if (p->Lit()) lit.push_back(p->TeamNumber());
    }
    RunFor(GameView::kSweepStepSeconds);
  }
  EXPECT_EQ(lit, (std::vector<int>{1, 4, 3, 2}));
  RunFor(0.05);
  for (PlayerItem* p : Board().PlayerItems()) EXPECT_FALSE(p->Lit());
  EXPECT_FALSE(manager->MyTurn());
}

TEST_F(GameManagerTest, TheSideOnTurnIsHighlightedWithItsScore) {
  Start();
  // Lets the opening pass, since the score views indexed below are not there until it has revealed
  // them.
  RunFor(1);
  Update(TurnStart(3, true));
  PlayerItem* maryam = Board().FindPlayer(30);
  EXPECT_TRUE(maryam->Glow());
  EXPECT_DOUBLE_EQ(maryam->TargetScale(), PlayerItem::kHighlightSizeMultiplier);
  EXPECT_FALSE(Board().FindPlayer(20)->Lit());
  EXPECT_TRUE(Board().TeamScoreViews()[2]->IsTurn());
  EXPECT_FALSE(Board().TeamScoreViews()[1]->IsTurn());
}

TEST_F(GameManagerTest, PowerupsNeedTheLocalQuestionAndACountAboveZero) {
  // Entry 1 is the local player, user 20, whose own count decides about the powerups.
  players[1].RemainingHintCount = 0;
  Start();
  Update(AskQuestion(2));
  EXPECT_EQ(manager->PowerupsLeft(), 0);
  EXPECT_FALSE(Board().ExtraTimeButton()->Interactable());
  // Takes effect with the next question update, which brings the new count. One above zero turns
  // the buttons on, and the opponents' question below turns them off again with the count
  // unchanged.
  players[1].RemainingHintCount = 2;
  Update(AskQuestion(2));
  EXPECT_TRUE(Board().ExtraTimeButton()->Interactable());
  EXPECT_TRUE(Board().Remove2Button()->Interactable());
  Update(AskQuestion(3));
  EXPECT_FALSE(Board().ExtraTimeButton()->Interactable());
}

TEST_F(GameManagerTest, ExtraTimeChargesAtOnceAndTheEchoDisablesRestartsAndCounts) {
  Start();
  Update(TurnStart(2));
  Update(AskQuestion(2));
  // Lets the timer run down, so that the jump to 30 after the echo shows a restart.
  RunFor(5);
  Board().ExtraTimeButton()->click();
  // The coins go at the tap: 100 - 40 = 60. The button and the powerup count wait for the echo.
  EXPECT_EQ(coins, 60);
  EXPECT_EQ(hub.calls, (std::vector<std::string>{"AddExtraTime()"}));
  EXPECT_TRUE(Board().ExtraTimeButton()->Interactable());  // until the server's echo
  sounds.clear();
  hub.OnExtraTimeAdded(30);
  EXPECT_FALSE(Board().ExtraTimeButton()->Interactable());
  EXPECT_DOUBLE_EQ(Board().QuestionBox()->Timer()->Remaining(), 30.0);
  EXPECT_DOUBLE_EQ(Board().QuestionBox()->Timer()->Maximum(), 30.0);
  EXPECT_EQ(Count(MatchSound::Thinking), 1u);
  // The count falls from 3 to 2 with the echo, in the controller and on the board alike.
  EXPECT_EQ(manager->PowerupsLeft(), 2);
  EXPECT_EQ(Board().PowerupsLeft(), 2);

  Board().Remove2Button()->click();
  // Removing two choices costs 30, so 60 becomes 30.
  EXPECT_EQ(coins, 30);
  hub.OnTwoChoicesRemoved({1, 2});
  EXPECT_EQ(Board().QuestionBox()->Choice(1)->CurrentLook(), AnswerButton::Look::Wrong);
  EXPECT_FALSE(Board().Remove2Button()->Interactable());
  // The viewers' choice goes with it: once two choices are removed, neither of the two can be used
  // on this question.
  EXPECT_FALSE(Board().ViewersChoiceButton()->Interactable());
  EXPECT_EQ(manager->PowerupsLeft(), 1);

  // Too few coins: nothing is taken and nothing is sent.
  hub.calls.clear();
  Update(AskQuestion(2));
  // Extra time cost 40 above, which is more than the 30 coins left.
  manager->UseExtraTime();
  EXPECT_EQ(coins, 30);
  EXPECT_TRUE(hub.calls.empty());
}

// The server sends the whole question again after each powerup: what was used stays off for
// that question (in either order), and the next question offers all of them again.
TEST_F(GameManagerTest, APowerupUsedOnAQuestionStaysOffThroughTheUpdatesThatFollow) {
  Start();
  Update(AskQuestion(2));
  Board().ExtraTimeButton()->click();
  hub.OnExtraTimeAdded(30);
  EventModel again = AskQuestion(2, 30);
  // The resent question names the local player as the one who asked for extra time, with the same
  // question id as before.
  again.ShowingQuestionEvent->ExtraTimeRequsterId = me;
  Update(again);
  EXPECT_FALSE(Board().ExtraTimeButton()->Interactable());
  EXPECT_TRUE(Board().Remove2Button()->Interactable()) << "extra time first must not block remove two";

  Board().Remove2Button()->click();
  hub.OnTwoChoicesRemoved({1, 2});
  // This resend does not name who asked for extra time, and the button must stay off all the same.
  // What was used is therefore remembered for the question and not read anew from each update.
  Update(AskQuestion(2, 28, {1, 2}));
  EXPECT_FALSE(Board().ExtraTimeButton()->Interactable());
  EXPECT_FALSE(Board().Remove2Button()->Interactable());
  EXPECT_FALSE(Board().ViewersChoiceButton()->Interactable());

  // Coming back into a question whose choices were removed already.
  Update(AnswerResult(2, 0, 0));
  EventModel next = AskQuestion(2, 20, {0, 3});
  // Another id makes it a new question, so extra time is offered again. Its choices 0 and 3 come
  // already removed, which is enough to keep remove two off.
  next.ShowingQuestionEvent->GameQuestion.Id += 1;
  Update(next);
  EXPECT_TRUE(Board().ExtraTimeButton()->Interactable());
  EXPECT_FALSE(Board().Remove2Button()->Interactable());

  EventModel fresh = AskQuestion(2);
  // Differs from both earlier ids, so nothing is carried over.
  fresh.ShowingQuestionEvent->GameQuestion.Id += 2;
  Update(fresh);
  EXPECT_TRUE(Board().ExtraTimeButton()->Interactable());
  EXPECT_TRUE(Board().Remove2Button()->Interactable());
}

TEST_F(GameManagerTest, PowerupsOffTurnOrOutsideTheQuestionChargeNothing) {
  Start();
  Update(AskQuestion(3));
  manager->UseExtraTime();
  manager->UseRemoveTwo();
  EXPECT_EQ(coins, 100);
  // One notice for each refused powerup.
  EXPECT_EQ(notices.size(), 2u);
  Update(Categories(2));
  manager->UseExtraTime();  // on turn, but no question yet
  EXPECT_EQ(coins, 100);
  EXPECT_TRUE(hub.calls.empty());
}

TEST_F(GameManagerTest, AViewerGetsTheExtraTimeButNoCountChange) {
  me = 99;
  Start();
  Update(AskQuestion(2));
  // Compared with itself and not with a fixed number: the new time is for everybody watching, but
  // the count belongs to the player who paid.
  const int before = manager->PowerupsLeft();
  hub.OnExtraTimeAdded(25);
  EXPECT_DOUBLE_EQ(Board().QuestionBox()->Timer()->Remaining(), 25.0);
  EXPECT_EQ(manager->PowerupsLeft(), before);
}

TEST_F(GameManagerTest, ViewersChoiceUsesOnePowerupLocallyAndSendsNothing) {
  Start();
  Update(AskQuestion(2));
  Board().ViewersChoiceButton()->click();
  EXPECT_EQ(manager->PowerupsLeft(), 2);
  EXPECT_FALSE(Board().ViewersChoiceButton()->Interactable());
  // The block works in both directions: remove two turns off the viewers' choice, and the viewers'
  // choice turns off remove two.
  EXPECT_FALSE(Board().Remove2Button()->Interactable());
  EXPECT_TRUE(hub.calls.empty());
  EXPECT_EQ(coins, 100);
  Update(AskQuestion(2));  // the server's count again
  // The server was never told, so its next update still says 3 and overwrites the local 2.
  EXPECT_EQ(manager->PowerupsLeft(), 3);
}

TEST_F(GameManagerTest, TheReportButtonReportsTheQuestionOnShow) {
  Start();
  Board().QuestionBox()->ReportQuestion();
  // Without a question on show there is no id to report, so the button does nothing.
  EXPECT_TRUE(reported.empty());
  Update(AskQuestion(2));
  Board().QuestionBox()->ReportQuestion();
  EXPECT_EQ(reported, (std::vector<std::int32_t>{77}));
}

TEST_F(GameManagerTest, AQuestionReportIsSentOnceWithItsReason) {
  std::vector<std::pair<int, ui::QuestionReportType>> sent;
  // The sender is shared by all controllers and holds a reference to the local list, so it must
  // not outlive this test.
  ReportQuestionController::SetSender(
      [&](std::int32_t id, ui::QuestionReportType t) { sent.emplace_back(id, t); });
  ReportQuestionController popup;
  popup.Setup(77);
  popup.Report_WrongAnswer();
  // A second reason on the same popup is dropped; the first one stands.
  popup.Report_Other();
  // Cleared before the ASSERT, which leaves the function on failure and would otherwise keep a
  // sender pointing at a list that is gone.
  ReportQuestionController::SetSender({});
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::make_pair(77, ui::QuestionReportType::WrongAnswer));
}

TEST_F(GameManagerTest, AnUpdateWithoutAPhaseChangesNothingOnTheBoard) {
  Start();
  hub.OnGameUpdated(State(players, std::nullopt));
  // The start is reported even though no phase has arrived.
  EXPECT_EQ(designEvents.size(), 1u);
  EXPECT_FALSE(manager->Phase().has_value());
  // A phase without its details is refused, not half applied.
  EventModel broken = Event(GameEventType::ShowingQuestion);
  // The event says that a question is showing but carries no question, so both the phase and the
  // board must stay as they were.
  hub.OnGameUpdated(State(players, broken));
  EXPECT_FALSE(Board().QuestionBox()->Shown());
  EXPECT_FALSE(manager->Phase().has_value());
}

}  // namespace
}  // namespace dana::match::test
