/*
 * Holds the state of the match board and drives its parts: seats, team scores, the category panel,
 * the question box, powerup buttons and results. Input from these parts goes through hooks and
 * callbacks to the GameManager, which decides what to do with it; the view itself sends nothing to
 * the game hub. Init must run before the powerup buttons and the results can call back, and
 * players should be seated before team scores are added. Seat items, turn sweeps and highlights
 * share the _players list, so a sweep is cancelled before that list is emptied.
 */
#include "match/GameView.h"

#include <nlohmann/json.hpp>

#include "match/GameManager.h"
#include "match/SeatRules.h"
#include "wire/Log.h"

namespace dana::match {

// Without a clock the view runs on the main frame clock; passing one lets a caller control the
// timing of sweeps and of the posted results.
GameView::GameView(GameManager* manager, engine::FrameClock* clock)
    : BoardItem(manager), _gameManager(manager), clock_(clock ? clock : &engine::FrameClock::Main()) {
  // Asks with false, so a part that merely checks the turn does not request a message to the
  // player. Without a manager the answer is no.
  hooks_.isMyTurn = [this] { return _gameManager && _gameManager->IsMyTurn(false); };
  hooks_.nameOf = [this](std::int64_t id) {
    const auto player = _gameManager ? _gameManager->GetPlayerById(id) : std::nullopt;
    return player ? QString::fromStdString(player->DisplayName) : QString();
  };
  // The service is looked up at each call, so a sound function set later is still used, and an
  // empty one is skipped.
  hooks_.playSound = [](MatchSound sound) {
    if (auto& play = MatchServices::Current().playSound) play(sound);
  };
  extraTime_ = new PowerupButton(&hooks_, this);
  remove2_ = new PowerupButton(&hooks_, this);
  viewersChoice_ = new PowerupButton(&hooks_, this);
  categoryPanel_ = new CategoryPanel(&hooks_, this);
  questionBox_ = new QuestionBoxView(&hooks_, this);
  results_ = new ResultView(&hooks_, this, clock_);
  categoryPanel_->SetOnSelect([this](int id) {
    if (_gameManager) _gameManager->SelectCategory(id);
  });
  questionBox_->SetOnReport([](std::int32_t id) {
    if (auto& report = MatchServices::Current().reportQuestion) report(id);
  });
}

GameView::~GameView() {
  *alive_ = false;
}

// Brings the board back to an empty start. The count of 0 disables the powerups, and SetupPowerups
// then gives the buttons their prices and click actions and leaves them disabled until a question
// enables them.
void GameView::Init() {
  for (TeamScoreView* t : _teamScores) t->deleteLater();
  _teamScores.clear();
  emit teamScoresChanged();
  ClearPlayers();
  SetSpectatorsCount(0);
  Set(spectatorsShown_, false);
  OnPowerupsCountChanged(0);
  SetupPowerups();
  DisablePowerups();
  results_->Init([this] {
    if (_gameManager) _gameManager->LoadMenu();
  });
  categoryPanel_->HidePanel();
  questionBox_->HideQuestion();
}

// The sweep goes first because it holds raw pointers to the items that are given up for deletion
// here.
void GameView::ClearPlayers() {
  sweeps_.CancelAll();
  for (PlayerItem* p : _players) p->deleteLater();
  _players.clear();
  emit playersChanged();
}

// Rebuilds all seats from scratch, so earlier item pointers must not be kept. A signed-in id of 0
// counts as nobody: the sort then gets no local user and no item is marked local.
std::vector<PlayerItem*> GameView::AddPlayers(const std::vector<PlayerModel>& players, bool) {
  ClearPlayers();
  const std::int64_t me = MatchServices::Current().signedInUserId();
  const auto sorted = SeatRules::SortUsers(players, me ? std::optional<std::int64_t>(me) : std::nullopt);
  _localPlayer.reset();
  // Counts the players already placed at each seat. If two players share seat 1, they are set up
  // with the indexes 0 and 1.
  std::vector<int> perSeat(SeatRules::kSeatCount, 0);
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const int seat = SeatRules::SeatOf(i, sorted.size());
    if (seat >= SeatRules::kSeatCount) {
      wire::Log(wire::LogLevel::Warning,
                "GameView:: AddPlayers:: No seat for player " + std::to_string(sorted[i].Id));
      // A player without a seat is left out of the board but the rest are still placed; later
      // updates for that id find no item and do nothing.
      continue;
    }
    const PlayerModel& player = sorted[i];
    const bool isLocal = me != 0 && player.Id == me;
    auto* item = new PlayerItem(this);
    item->Setup(player, isLocal, seat, perSeat[seat]++);
    item->Show();
    if (isLocal) _localPlayer = player;
    item->SetPivot(SeatRules::PositionOf(seat));
    if (SeatRules::ReactionsOnLeft(seat)) {
      item->MoveReactionsToLeft();
    } else {
      item->MoveReactionsToRight();
    }
    _players.push_back(item);
  }
  emit playersChanged();
  return _players;
}

PlayerItem* GameView::FindPlayer(std::int64_t userId) const {
  for (PlayerItem* p : _players) {
    if (p->UserId() == userId) return p;
  }
  return nullptr;
}

void GameView::ShowTurnIndicators(const ShowingTurnDirection& data) {
  std::vector<PlayerItem*> order;
  std::vector<int> teams;
  // Collects players team by team in turn order. With teams ordered 2, 1 and two players in each,
  // teams becomes [2,2,1,1].
  for (int team : SeatRules::TurnOrder(data.StarterTeamNumber, data.Direction)) {
    for (PlayerItem* p : _players) {
      if (p->TeamNumber() == team) {
        order.push_back(p);
        teams.push_back(team);
      }
    }
  }
  wire::Log(wire::LogLevel::Info,
            std::string(wire::EnumToName(data.Direction)) + nlohmann::json(teams).dump());
  lastSweep_ = teams;
  Set(turnDirection_, static_cast<int>(data.Direction));
  // A new sweep replaces a running one, so that two of them never set highlights against each
  // other.
  sweeps_.CancelAll();
  sweeps_.Start(Sweep(std::move(order)));
}

// Takes the list by value because the coroutine goes on after the caller has returned. A step
// lights the whole team of one entry, so a team with two players stays lit for two steps; after
// the last step all highlights are off.
engine::Task GameView::Sweep(std::vector<PlayerItem*> order) {
  for (PlayerItem* lit : order) {
    for (PlayerItem* p : _players) {
      if (p->TeamNumber() == lit->TeamNumber()) {
        p->Hightlight(false);
      } else {
        p->DeHighlight();
      }
    }
    co_await engine::Seconds(kSweepStepSeconds, *clock_);
  }
  for (PlayerItem* p : _players) p->DeHighlight();
}

void GameView::HightlightCurrentTeam(const ShowingTeamTurnStart& data) {
  // Stops the sweep first, since its next step would overwrite the highlight set here.
  sweeps_.CancelAll();
  for (PlayerItem* p : _players) {
    if (p->TeamNumber() == data.TeamNumber) {
      p->Hightlight(true);
      // Only ever sets the mark; a false TeamHasLeft leaves an earlier one in place, and clearing
      // it is up to UpdateLeftGameStatus.
      if (data.TeamHasLeft) p->SetLeftGame(true);
    } else {
      p->DeHighlight();
    }
  }
  for (TeamScoreView* t : _teamScores) {
    if (t->TeamNumber() == data.TeamNumber) {
      t->HighlightTurn();
    } else {
      t->DeHighlightTurn();
    }
  }
}

void GameView::AddTeamScore(int teamNumber) {
  auto* entry = new TeamScoreView(this);
  entry->Setup(teamNumber, MatchServices::Current().matchKind());
  // Presence is read from the seated players, so an entry added before AddPlayers is not marked
  // here and waits for UpdateTeamScore.
  for (PlayerItem* p : _players) {
    if (p->TeamNumber() == teamNumber) entry->SetPresent(true);
  }
  _teamScores.push_back(entry);
  emit teamScoresChanged();
}

void GameView::UpdateTeamScore(int teamNumber, int score) {
  for (TeamScoreView* t : _teamScores) {
    if (t->TeamNumber() == teamNumber) {
      // A score for the team also marks it present, even when none of its players is seated. A
      // team without an entry is ignored.
      t->SetPresent(true);
      return t->SetScore(score);
    }
  }
}

void GameView::UpdateConnection(std::int64_t userId, bool connected) {
  if (PlayerItem* p = FindPlayer(userId)) p->SetConnection(connected);
}
void GameView::UpdateLeftGameStatus(std::int64_t userId, bool left) {
  if (PlayerItem* p = FindPlayer(userId)) p->SetLeftGame(left);
}
void GameView::UserLiked(std::int64_t userId) {
  if (PlayerItem* p = FindPlayer(userId)) p->Like();
}
void GameView::UserDisliked(std::int64_t userId) {
  if (PlayerItem* p = FindPlayer(userId)) p->Dislike();
}

void GameView::SetSpectatorsCount(int count) {
  Set(spectatorsCount_, QString::number(count));
  Set(spectatorsShown_, count > 0);
}

// Closes the chat and blocks its button for the local turn; SetAsOpponentTurn unblocks the button
// but does not reopen the chat.
void GameView::SetAsMyTurn() {
  Set(chatButtonInteractable_, false);
  Set(microphoneEnabled_, false);  // no voice transport in this build
  HideChat();
}

void GameView::SetAsOpponentTurn() {
  Set(chatButtonInteractable_, true);
  Set(microphoneEnabled_, false);
}

void GameView::ShowCategories(const EventModel& eventModel, const std::vector<CategoryModel>& allCategories,
                              const std::vector<std::int32_t>& availableCategoryIds, int teamTurn,
                              bool isResult) {
  categoryPanel_->OpenPanel(eventModel, allCategories, availableCategoryIds, isResult);
  categoryPanel_->SetTeamTurn(teamTurn, MatchServices::Current().matchKind());
  HidePowerups();
}

void GameView::HideCategories() {
  categoryPanel_->HidePanel();
  // Undoes the hiding done by ShowCategories, though the powerups return only if it is the local
  // player's turn.
  ShowPowerups();
}

bool GameView::LocalOwnsQuestion(int teamNumber) const {
  // The controller's local player: a user who has left and came back watches as a viewer.
  const auto& local = _gameManager ? _gameManager->LocalPlayer() : _localPlayer;
  return local && local->TeamNumber == teamNumber;
}

void GameView::ShowQuestion(const EventModel& data, const GameQuestionModel& gameQuestion,
                            QuestionBoxView::Action onA, QuestionBoxView::Action onB,
                            QuestionBoxView::Action onC, QuestionBoxView::Action onD, bool isMyTurn) {
  questionBox_->ShowQuestion(data, gameQuestion, std::move(onA), std::move(onB), std::move(onC),
                             std::move(onD), isMyTurn);
  const ShowingQuestion* shown = data.ShowingQuestionEvent ? &*data.ShowingQuestionEvent : nullptr;
  // Identifies one use of a question by its id and team. Going from question 12 for team 1 to
  // question 12 for team 2 changes the pair and resets the used flags, while a repeated state for
  // the same pair keeps them.
  const std::pair<std::int32_t, std::int32_t> question{gameQuestion.Id, shown ? shown->TeamNumber : -1};
  if (question != powerupQuestion_) {
    powerupQuestion_ = question;
    extraTimeUsed_ = remove2Used_ = viewersChoiceUsed_ = false;
  }
  // Two choices already removed (also when coming back into the match) leave nothing to remove.
  if (shown && !shown->WrongChoiceIndexes.empty()) remove2Used_ = viewersChoiceUsed_ = true;
  // A requester id in the state means extra time was already taken, so the button stays off after
  // a restore too.
  if (shown && shown->ExtraTimeRequsterId) extraTimeUsed_ = true;
  // All of this must hold: a question is showing, it belongs to the local player's team, and at
  // least one powerup is left. A viewer has no local player and so gets disabled buttons.
  const bool usable =
      shown && LocalOwnsQuestion(shown->TeamNumber) && _gameManager && _gameManager->PowerupsLeft() > 0;
  const auto set = [usable](PowerupButton& button, bool used) {
    if (usable && !used) {
      button.Enable();
    } else {
      button.Disable();
    }
  };
  set(*extraTime_, extraTimeUsed_);
  set(*remove2_, remove2Used_);
  set(*viewersChoice_, viewersChoiceUsed_);
}

void GameView::HideQuestion() {
  questionBox_->HideQuestion();
  DisablePowerups();
}

void GameView::ShowAnswerResult(const EventModel& eventModel) {
  if (!eventModel.ShowingAnswerResultEvent) return;
  const ShowingAnswerResult& result = *eventModel.ShowingAnswerResultEvent;
  // Empty actions are passed because the answers are already in; the box is filled with the
  // question before the teams' selections are applied to it.
  questionBox_->ShowQuestion(eventModel, result.GameQuestion, {}, {}, {}, {},
                             LocalOwnsQuestion(result.TeamNumber));
  questionBox_->FinalizeAnswers(result.SelectedIndexByTeam);
  questionBox_->SetDifficulty(result.GameQuestion.Difficulty);
  DisablePowerups();
}

void GameView::SetupPowerups() {
  const MatchServices& s = MatchServices::Current();
  extraTime_->Setup(s.extraTimeCoins(), [this] {
    if (_gameManager) _gameManager->UseExtraTime();
  });
  remove2_->Setup(s.removeTwoChoiceCoins(), [this] {
    if (_gameManager) _gameManager->UseRemoveTwo();
  });
  viewersChoice_->Setup(s.removeTwoChoiceCoins(), [this] {
    if (_gameManager) _gameManager->UseViewersChoice();
  });
  DisablePowerups();
}

void GameView::EnablePowerups() {
  extraTime_->Enable();
  remove2_->Enable();
  viewersChoice_->Enable();
}

void GameView::DisablePowerups() {
  extraTime_->Disable();
  remove2_->Disable();
  viewersChoice_->Disable();
}

void GameView::OnPowerupsCountChanged(int count) {
  Set(powerupsLeft_, count);
  // Zero turns the buttons off at once. A positive count does not turn them on; ShowQuestion does
  // that when it next checks the count.
  if (count == 0) DisablePowerups();
}

void GameView::ShowPowerups() {
  if (_gameManager && _gameManager->IsMyTurn(false) && !_isPowerupsShown) Set(_isPowerupsShown, true);
}

void GameView::HidePowerups() {
  if (_isPowerupsShown) Set(_isPowerupsShown, false);
}

void GameView::ShowResults(const GameResultModel& result) {
  HideChat();
  std::weak_ptr<bool> alive = alive_;
  // The panel opens when the clock's queue runs, with its own copy of the result. The weak handle
  // lets the call drop out if the view is gone by then.
  clock_->Queue().Post([this, alive, result] {
    if (alive.expired()) return;
    const std::int64_t me = MatchServices::Current().signedInUserId();
    results_->ShowResults(result, me, true, true);
  });
  // Runs right away, so the game-end service is told before the posted panel call opens the
  // results.
  if (auto& end = MatchServices::Current().gameEnd) end(result);
}

}  // namespace dana::match
