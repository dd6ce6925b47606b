/*
 * Runs the match scene, turning match updates into calls on the GameView and presses on the board
 * into hub calls. start() connects the game hub and then either plays the opening or restores a
 * match in progress. After that OnGameUpdated applies whole states, while the smaller handlers
 * change single parts of the board. The turn flag and the phase left by those updates decide which
 * presses are sent on. Choosing an answer or a category draws no mark by itself; marks are drawn
 * by the handlers that report them.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "app/NetworkClient.h"
#include "engine/Strings.h"
#include "hubs/GameHub.h"
#include "ui/BackHistoryManager.h"
#include "wire/Log.h"
#include "wire/Record.h"

namespace dana::match {

namespace {

// A QPointer turns null by itself when its object is destroyed, and the function-local static is
// built on first use.
QPointer<GameManager>& CurrentSlot() {
  static QPointer<GameManager> current;
  return current;
}

void Info(const std::string& text) {
  wire::Log(wire::LogLevel::Info, text);
}

}  // namespace

GameManager::GameManager(QObject* parent, engine::FrameClock* clock)
    : QObject(parent),
      clock_(clock ? clock : &engine::FrameClock::Main()),
      services_(MatchServices::Current()),
      _view(new GameView(this, clock_)) {
  // Set after the view is constructed but before its Init(), so Current() already finds this
  // manager while Init() runs.
  CurrentSlot() = this;
  // The board follows the powerup count; it is a child of this object and dies with it.
  backSubscription_ +=
      OnUsablePowerupsCountChanged.Subscribe([this](int count) { _view->OnPowerupsCountChanged(count); });
  _view->Init();
  if (auto* back = ui::BackHistoryManager::Instance()) {
    backSubscription_ += back->OnQueueEmpty.Subscribe([this] { OpenExitPopup(); });
  }
  // SetMyTurn does nothing while the flag stays the same, so the first look has to be applied
  // here.
  ApplyTurnLook();
}

GameManager::~GameManager() {
  // The scene tasks use this object and its view after each wait, so they are stopped before
  // anything else goes.
  tasks_.CancelAll();
  hubSubscriptions_.Clear();
  backSubscription_.Clear();
  // A newer manager may have taken the slot already, and its entry must survive this one's end.
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

GameManager* GameManager::Current() {
  return CurrentSlot().data();
}

void GameManager::start() {
  if (!attached_) {
    auto* client = app::NetworkClient::Instance();
    auto shared = client ? client->GameHubSignalR() : nullptr;
    // A missing client, a missing hub and a hub of another kind all give null here and end in the
    // warning; the scene still starts, with no calls to send.
    if (auto* hub = dynamic_cast<hubs::GameHub*>(shared.get())) {
      Attach(*hub);
      // The calls hold the hub weakly: the network client decides when it goes.
      std::weak_ptr<app::INetworkHub> weak = shared;
      // Each call locks the pointer again, so once the hub is gone a press sends nothing.
      auto with = [weak](auto&& call) {
        if (auto h = std::dynamic_pointer_cast<hubs::GameHub>(weak.lock())) call(*h);
      };
      calls_.markCategory = [with](std::int32_t id) { with([id](hubs::GameHub& h) { h.MarkCategory(id); }); };
      calls_.markAsAnswer = [with](std::int32_t i) { with([i](hubs::GameHub& h) { h.MarkAsAnswer(i); }); };
      calls_.addExtraTime = [with] { with([](hubs::GameHub& h) { h.AddExtraTime(); }); };
      calls_.removeTwoChoices = [with] { with([](hubs::GameHub& h) { h.RemoveTwoChoices(); }); };
    } else {
      wire::Log(wire::LogLevel::Warning, "GameManager:: start:: No game hub to play on!");
    }
  }
  StartScene();
}

void GameManager::StartScene() {
  // A second start must not leave the waits of the first one running beside the new ones.
  tasks_.CancelAll();
  if (RETURN_TO_GAME) {
    // The flag is used up here, so the next scene plays the normal opening unless it is set again.
    RETURN_TO_GAME = false;
    // Keeps OnGameUpdated from reporting a match start for a match that is merely being resumed.
    _isGameStarted = true;
    InitPlayers(true);
    InitTeamScores(true);
    SetState(SceneState::Restoring);
    tasks_.Start(DelayedRestore(kRestoreDelaySeconds));
  } else {
    InitPlayerHolders();
    SetState(SceneState::Opening);
    tasks_.Start(Opening());
  }
}

void GameManager::InitPlayers(bool instant) {
  LoadPlayers(instant, true);
}

void GameManager::InitPlayerHolders() {
  LoadPlayers(true, false);
  for (PlayerItem* item : createdPlayers) item->HidePlayerInfo();
}

// Rebuilds the player items and works out who the local player is. With `leaverIsViewer`, a
// signed-in player who has left the match counts as a viewer: there is no local player, the footer
// stays hidden and the powerup count is not touched. A user id of 0 means nobody is signed in and
// matches no player.
void GameManager::LoadPlayers(bool instant, bool leaverIsViewer) {
  const std::vector<PlayerModel> players = services_.currentPlayers();
  createdPlayers = _view->AddPlayers(players, instant);
  _currentPlayers = players;
  const std::int64_t me = services_.signedInUserId();
  const auto mine = std::find_if(players.begin(), players.end(), [&](const PlayerModel& p) {
    return me != 0 && p.Id == me && !(leaverIsViewer && p.HasLeftTheGame);
  });
  _localPlayer = mine != players.end() ? std::optional(*mine) : std::nullopt;
  if (_localPlayer) SetPowerupsCount(_localPlayer->RemainingHintCount);
  footerShown_ = _localPlayer.has_value();
  for (PlayerItem* item : createdPlayers) item->SetGiftStatus(footerShown_);
  emit stateChanged();
}

void GameManager::LoadTeamScores() {
  InitTeamScores(true);
}

void GameManager::FinishLoadingPlayers() {
  for (PlayerItem* item : createdPlayers) item->ShowPlayerInfo();
}

void GameManager::InitTeamScores(bool instant) {
  if (!instant) {
    tasks_.Start(TeamScoresOverTime());
    return;
  }
  for (int team = 1; team <= 4; ++team) _view->AddTeamScore(team);
}

engine::Task GameManager::TeamScoresOverTime() {
  for (int team = 1; team <= 4; ++team) {
    // The first score appears at once and each later one a step after the one before, so the
    // fourth comes after three steps.
    if (team > 1) co_await engine::Seconds(kTeamScoreStepSeconds, *clock_);
    _view->AddTeamScore(team);
  }
}

engine::Task GameManager::Opening() {
  co_await engine::Seconds(kOpeningScoresAt, *clock_);
  LoadTeamScores();
  // Both constants count from the start of the scene, so the second wait is only the difference
  // between them.
  co_await engine::Seconds(kOpeningPlayersAt - kOpeningScoresAt, *clock_);
  FinishLoadingPlayers();
}

engine::Task GameManager::DelayedRestore(double delay) {
  // Copied before the wait, so later changes to the shared value do not reach this restore.
  std::optional<GameModel> data = RETURN_TO_GAME_DATA;
  // Taken out, so a later restore cannot measure its age from this one's time of receipt.
  const auto receivedAt = std::exchange(RETURN_TO_GAME_RECEIVED_AT, std::nullopt);
  if (!data) co_return;
  co_await engine::Seconds(delay, *clock_);
  // The timers then end when the server's do: the state is at least the wait old, and older
  // by the time the scene took to load.
  if (data->LastEvent) {
    double age = delay;
    if (receivedAt) {
      // With a delay of 1 second and a state received 4 seconds ago, 4 is subtracted and 20
      // remaining seconds become 16. Without a time of receipt only the delay of 1 is subtracted,
      // leaving 19.
      age = std::max(age,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - *receivedAt).count());
    }
    data->LastEvent->RemainingSeconds -= static_cast<float>(age);
  }
  // A live update (the server sends one as the game hub connects), the result or a removal
  // may have come meanwhile: the stored state is older than what the board shows then.
  if (state_ == SceneState::Restoring) {
    OnGameUpdated(*data);
  } else {
    Info("GameManager:: DelayedRestore:: the board is newer than the stored state, kept");
  }
  if (data->ChatMessages) {
    Info("GameManager:: DelayedRestore:: " + std::to_string(data->ChatMessages->size()) +
         " chat messages kept for the in-game chat");
  }
}

// Applies a whole match state: first the powerup count, then the current phase, then players,
// scores and viewers. A state without LastEvent can still report the match start but changes
// nothing on the board. If the phase lacks its detail record, a warning is logged and the former
// phase_ stays, yet players and scores are still brought up to date.
void GameManager::OnGameUpdated(const GameModel& model) {
  if (!_isGameStarted) {
    services_.designEvent("Match:Match-Started");
    _isGameStarted = true;
  }
  if (!model.LastEvent) return;
  const EventModel& e = *model.LastEvent;
  // The panel stays up across the choice and its result, and every other phase takes it away.
  if (e.Type != GameEventType::ShowingCategories && e.Type != GameEventType::ShowingSelectedCategory) {
    _view->HideCategories();
  }
  if (!model.Players.empty() && _localPlayer) {
    for (const PlayerModel& p : model.Players) {
      // The count is taken from the first listed player of the local team, who need not be the
      // local player, and replaces the count kept here.
      if (p.TeamNumber == _localPlayer->TeamNumber) {
        SetPowerupsCount(p.RemainingHintCount);
        break;
      }
    }
  }

  bool applied = true;
  switch (e.Type) {
    case GameEventType::ShowingTurnDirection:
      if (!e.ShowingTurnDirectionEvent) {
        applied = false;
        break;
      }
      _view->ShowTurnIndicators(*e.ShowingTurnDirectionEvent);
      _view->HideQuestion();
      SetMyTurn(false);
      break;
    case GameEventType::ShowingTeamTurnStart: {
      if (!e.ShowingTeamTurnStartEvent) {
        applied = false;
        break;
      }
      const ShowingTeamTurnStart& d = *e.ShowingTeamTurnStartEvent;
      _view->HightlightCurrentTeam(d);
      _view->HideChat();
      // Must come before the sound below, which depends on the flag. Without a local player the
      // flag stays as it was.
      if (_localPlayer) SetMyTurn(_localPlayer->TeamNumber == d.TeamNumber);
      CurrentTeamTurn = d.TeamNumber;
      _view->HideQuestion();
      if (_isMyTurn) services_.playSound(MatchSound::StartMyTurn);
      break;
    }
    case GameEventType::ShowingCategories: {
      if (!e.ShowingCategoriesEvent) {
        applied = false;
        break;
      }
      const ShowingCategories& d = *e.ShowingCategoriesEvent;
      // The panel is titled for the side known before this update (0 right after re-entry).
      _view->ShowCategories(e, d.AllCategories, d.AvailableCategoryIds, CurrentTeamTurn, false);
      for (const auto& [user, category] : d.UsersSelectedCategoryIds) _view->MarkCategory(user, category);
      SetCurrentTeam(d.TeamNumber);
      break;
    }
    case GameEventType::ShowingSelectedCategory: {
      if (!e.ShowingSelectedCategoryEvent) {
        applied = false;
        break;
      }
      const ShowingSelectedCategory& d = *e.ShowingSelectedCategoryEvent;
      _view->ShowCategories(e, d.AllCategories, d.AvailableCategoryIds, CurrentTeamTurn, true);
      // The categories are handed over before the result, since after a restore this can be the
      // first phase the board gets.
      _view->ShowSelectCategoryResult(d);
      SetCurrentTeam(d.TeamNumber);
      break;
    }
    case GameEventType::ShowingQuestion: {
      if (!e.ShowingQuestionEvent) {
        applied = false;
        break;
      }
      const ShowingQuestion& d = *e.ShowingQuestionEvent;
      // Worked out from the message itself, because _isMyTurn is not updated until SetCurrentTeam
      // runs at the end of this case.
      const bool mine = _localPlayer && _localPlayer->TeamNumber == d.TeamNumber;
      _view->ShowQuestion(
          e, d.GameQuestion, [this] { SelectChoiceA(); }, [this] { SelectChoiceB(); },
          [this] { SelectChoiceC(); }, [this] { SelectChoiceD(); }, mine);
      if (!d.WrongChoiceIndexes.empty()) _view->Remove2Choice(d.WrongChoiceIndexes);
      for (const auto& [user, index] : d.UsersSelectedIndexes) _view->MarkAnswer(user, index);
      services_.playSound(MatchSound::Thinking);
      SetCurrentTeam(d.TeamNumber);
      break;
    }
    case GameEventType::ShowingAnswerResult:
      if (!e.ShowingAnswerResultEvent) {
        applied = false;
        break;
      }
      _view->ShowAnswerResult(e);
      SetCurrentTeam(e.ShowingAnswerResultEvent->TeamNumber);
      break;
  }
  if (!applied) {
    wire::Log(wire::LogLevel::Warning, "GameManager:: OnGameUpdated:: Phase " +
                                           std::string(wire::EnumToName(e.Type)) +
                                           " without its details, ignored");
  }

  for (const PlayerModel& p : model.Players) {
    _view->UpdateLeftGameStatus(p.Id, p.HasLeftTheGame);
    _view->UpdateConnection(p.Id, p.IsConnected);
  }
  for (const TeamPointModel& t : model.TeamPoints) _view->UpdateTeamScore(t.TeamNumber, t.Points);
  // GetPlayerById searches this list, so an empty list in the message leaves it finding nobody.
  // _localPlayer is not refreshed here and keeps the team that LoadPlayers found.
  _currentPlayers = model.Players;
  _view->SetSpectatorsCount(model.ViewerCount);

  if (applied) phase_ = e.Type;
  // A late update must not bring a finished, removed or abandoned match back to Playing.
  if (state_ != SceneState::Ended && state_ != SceneState::Removed && state_ != SceneState::Leaving) {
    SetState(SceneState::Playing);
  }
  emit stateChanged();
  // Raised last, so listeners already see the new phase, turn, scores and scene state.
  if (applied) OnPhaseApplied(e.Type);
}

void GameManager::OnGameResulted(const GameResultModel& result) {
  _isMatchEnded = true;
  // Leaving the Restoring state also makes a restore that is still waiting drop its stored data.
  SetState(SceneState::Ended);
  _view->ShowResults(result);
  OnMatchEnded(result);
}

void GameManager::OnGameRemoved(const std::string& reason) {
  SetState(SceneState::Removed);
  // Copied into the popup's action, so the action does not need this manager to be alive.
  auto restart = services_.restartGame;
  services_.removedPopup(QString::fromStdString(reason), [restart] {
    if (restart) restart();
  });
}

void GameManager::OnUserConnected(std::int64_t id) {
  _view->UpdateConnection(id, true);
}
void GameManager::OnUserDisconnected(std::int64_t id) {
  _view->UpdateConnection(id, false);
}
void GameManager::OnViewersCountChanged(std::int32_t count) {
  _view->SetSpectatorsCount(count);
}
void GameManager::OnUserLiked(std::int64_t id) {
  _view->UserLiked(id);
}
void GameManager::OnUserDisliked(std::int64_t id) {
  _view->UserDisliked(id);
}
void GameManager::OnCategoryMarked(std::int64_t id, std::int32_t category) {
  _view->MarkCategory(id, category);
}
void GameManager::OnChoiceMarked(std::int64_t id, std::int32_t index) {
  _view->MarkAnswer(id, index);
}

bool GameManager::LocalTeamOwns(int teamNumber) const {
  return _localPlayer && _localPlayer->TeamNumber == teamNumber;
}

void GameManager::OnExtraTime(float seconds) {
  _view->DisableExtraTime();
  _view->AddExtraTime(seconds);
  services_.playSound(MatchSound::Thinking);
  const auto& question = _view->GetQuestionModel();
  // Only a powerup used on the local team's own question lowers its count; for another team's
  // question, or for a viewer, the count stays.
  if (question && LocalTeamOwns(question->TeamNumber)) DecreasePowerupsCount();
}

void GameManager::OnTwoChoiceRemoved(const std::vector<std::int32_t>& indexes) {
  _view->DisableRemove2();
  _view->DisableViewersChoice();
  _view->Remove2Choice(indexes);
  const auto& question = _view->GetQuestionModel();
  if (question && LocalTeamOwns(question->TeamNumber)) DecreasePowerupsCount();
}

// The gate in front of the player's actions. Off turn it logs and returns false, and with
// `showToPlayer` it also shows a notice and plays a sound.
bool GameManager::IsMyTurn(bool showToPlayer) {
  if (!_isMyTurn) {
    Info("GameManager:: IsMyTurn:: It's not your turn!");
    if (showToPlayer) {
      services_.notify(engine::Strings::Get(QStringLiteral("Errors"), QStringLiteral("NOT_UR_TURN")));
      services_.playSound(MatchSound::NotMyTurn);
    }
  }
  return _isMyTurn;
}

void GameManager::SelectChoice(int index) {
  // Indexes 0 to 3 stand for choices A to D.
  if (index < 0 || index > 3) return;
  if (!IsMyTurn(true)) return;
  if (calls_.markAsAnswer) calls_.markAsAnswer(index);
}

void GameManager::SelectCategory(int id) {
  if (!IsMyTurn(true)) return;
  if (calls_.markCategory) calls_.markCategory(id);
}

// Takes the coins first and then sends the call. PowerupsLeftToUse is not lowered here but when
// OnExtraTime or OnTwoChoiceRemoved runs, so the count follows the confirmed use.
void GameManager::BuyPowerup(std::int32_t price, const std::function<void()>& call) {
  if (!IsMyTurn(true)) return;
  // Only while the local team answers and may still use one: the server would refuse any
  // other use, and the coins taken here would be gone until the next balance refresh.
  const auto& question = _view->GetQuestionModel();
  // phase_ is empty until a first phase has been applied, and an empty optional equals no phase,
  // so nothing can be bought before then.
  if (phase_ != GameEventType::ShowingQuestion || !question || !LocalTeamOwns(question->TeamNumber) ||
      PowerupsLeftToUse <= 0) {
    Info("GameManager:: Powerup:: No powerup can be used now!");
    return;
  }
  if (!services_.hasEnoughCoins(price)) return;
  services_.decreaseCoins(price);
  if (call) call();
}

void GameManager::UseExtraTime() {
  BuyPowerup(services_.extraTimeCoins(), calls_.addExtraTime);
}

void GameManager::UseRemoveTwo() {
  BuyPowerup(services_.removeTwoChoiceCoins(), calls_.removeTwoChoices);
}

void GameManager::UseViewersChoice() {
  if (!IsMyTurn(true)) return;
  DecreasePowerupsCount();
  OnViewersChoice();
}

void GameManager::OnViewersChoice() {
  _view->DisableViewersChoice();
  _view->DisableRemove2();
}

void GameManager::SetPowerupsCount(int count) {
  PowerupsLeftToUse = count;
  // Raised even when the count is the same; the subscription made in the constructor carries it to
  // the view.
  OnUsablePowerupsCountChanged(PowerupsLeftToUse);
  emit stateChanged();
}

// Returns a copy, which stays valid when the next update replaces the player list.
std::optional<PlayerModel> GameManager::GetPlayerById(std::int64_t id) const {
  for (const PlayerModel& p : _currentPlayers) {
    if (p.Id == id) return p;
  }
  return std::nullopt;
}

void GameManager::SetCurrentTeam(int number) {
  // For a viewer only the team number changes, as there is no team of their own to compare it
  // with.
  if (_localPlayer) SetMyTurn(number == _localPlayer->TeamNumber);
  CurrentTeamTurn = number;
  emit stateChanged();
}

void GameManager::SetMyTurn(bool mine) {
  if (_isMyTurn == mine) return;
  _isMyTurn = mine;
  ApplyTurnLook();
  emit stateChanged();
}

void GameManager::ApplyTurnLook() {
  // The board's turn look depends on the turn alone, so it is set when the turn changes
  // rather than every frame. (The sound-effect volume follows the voice chat; with no voice
  // service in the scene the factor is left alone.)
  if (_isMyTurn) {
    _view->SetAsMyTurn();
  } else {
    _view->SetAsOpponentTurn();
  }
}

void GameManager::OpenExitPopup() {
  // One popup at a time: the pointer stays set until the popup reports its closing, and then it
  // can be opened again.
  if (_exitPInstance) return;
  // The popup's actions may run after this manager is gone, so they check a guarded pointer
  // instead of using `this`.
  QPointer<GameManager> self = this;
  _exitPInstance = services_.exitPopup(
      engine::Strings::Get(QStringLiteral("SharedGame_UI"), QStringLiteral("EXIT_MATCH_TITLE")),
      [self] {
        if (self) self->_exitPInstance = nullptr;
      },
      [self] {
        if (self) self->LeaveGame();
      });
}

void GameManager::LeaveGame() {
  // The flag is not cleared here, so confirming again sends no second leave request.
  if (_isLeaveing) return;
  _isLeaveing = true;
  SetState(SceneState::Leaving);
  auto restart = services_.restartGame;
  // The restart waits for the leave callback and uses its own copy, so it does not rely on this
  // object.
  services_.leave([restart] {
    if (restart) restart();
  });
}

void GameManager::LoadMenu() {
  if (services_.restartGame) services_.restartGame();
}

void GameManager::SetState(SceneState state) {
  if (state_ == state) return;
  state_ = state;
  emit stateChanged();
}

QString GameManager::PhaseName() const {
  // The length is passed along because the name is not assumed to end in a null character. Before
  // any phase has been applied the result is an empty string.
  return phase_ ? QString::fromUtf8(wire::EnumToName(*phase_).data(), wire::EnumToName(*phase_).size())
                : QString();
}

QString GameManager::SceneStateName() const {
  switch (state_) {
    case SceneState::Idle:
      return QStringLiteral("Idle");
    case SceneState::Opening:
      return QStringLiteral("Opening");
    case SceneState::Restoring:
      return QStringLiteral("Restoring");
    case SceneState::Playing:
      return QStringLiteral("Playing");
    case SceneState::Ended:
      return QStringLiteral("Ended");
    case SceneState::Removed:
      return QStringLiteral("Removed");
    case SceneState::Leaving:
      return QStringLiteral("Leaving");
  }
  return {};
}

// Lists, in button order, the categories the local team could pick now; empty outside the category
// phase or off turn.
std::vector<std::int32_t> GameManager::SelectableCategoryIds() const {
  std::vector<std::int32_t> ids;
  if (phase_ != GameEventType::ShowingCategories || !_isMyTurn) return ids;
  for (CategoryButton* b : _view->Categories()->Instances()) {
    if (b->Interactable()) ids.push_back(b->Id());
  }
  return ids;
}

// The same for answers, as indexes 0 to 3: if choices 1 and 3 no longer take presses, the result
// is 0 and 2.
std::vector<int> GameManager::AnswerableChoices() const {
  std::vector<int> choices;
  if (phase_ != GameEventType::ShowingQuestion || !_isMyTurn) return choices;
  for (int i = 0; i < 4; ++i) {
    if (_view->QuestionBox()->Choice(i)->Interactable()) choices.push_back(i);
  }
  return choices;
}

}  // namespace dana::match
