#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/Settings.h"
#include "game/Match.h"
#include "game/MatchBroadcaster.h"
#include "game/QuestionBank.h"
#include "game/Scheduler.h"
#include "match/GameModel.h"
#include "store/Store.h"

namespace dana::server::game {

// A seat asked for when a match is made.
struct SeatRequest {
  int64_t userId = 0;
  std::string displayName;
  std::string avatar;
  int32_t teamNumber = 0;  // 1 to 4
  bool isBot = false;
};

struct MatchStart {
  std::string matchId;  // empty when the match did not start
  std::vector<match::PlayerModel> players;
  std::vector<int64_t> unpaid;  // could not pay the entry fee
  std::vector<int64_t> busy;    // already in a match
};

// Every running match of the server. Calls come from hub and REST threads, timers from the
// scheduler's: each match has its own lock, held while its rules run and never while its
// events are sent; a match's events go out in the order they happened. The index of users
// has a short lock of its own, so no lock spans matches.
//
// The entry fee is taken when a match is recorded as running; rewards are written with its
// end, in one transaction. A match that cannot be finished, or is still running when the
// engine shuts down or the server restarts, gives the fees back.
class GameEngine {
 public:
  GameEngine(Store& store, const Settings& settings, Scheduler& scheduler, MatchBroadcaster& broadcaster,
             std::shared_ptr<const QuestionBank> bank);
  ~GameEngine();
  GameEngine(const GameEngine&) = delete;
  GameEngine& operator=(const GameEngine&) = delete;

  // Starts a match for these seats, taking `entryFee` from each person's account. Refused
  // (nothing taken, nothing started) when a person is in a match already or cannot pay.
  MatchStart StartMatch(match::GameType type, const std::vector<SeatRequest>& seats, int32_t entryFee);

  // The calls of a player, on the match the user plays in.
  CallResult MarkCategory(int64_t userId, int32_t categoryId);
  CallResult MarkAsAnswer(int64_t userId, int32_t choiceIndex);
  CallResult AddExtraTime(int64_t userId);
  CallResult RemoveTwoChoices(int64_t userId);
  CallResult Like(int64_t userId);
  CallResult Dislike(int64_t userId);
  // Leaves the user's match in any phase, as a player or a viewer; false when the user is in
  // none.
  bool Leave(int64_t userId);

  enum class ViewerJoin { Joined, NoSuchGame, AlreadyPlaying };
  // Lets the user watch a running match (a player who has left it may come back to it this
  // way). A viewer of another match stops watching that one; a user who plays in a match, or
  // whose match is being started, is refused. Joining the watched match again changes nothing.
  ViewerJoin JoinAsViewer(int64_t userId, const std::string& gameId);

  // The user's first game-hub connection opened, or the last one closed.
  void Connected(int64_t userId);
  void Disconnected(int64_t userId);

  // The running matches as the list of live games shows them, oldest first.
  std::vector<matchmaking::LiveGame> LiveGames() const;
  // While a user watches the list, every change of it is sent to them on the main hub:
  // "LiveGameAddedOrUpdated" (a match started, a player left, the viewer count changed) and
  // "LiveGameRemoved" (it ended).
  void SetWatchingLiveGames(int64_t userId, bool watching);
  bool IsWatchingLiveGames(int64_t userId) const;

  // The running match the user plays in (or watches), as the board shows it now.
  std::optional<match::GameModel> GameOf(int64_t userId) const;
  bool IsInMatch(int64_t userId) const;
  std::size_t RunningMatches() const;
  // False once shut down, or when the bank has no question to ask.
  bool CanStartMatches() const { return !shutDown_ && !bank_->Empty(); }

  // Called once a match is over (finished or removed), with its seats, outside any lock.
  void OnMatchClosed(std::function<void(const std::vector<MatchSeat>&)> handler);

  // Ends every running match: fees back, "GameRemoved" with `reason`. Later calls are refused.
  void Shutdown(const std::string& reason);

 private:
  struct Slot;
  using SlotPtr = std::shared_ptr<Slot>;

  SlotPtr SlotOf(int64_t userId) const;
  // Runs `call` on the user's match under its lock, then schedules, persists and sends.
  CallResult WithMatch(int64_t userId, const std::function<CallResult(Match&, TimePoint)>& call);
  // After a change, under the slot's lock: timers scheduled, the end written, events queued.
  void Settle(const SlotPtr& slot);
  void Deliver(Slot& slot);
  void Schedule(const SlotPtr& slot, const TimerRequest& timer);
  void Close(const SlotPtr& slot, const std::optional<std::string>& removedReason);
  // Under the slot's lock: the list's change, queued for those watching the list now.
  void QueueLiveChange(Slot& slot, HubEvent event);
  TimePoint Now() const { return clock_(); }

  Store& store_;
  const Settings& settings_;
  Scheduler& scheduler_;
  Clock clock_;
  MatchBroadcaster& broadcaster_;
  std::shared_ptr<const QuestionBank> bank_;

  mutable std::mutex indexMutex_;
  std::unordered_map<int64_t, SlotPtr> byUser_;  // a null slot: a match being started
  std::unordered_map<std::string, SlotPtr> byId_;
  std::vector<std::function<void(const std::vector<MatchSeat>&)>> closedHandlers_;
  mutable std::mutex watchersMutex_;
  std::set<int64_t> liveWatchers_;
  std::atomic<bool> shutDown_{false};
};

}  // namespace dana::server::game
