#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/FrameClock.h"
#include "engine/Task.h"
#include "match/GameModel.h"
#include "match/GameResultModel.h"
#include "match/GameView.h"
#include "match/MatchServices.h"

namespace dana::match {

// The calls the match sends to the game hub.
struct GameHubCalls {
  std::function<void(std::int32_t)> markCategory;
  std::function<void(std::int32_t)> markAsAnswer;
  std::function<void()> addExtraTime;
  std::function<void()> removeTwoChoices;
};

// The controller of the match scene. The server runs the match; this object applies every
// state the game hub pushes to its board (GameView), keeps the turn facts and the powerup
// count, guards every action of the local player with the turn check and sends it to the
// hub. Taps, tests and the autoplay driver all go through the same operations:
// SelectCategory, SelectChoice (A to D), UseExtraTime, UseRemoveTwo, UseViewersChoice,
// OpenExitPopup / LeaveGame.
class GameManager : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(dana::match::GameView* view READ View CONSTANT)
  Q_PROPERTY(bool footerShown READ FooterShown NOTIFY stateChanged)
  Q_PROPERTY(bool isMyTurn READ MyTurn NOTIFY stateChanged)
  Q_PROPERTY(bool isViewer READ IsViewer NOTIFY stateChanged)
  Q_PROPERTY(int powerupsLeftToUse READ PowerupsLeft NOTIFY stateChanged)
  Q_PROPERTY(int currentTeamTurn READ CurrentTeam NOTIFY stateChanged)
  Q_PROPERTY(QString phase READ PhaseName NOTIFY stateChanged)
  Q_PROPERTY(QString sceneState READ SceneStateName NOTIFY stateChanged)
  Q_PROPERTY(int matchKind READ MatchKind CONSTANT)

 public:
  enum class SceneState { Idle, Opening, Restoring, Playing, Ended, Removed, Leaving };

  static constexpr double kRestoreDelaySeconds = 1.0;
  static constexpr double kTeamScoreStepSeconds = 0.2;
  // The opening sequence: team scores, then the players' info.
  static constexpr double kOpeningScoresAt = 0.4;
  static constexpr double kOpeningPlayersAt = 0.8;

  // Set before the match scene opens when it is to be restored from a stored state.
  static inline bool RETURN_TO_GAME = false;
  static inline std::optional<GameModel> RETURN_TO_GAME_DATA;
  // When RETURN_TO_GAME_DATA came from the server: its timers are that much older when the
  // scene has loaded and the restore's wait is over.
  static inline std::optional<std::chrono::steady_clock::time_point> RETURN_TO_GAME_RECEIVED_AT;

  explicit GameManager(QObject* parent = nullptr, engine::FrameClock* clock = nullptr);
  ~GameManager() override;

  // The controller of the match scene on show, or null.
  static GameManager* Current();

  // Subscribes the hub's events and sends calls through it (GameHub, or a test's stand-in
  // with the same members). Replaces an earlier hub.
  template <class Hub>
  void Attach(Hub& hub);
  void SetCalls(GameHubCalls calls) { calls_ = std::move(calls); }

  // The scene's start: attaches to the network client's game hub when nothing is attached,
  // then builds the board (restored at once, or through the opening sequence).
  Q_INVOKABLE void start();
  void StartScene();

  // --- Operations of the board and its controls
  Q_INVOKABLE bool IsMyTurn(bool showToPlayer);
  Q_INVOKABLE void SelectChoiceA() { SelectChoice(0); }
  Q_INVOKABLE void SelectChoiceB() { SelectChoice(1); }
  Q_INVOKABLE void SelectChoiceC() { SelectChoice(2); }
  Q_INVOKABLE void SelectChoiceD() { SelectChoice(3); }
  Q_INVOKABLE void SelectChoice(int index);
  Q_INVOKABLE void SelectCategory(int id);
  Q_INVOKABLE void UseExtraTime();
  Q_INVOKABLE void UseRemoveTwo();
  Q_INVOKABLE void UseViewersChoice();
  void OnViewersChoice();
  void SetPowerupsCount(int count);
  void DecreasePowerupsCount() { SetPowerupsCount(PowerupsLeftToUse - 1); }
  std::optional<PlayerModel> GetPlayerById(std::int64_t id) const;
  void SetCurrentTeam(int number);
  Q_INVOKABLE void LoadTeamScores();
  Q_INVOKABLE void FinishLoadingPlayers();
  Q_INVOKABLE void LeaveGame();
  Q_INVOKABLE void LoadMenu();
  Q_INVOKABLE void OpenExitPopup();

  // --- Game-hub handlers
  void OnGameUpdated(const GameModel& model);
  void OnGameResulted(const GameResultModel& result);
  void OnGameRemoved(const std::string& reason);
  void OnUserConnected(std::int64_t id);
  void OnUserDisconnected(std::int64_t id);
  void OnViewersCountChanged(std::int32_t count);
  void OnUserLiked(std::int64_t id);
  void OnUserDisliked(std::int64_t id);
  void OnCategoryMarked(std::int64_t id, std::int32_t category);
  void OnChoiceMarked(std::int64_t id, std::int32_t index);
  void OnExtraTime(float seconds);
  void OnTwoChoiceRemoved(const std::vector<std::int32_t>& indexes);

  // Raised after every change of the powerup count.
  engine::Event<int> OnUsablePowerupsCountChanged;
  // Raised after a state with a phase has been applied (autoplay and tests follow the match).
  engine::Event<GameEventType> OnPhaseApplied;
  // Raised when the results are known.
  engine::Event<GameResultModel> OnMatchEnded;

  // --- State
  GameView* View() const { return _view; }
  int PowerupsLeft() const { return PowerupsLeftToUse; }
  int CurrentTeam() const { return CurrentTeamTurn; }
  bool MyTurn() const { return _isMyTurn; }
  bool IsViewer() const { return !_localPlayer.has_value(); }
  bool FooterShown() const { return footerShown_; }
  const std::optional<PlayerModel>& LocalPlayer() const { return _localPlayer; }
  const std::vector<PlayerModel>& CurrentPlayers() const { return _currentPlayers; }
  std::optional<GameEventType> Phase() const { return phase_; }
  QString PhaseName() const;
  SceneState State() const { return state_; }
  QString SceneStateName() const;
  int MatchKind() const { return services_.matchKind ? services_.matchKind() : 0; }
  bool IsMatchEnded() const { return _isMatchEnded; }
  bool IsLeaving() const { return _isLeaveing; }
  bool IsGameStarted() const { return _isGameStarted; }
  bool ExitPopupOpen() const { return !_exitPInstance.isNull(); }
  // Categories the local team may pick now and whether an answer may be sent now (for a
  // driver that plays by itself).
  std::vector<std::int32_t> SelectableCategoryIds() const;
  std::vector<int> AnswerableChoices() const;

 signals:
  void stateChanged();

 private:
  void InitPlayers(bool instant);
  void InitPlayerHolders();
  // The seats from the current players, and the local player among them (a player who has
  // left counts as a viewer when `leaverIsViewer`).
  void LoadPlayers(bool instant, bool leaverIsViewer);
  void InitTeamScores(bool instant);
  engine::Task TeamScoresOverTime();
  engine::Task DelayedRestore(double delay);
  engine::Task Opening();
  void SetMyTurn(bool mine);
  void SetState(SceneState state);
  void ApplyTurnLook();
  bool LocalTeamOwns(int teamNumber) const;
  void BuyPowerup(std::int32_t price, const std::function<void()>& call);

  engine::FrameClock* clock_;
  MatchServices& services_;
  GameView* _view;
  GameHubCalls calls_;
  bool attached_ = false;
  engine::SubscriptionBag hubSubscriptions_;
  engine::SubscriptionBag backSubscription_;

  int CurrentTeamTurn = 0;
  int PowerupsLeftToUse = 0;
  bool _isMyTurn = false;
  std::optional<PlayerModel> _localPlayer;
  QPointer<QObject> _exitPInstance;
  std::vector<PlayerModel> _currentPlayers;
  bool _isMatchEnded = false, _isLeaveing = false, _isGameStarted = false;
  bool footerShown_ = false;
  std::vector<PlayerItem*> createdPlayers;
  std::optional<GameEventType> phase_;
  SceneState state_ = SceneState::Idle;
  engine::Lifetime tasks_;
};

template <class Hub>
void GameManager::Attach(Hub& hub) {
  hubSubscriptions_.Clear();
  attached_ = true;
  hubSubscriptions_ += hub.OnGameUpdated.Subscribe([this](const GameModel& m) { OnGameUpdated(m); });
  hubSubscriptions_ += hub.OnGameResulted.Subscribe([this](const GameResultModel& r) { OnGameResulted(r); });
  hubSubscriptions_ += hub.OnGameRemoved.Subscribe([this](const std::string& r) { OnGameRemoved(r); });
  hubSubscriptions_ += hub.OnConnected.Subscribe([this](std::int64_t id) { OnUserConnected(id); });
  hubSubscriptions_ += hub.OnDisconnected.Subscribe([this](std::int64_t id) { OnUserDisconnected(id); });
  hubSubscriptions_ +=
      hub.OnViewerCountChanged.Subscribe([this](std::int32_t n) { OnViewersCountChanged(n); });
  hubSubscriptions_ += hub.OnLiked.Subscribe([this](std::int64_t id) { OnUserLiked(id); });
  hubSubscriptions_ += hub.OnDisliked.Subscribe([this](std::int64_t id) { OnUserDisliked(id); });
  hubSubscriptions_ += hub.OnCategoryMarked.Subscribe(
      [this](std::int64_t id, std::int32_t category) { OnCategoryMarked(id, category); });
  hubSubscriptions_ += hub.OnChoiceMarkedAsAnswer.Subscribe(
      [this](std::int64_t id, std::int32_t index) { OnChoiceMarked(id, index); });
  hubSubscriptions_ += hub.OnExtraTimeAdded.Subscribe([this](float seconds) { OnExtraTime(seconds); });
  hubSubscriptions_ += hub.OnTwoChoicesRemoved.Subscribe(
      [this](const std::vector<std::int32_t>& indexes) { OnTwoChoiceRemoved(indexes); });
  Hub* h = &hub;
  calls_.markCategory = [h](std::int32_t id) { h->MarkCategory(id); };
  calls_.markAsAnswer = [h](std::int32_t index) { h->MarkAsAnswer(index); };
  calls_.addExtraTime = [h] { h->AddExtraTime(); };
  calls_.removeTwoChoices = [h] { h->RemoveTwoChoices(); };
}

}  // namespace dana::match
