#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "core/Clock.h"
#include "game/BotBrain.h"
#include "game/MatchBroadcaster.h"
#include "game/QuestionBank.h"
#include "match/GameModel.h"
#include "match/GameResultModel.h"
#include "matchmaking/LiveGamesModel.h"
#include "store/MatchRecords.h"

namespace dana::server::game {

// One seat of a match. In a match for individuals every seat is a team of its own; a team of
// two is two seats with one team number.
struct MatchSeat {
  int64_t userId = 0;
  std::string displayName;
  std::string avatar;
  int32_t teamNumber = 0;  // 1 to 4
  int32_t seat = 0;
  bool isBot = false;
  bool connected = false;  // a game-hub connection is open (bots always are)
  bool hasLeft = false;
};

// Why a call of a player was refused; nothing in the match changed.
enum class CallFault {
  None,
  NotAPlayer,
  HasLeft,
  WrongPhase,
  NotYourTurn,
  BadChoice,
  AlreadyUsed,
  NoHintsLeft,
  NotEnoughCoins,
  TooFast,
  MatchOver,
};

struct CallResult {
  CallFault fault = CallFault::None;
  std::string message;  // for the caller, empty when accepted
  bool Ok() const { return fault == CallFault::None; }
};

CallResult Accepted();
CallResult Refused(CallFault fault);

// An event of the match for its audience.
struct OutgoingEvent {
  HubChannel channel = HubChannel::Game;
  std::vector<int64_t> recipients;
  HubEvent event;
};

// A wait the match asks for; the engine runs OnTimer at `at`. Timers whose token no longer
// matches (the phase moved on, the deadline changed) do nothing.
enum class TimerKind { PhaseEnd, Settle, BotStep };
struct TimerRequest {
  TimePoint at;
  TimerKind kind = TimerKind::PhaseEnd;
  uint64_t token = 0;
  int64_t userId = 0;    // BotStep: the bot
  std::size_t step = 0;  // BotStep: which of its planned marks
};

// The end of a match: the result every player is shown, and what each seat takes away.
struct MatchOutcome {
  match::GameResultModel result;
  std::vector<MatchSeatOutcome> seats;
};

struct MatchSetup {
  std::string id;
  match::GameType type = match::GameType::Ranked;
  std::vector<MatchSeat> seats;
  uint64_t seed = 0;
};

// The rules of one running match as a state machine over the server's clock: the phases in
// turn order, marks and their settling, powerups, reactions, leaving and the end. It knows
// nothing of threads, sockets or the store: the engine holds its lock, passes the time in,
// and after every call takes the events to send and the waits to schedule. Each call either
// changes the match and says so with events, or is refused and changes nothing.
class Match {
 public:
  // Takes coins from a player for a powerup; false when the player cannot pay.
  using SpendCoins = std::function<bool(int64_t userId, int32_t coins)>;

  Match(MatchSetup setup, std::shared_ptr<const QuestionBank> bank, const Settings& settings,
        SpendCoins spend);

  const std::string& Id() const { return id_; }
  match::GameType Type() const { return type_; }
  const std::vector<MatchSeat>& Seats() const { return seats_; }
  bool Finished() const { return outcome_.has_value(); }
  // The end, once the match has finished.
  const std::optional<MatchOutcome>& Outcome() const { return outcome_; }
  // A seated player who has not left.
  bool IsActivePlayer(int64_t userId) const;
  // Who receives the match's events: players who have not left, and viewers.
  std::vector<int64_t> Audience() const;
  bool IsViewer(int64_t userId) const { return viewers_.count(userId) > 0; }
  std::vector<int64_t> Viewers() const;
  // Viewers with a game-hub connection open: the match's viewer count.
  int32_t ViewerCount() const;
  match::GameEventType Phase() const { return phase_.type; }
  int32_t CurrentTeam() const;

  void Start(TimePoint now);
  CallResult MarkCategory(int64_t userId, int32_t categoryId, TimePoint now);
  CallResult MarkAsAnswer(int64_t userId, int32_t choiceIndex, TimePoint now);
  CallResult AddExtraTime(int64_t userId, TimePoint now);
  CallResult RemoveTwoChoices(int64_t userId, TimePoint now);
  CallResult React(int64_t userId, bool like, TimePoint now);
  // Marks the player as gone for good; their side's turns pass once all of it has left, and
  // the match ends when no person is left in it. False when not an active player.
  bool Leave(int64_t userId, TimePoint now);
  // A viewer watches until they leave or the match ends; a player who has left may come back
  // as one. They count as watching while their game-hub connection is open (SetConnected).
  // False when the match is over or the user still plays in it.
  bool AddViewer(int64_t userId);
  // False when the user was no viewer.
  bool RemoveViewer(int64_t userId);
  // For a player or a viewer.
  void SetConnected(int64_t userId, bool connected, TimePoint now);
  void OnTimer(const TimerRequest& timer, TimePoint now);

  // The match as the list of live games shows it: the players still in it by seat, when it
  // started, how many watch.
  matchmaking::LiveGame LiveView() const;

  // The whole state as players see it, with the time left of the phase at `now`.
  match::GameModel Snapshot(TimePoint now, bool withChat = false) const;

  std::vector<OutgoingEvent> TakeEvents();
  std::vector<TimerRequest> TakeTimers();

 private:
  struct PhaseState {
    match::GameEventType type = match::GameEventType::ShowingTurnDirection;
    TimePoint deadline;
    double totalSeconds = 0;
    uint64_t seq = 0;            // changes with every phase
    uint64_t deadlineToken = 0;  // changes with every new deadline
  };
  struct Mark {
    int32_t value = 0;
    TimePoint at;
  };
  struct TeamState {
    int32_t number = 0;
    int32_t points = 0;
    int32_t hintsLeft = 0;
  };
  struct Choice {
    int32_t value = 0;
    TimePoint at;  // when the last of its marks was made
  };

  MatchSeat* FindSeat(int64_t userId);
  const MatchSeat* FindSeat(int64_t userId) const;
  TeamState* FindTeam(int32_t number);
  const TeamState* FindTeam(int32_t number) const;
  bool TeamHasLeft(int32_t number) const;
  bool AllPeopleLeft() const;
  CallResult CheckOnTurn(int64_t userId, match::GameEventType phase) const;

  void EnterPhase(match::GameEventType type, double seconds, TimePoint now);
  void EndPhase(TimePoint now);
  void BuildOrder();
  void BeginTeamTurn(TimePoint now);
  void NextTurn(TimePoint now);
  void EnterCategories(TimePoint now);
  void EnterQuestion(TimePoint now);
  void SettleCategory();
  void SettleAnswer();
  void Finish(TimePoint now);

  std::map<int64_t, Mark>& CurrentMarks();
  std::optional<Choice> SideChoice(const std::map<int64_t, Mark>& marks) const;
  void EvaluateAgreement(TimePoint now, bool marksChanged);
  void PlanBots();
  void RunBotStep(int64_t botId, std::size_t step, TimePoint now);
  CallResult PlaceMark(int64_t userId, int32_t value, TimePoint now);

  void Emit(const std::vector<int64_t>& to, std::string target, std::vector<wire::Json> arguments);
  void PushUpdate(TimePoint now);
  match::GameQuestionModel QuestionModel(bool withAnswer) const;

  std::string id_;
  match::GameType type_;
  std::vector<MatchSeat> seats_;
  std::shared_ptr<const QuestionBank> bank_;
  const Settings& settings_;
  const MatchSettings& rules_;
  SpendCoins spend_;
  std::mt19937_64 rng_;

  std::vector<TeamState> teams_;  // by team number
  std::vector<match::CategoryModel> offered_;
  std::vector<int32_t> available_;  // in display order
  std::map<int64_t, BotBrain> brains_;
  std::map<int64_t, std::vector<BotStep>> botPlans_;
  std::map<int64_t, bool> viewers_;  // user id -> a game-hub connection is open
  std::map<int64_t, TimePoint> lastReaction_;

  TimePoint startedAt_;
  PhaseState phase_;
  uint64_t phaseCounter_ = 0;
  uint64_t deadlineCounter_ = 0;
  int32_t cycle_ = 0;
  int32_t starter_ = 0;
  match::Direction direction_ = match::Direction::Clockwise;
  std::vector<int32_t> order_;
  std::size_t turn_ = 0;

  std::map<int64_t, Mark> categoryMarks_;
  std::optional<int32_t> selectedCategory_;
  const BankQuestion* question_ = nullptr;
  std::set<int32_t> usedQuestions_;
  std::map<int64_t, Mark> answerMarks_;
  std::vector<int32_t> wrongChoices_;
  std::optional<int64_t> extraTimeBy_;
  std::optional<int64_t> removeTwoBy_;
  TimePoint questionStart_;
  std::optional<int32_t> settledAnswer_;

  bool settlePending_ = false;
  uint64_t settleToken_ = 0;

  std::optional<MatchOutcome> outcome_;
  std::vector<OutgoingEvent> events_;
  std::vector<TimerRequest> timers_;
};

}  // namespace dana::server::game
