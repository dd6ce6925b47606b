/*
 * Keeps the board's display state in plain fields and hands categories, questions, powerup buttons
 * and results to child views that QML sees as fixed pointers. A call from the match side either
 * forwards to a child, as MarkCategory and MarkAnswer do, or updates the view's own state. The
 * layout cannot write these properties; it rereads them on their notify signals: playersChanged
 * and teamScoresChanged for the lists, `changed` for the single values. Used powerups are
 * remembered in three flags tied to one question, and timed highlighting runs as tasks held by
 * sweeps_.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Task.h"
#include "match/BoardHooks.h"
#include "match/BoardItem.h"
#include "match/CategoryPanel.h"
#include "match/EventModel.h"
#include "match/GameResultModel.h"
#include "match/PlayerItem.h"
#include "match/PowerupButton.h"
#include "match/QuestionBoxView.h"
#include "match/ResultView.h"
#include "match/TeamScoreView.h"

namespace dana::match {

// Only declared here, so inline methods in this header cannot call into the manager; code that
// does belongs where the full class is included.
class GameManager;

// The match board: seats, team scores, viewer counter, category panel, question box,
// powerup bar, chat and microphone controls, and the results. It does no networking; it
// shows what the match controller tells it, and the layout binds to its properties.
class GameView : public BoardItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QList<QObject*> players READ Players NOTIFY playersChanged)
  Q_PROPERTY(QList<QObject*> teamScores READ TeamScores NOTIFY teamScoresChanged)
  Q_PROPERTY(int playerCount READ PlayerCount NOTIFY playersChanged)
  Q_PROPERTY(QString spectatorsCount READ SpectatorsCount NOTIFY changed)
  Q_PROPERTY(bool spectatorsShown READ SpectatorsShown NOTIFY changed)
  Q_PROPERTY(bool chatButtonInteractable READ ChatButtonInteractable NOTIFY changed)
  Q_PROPERTY(bool microphoneEnabled READ MicrophoneEnabled NOTIFY changed)
  Q_PROPERTY(bool chatOpen READ ChatOpen NOTIFY changed)
  Q_PROPERTY(bool powerupsShown READ PowerupsShown NOTIFY changed)
  Q_PROPERTY(int powerupsLeft READ PowerupsLeft NOTIFY changed)
  Q_PROPERTY(int turnDirection READ TurnDirection NOTIFY changed)
  Q_PROPERTY(dana::match::PowerupButton* extraTime READ ExtraTimeButton CONSTANT)
  Q_PROPERTY(dana::match::PowerupButton* remove2 READ Remove2Button CONSTANT)
  Q_PROPERTY(dana::match::PowerupButton* viewersChoice READ ViewersChoiceButton CONSTANT)
  Q_PROPERTY(dana::match::CategoryPanel* categoryPanel READ Categories CONSTANT)
  Q_PROPERTY(dana::match::QuestionBoxView* questionBox READ QuestionBox CONSTANT)
  Q_PROPERTY(dana::match::ResultView* results READ Results CONSTANT)

 public:
  // Length of one highlight step; four steps take 4 x 0.15 = 0.6 seconds.
  static constexpr double kSweepStepSeconds = 0.15;

  explicit GameView(GameManager* manager, engine::FrameClock* clock = nullptr);
  ~GameView() override;

  // The board's start: entries and scores removed, counter hidden, powerups set up and off,
  // results hidden.
  void Init();

  std::vector<PlayerItem*> AddPlayers(const std::vector<PlayerModel>& players, bool instant);
  void ShowTurnIndicators(const ShowingTurnDirection& data);
  void HightlightCurrentTeam(const ShowingTeamTurnStart& data);
  void AddTeamScore(int teamNumber);
  void UpdateTeamScore(int teamNumber, int score);
  void UpdateConnection(std::int64_t userId, bool connected);
  void UpdateLeftGameStatus(std::int64_t userId, bool left);
  void UserLiked(std::int64_t userId);
  void UserDisliked(std::int64_t userId);
  void SetSpectatorsCount(int count);
  void SetAsMyTurn();
  void SetAsOpponentTurn();
  // The layout can read chatOpen but not assign it, so closing the chat has to go through the
  // view.
  void HideChat() { Set(chatOpen_, false); }

  void ShowCategories(const EventModel& eventModel, const std::vector<CategoryModel>& allCategories,
                      const std::vector<std::int32_t>& availableCategoryIds, int teamTurn, bool isResult);
  void ShowSelectCategoryResult(const ShowingSelectedCategory& data) {
    categoryPanel_->FinalizeSelection(data);
  }
  // Takes the category's id, not its position in the panel; MarkAnswer below takes an index
  // instead.
  void MarkCategory(std::int64_t userId, std::int32_t categoryId) {
    categoryPanel_->MarkCategory(userId, categoryId);
  }
  void HideCategories();

  void ShowQuestion(const EventModel& data, const GameQuestionModel& gameQuestion,
                    QuestionBoxView::Action onA, QuestionBoxView::Action onB, QuestionBoxView::Action onC,
                    QuestionBoxView::Action onD, bool isMyTurn);
  void HideQuestion();
  void ShowAnswerResult(const EventModel& eventModel);
  void MarkAnswer(std::int64_t userId, int index) { questionBox_->MarkAnswer(userId, index); }
  void Remove2Choice(const std::vector<std::int32_t>& indexes) { questionBox_->RemoveTwoChoices(indexes); }
  void AddExtraTime(double seconds) { questionBox_->AddExtraTime(seconds); }
  // Refers to the question box's own model, so it follows later changes there. Test it for a value
  // before use, and copy it if it has to survive the next change.
  const std::optional<ShowingQuestion>& GetQuestionModel() const { return questionBox_->CurrentModel; }

  void SetupPowerups();
  void EnablePowerups();
  void DisablePowerups();
  // A powerup used on the question on screen stays off until the next question, also through
  // the updates that follow its use.
  void DisableExtraTime() {
    // The mark is set before Disable(), so whatever runs because of the disabling already finds
    // the powerup used.
    extraTimeUsed_ = true;
    extraTime_->Disable();
  }
  // Same pattern as extra time with a flag of its own: using this powerup does not mark the other
  // two as used.
  void DisableRemove2() {
    remove2Used_ = true;
    remove2_->Disable();
  }
  void DisableViewersChoice() {
    viewersChoiceUsed_ = true;
    viewersChoice_->Disable();
  }
  void OnPowerupsCountChanged(int count);
  void ShowPowerups();
  void HidePowerups();

  // The end of the match: chat closed, the results shown on the next run of the main-thread
  // queue, the end reported to analytics.
  void ShowResults(const GameResultModel& result);

  // --- State
  QList<QObject*> Players() const { return QList<QObject*>(_players.begin(), _players.end()); }
  // The live vector, not a copy: adding or clearing players while iterating over it invalidates
  // the iterators.
  const std::vector<PlayerItem*>& PlayerItems() const { return _players; }
  // Shares playersChanged with the players list, so one signal refreshes both bindings.
  int PlayerCount() const { return static_cast<int>(_players.size()); }
  // Builds a new list of base-class pointers on each read, the form QML can take. The result is a
  // snapshot; the layout sees later additions only after teamScoresChanged.
  QList<QObject*> TeamScores() const { return QList<QObject*>(_teamScores.begin(), _teamScores.end()); }
  const std::vector<TeamScoreView*>& TeamScoreViews() const { return _teamScores; }
  PlayerItem* FindPlayer(std::int64_t userId) const;
  // Can be empty, so check it before dereferencing.
  const std::optional<PlayerModel>& LocalPlayer() const { return _localPlayer; }
  QString SpectatorsCount() const { return spectatorsCount_; }
  bool SpectatorsShown() const { return spectatorsShown_; }
  bool ChatButtonInteractable() const { return chatButtonInteractable_; }
  bool MicrophoneEnabled() const { return microphoneEnabled_; }
  bool ChatOpen() const { return chatOpen_; }
  bool PowerupsShown() const { return _isPowerupsShown; }
  int PowerupsLeft() const { return powerupsLeft_; }
  int TurnDirection() const { return turnDirection_; }
  PowerupButton* ExtraTimeButton() const { return extraTime_; }
  PowerupButton* Remove2Button() const { return remove2_; }
  PowerupButton* ViewersChoiceButton() const { return viewersChoice_; }
  CategoryPanel* Categories() const { return categoryPanel_; }
  QuestionBoxView* QuestionBox() const { return questionBox_; }
  ResultView* Results() const { return results_; }
  // Asks the task holder instead of keeping a separate flag, so no flag has to be reset when a
  // sweep ends or is cancelled. It is no property and has no notify signal; a caller has to poll
  // it.
  bool SweepRunning() const { return sweeps_.RunningCount() > 0; }

  // Team numbers of the entries lit at each step of the last sweep (for the log and tests).
  const std::vector<int>& LastSweep() const { return lastSweep_; }

 signals:
  void playersChanged();
  void teamScoresChanged();

 private:
  // The list is passed by value because a coroutine keeps its own copy of such a parameter across
  // suspensions, where a reference could dangle. The copy protects the list only, not the items it
  // points to.
  engine::Task Sweep(std::vector<PlayerItem*> order);
  void ClearPlayers();
  bool LocalOwnsQuestion(int teamNumber) const;

  GameManager* _gameManager;
  engine::FrameClock* clock_;
  // MarkedButton keeps a bare pointer to its hooks, so a button given the address of this member
  // must not be used after the view is gone.
  BoardHooks hooks_;
  // Holds bare pointers: clearing this vector or the score vector below deletes no item, so their
  // lifetime has to be handled separately.
  std::vector<PlayerItem*> _players;
  std::vector<TeamScoreView*> _teamScores;
  std::optional<PlayerModel> _localPlayer;
  QString spectatorsCount_;
  bool spectatorsShown_ = false;
  bool chatButtonInteractable_ = true, microphoneEnabled_ = false, chatOpen_ = false;
  bool _isPowerupsShown = false;
  int powerupsLeft_ = 0;
  // The question (id, team) the used-powerup marks belong to.
  std::pair<std::int32_t, std::int32_t> powerupQuestion_{-1, -1};
  // These three marks count only for the question in powerupQuestion_ and have to be cleared
  // together when that pair changes; one carried over would count against the next question.
  bool extraTimeUsed_ = false;
  bool remove2Used_ = false;
  bool viewersChoiceUsed_ = false;
  int turnDirection_ = 0;
  // The child pointers have no default value. The constructor must set them all, since the inline
  // forwarding methods dereference them unchecked, and must not replace them later, since QML
  // treats CONSTANT properties as fixed.
  PowerupButton* extraTime_;
  PowerupButton* remove2_;
  PowerupButton* viewersChoice_;
  CategoryPanel* categoryPanel_;
  QuestionBoxView* questionBox_;
  ResultView* results_;
  std::vector<int> lastSweep_;
  // A callback can keep a weak or shared pointer to this flag beyond the view's life, which a
  // plain `this` does not allow it to check.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  // Declared last and therefore destroyed first, while the fields above still exist; keep it at
  // the end.
  engine::Lifetime sweeps_;
};

}  // namespace dana::match
