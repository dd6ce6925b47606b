/*
 * Runs each match in a slot that pairs the match rules with a lock and an outbox of events. A call
 * or timer finds the slot, changes the match under the slot's lock, lets Settle schedule timers,
 * queue events and write the end, then unlocks and calls Deliver to send the queue. Two maps under
 * the index lock lead from user id and match id to the slot; where both locks are needed together,
 * the slot's is taken first. A match ends through Close, which drops it from both maps, and the
 * closed handlers run once its last events have been sent.
 */
#include "game/GameEngine.h"

#include <algorithm>
#include <random>
#include <utility>

#include "core/Crypto.h"
#include "wire/Log.h"

namespace dana::server::game {
namespace {

// What players read when a match cannot go on and their entry fee is given back.
constexpr const char* kMatchFailedReason =
    "بازی به دلیل خطای سرور متوقف شد؛ "
    "سکه‌های ورودی شما بازگردانده شد.";

// Formats 16 random bytes as a UUID: 32 hex digits with dashes before bytes 4, 6, 8 and 10, so 36
// characters in all.
std::string NewMatchId() {
  const std::string bytes = RandomBytes(16);
  static const char* const hex = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Unsigned, because a plain char may be negative and the shift below would then index outside
    // the digit table.
    auto b = static_cast<unsigned char>(bytes[i]);
    // The mask keeps the low four bits and replaces the high ones: 0xAB becomes 0x4B here, and a
    // byte 8 of 0xFF becomes 0xBF below.
    if (i == 6) b = static_cast<unsigned char>((b & 0x0F) | 0x40);  // version 4
    if (i == 8) b = static_cast<unsigned char>((b & 0x3F) | 0x80);  // variant
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(hex[b >> 4]);
    out.push_back(hex[b & 0x0F]);
  }
  return out;
}

uint64_t NewSeed() {
  const std::string bytes = RandomBytes(8);
  uint64_t seed = 0;
  // The first byte ends up highest. Without the unsigned cast a byte of 0xFF could be
  // sign-extended and set every higher bit of the seed.
  for (char c : bytes) seed = (seed << 8) | static_cast<unsigned char>(c);
  return seed;
}

void LogWarning(const std::string& text) {
  wire::Log(wire::LogLevel::Warning, "GameEngine:: " + text);
}

}  // namespace

// One match with what its threads share; the mutex guards the other fields. A thread that holds a
// SlotPtr may still reach it after Close took it out of the maps, so code must check `closed`
// after locking.
struct GameEngine::Slot {
  explicit Slot(Match m) : match(std::move(m)) {}
  std::mutex mutex;
  Match match;
  std::vector<OutgoingEvent> outbox;
  bool delivering = false;
  bool closed = false;
  bool closeAnnounced = false;
  // What the list of live games last showed of the match: its seats still in play and
  // its viewer count.
  std::optional<std::pair<std::size_t, int32_t>> liveShown;
};

GameEngine::GameEngine(Store& store, const Settings& settings, Scheduler& scheduler,
                       MatchBroadcaster& broadcaster, std::shared_ptr<const QuestionBank> bank)
    : store_(store),
      settings_(settings),
      scheduler_(scheduler),
      clock_(scheduler.GetClock()),
      broadcaster_(broadcaster),
      bank_(std::move(bank)) {}

GameEngine::~GameEngine() = default;

// Handlers are added here and walked in Deliver without a lock, so register them before the first
// match starts.
void GameEngine::OnMatchClosed(std::function<void(const std::vector<MatchSeat>&)> handler) {
  closedHandlers_.push_back(std::move(handler));
}

// Null means either no match or a match still being started; callers treat both as no match. The
// returned copy keeps the slot alive after the index lock is released.
GameEngine::SlotPtr GameEngine::SlotOf(int64_t userId) const {
  std::lock_guard lock(indexMutex_);
  const auto it = byUser_.find(userId);
  return it == byUser_.end() ? nullptr : it->second;
}

// Counts the null entry too, so a user is in a match from the moment StartMatch holds them.
// Viewers count as well.
bool GameEngine::IsInMatch(int64_t userId) const {
  std::lock_guard lock(indexMutex_);
  return byUser_.count(userId) > 0;
}

std::size_t GameEngine::RunningMatches() const {
  std::lock_guard lock(indexMutex_);
  return byId_.size();
}

// Goes in three steps: hold the people in the index, record the match and its fees in the store,
// then publish the slot and start the rules. The store is called with no engine lock held, and
// until the slot is published every way out frees the held users.
MatchStart GameEngine::StartMatch(match::GameType type, const std::vector<SeatRequest>& seats,
                                  int32_t entryFee) {
  MatchStart start;
  if (shutDown_ || seats.empty() || bank_->Empty()) return start;
  std::vector<int64_t> people;
  for (const SeatRequest& s : seats) {
    if (!s.isBot) people.push_back(s.userId);
  }
  {
    // The check and the hold share one lock, so two starts naming the same person cannot both get
    // through.
    std::lock_guard lock(indexMutex_);
    for (int64_t id : people) {
      if (byUser_.count(id)) start.busy.push_back(id);
    }
    if (!start.busy.empty()) return start;
    for (int64_t id : people) byUser_[id] = nullptr;  // held while the match is recorded
  }
  // Erases only entries that are still null, so an entry that points to a real match is left
  // alone.
  auto release = [&] {
    std::lock_guard lock(indexMutex_);
    for (int64_t id : people) {
      const auto it = byUser_.find(id);
      if (it != byUser_.end() && !it->second) byUser_.erase(it);
    }
  };

  const TimePoint now = Now();
  const std::string id = NewMatchId();
  MatchBeginRecord record{id, static_cast<int32_t>(type), ToUnixSeconds(now), {}};
  MatchSetup setup{id, type, {}, NewSeed()};
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const SeatRequest& s = seats[i];
    const auto seatNumber = static_cast<int32_t>(i + 1);
    // Bots pay nothing, and a negative fee counts as zero.
    record.seats.push_back(MatchSeatRecord{s.userId, s.teamNumber, seatNumber, s.isBot, s.displayName,
                                           s.avatar, s.isBot ? 0 : std::max(0, entryFee)});
    setup.seats.push_back(MatchSeat{s.userId, s.displayName, s.avatar, s.teamNumber, seatNumber, s.isBot});
  }
  try {
    start.unpaid = store_.BeginMatch(record);
  } catch (const std::exception& e) {
    LogWarning(std::string("StartMatch:: cannot record the match: ") + e.what());
    release();
    return start;
  }
  // One person who cannot pay stops the whole start; the caller sees an empty matchId and the list
  // of unpaid users.
  if (!start.unpaid.empty()) {
    release();
    return start;
  }

  // Handed to the match, which outlives this function, so the id is captured by value. A store
  // error is turned into false and reaches the rules as a refused payment instead of an exception.
  auto spend = [this, id](int64_t userId, int32_t coins) {
    try {
      return store_.SpendMatchCoins(id, userId, coins);
    } catch (const std::exception& e) {
      LogWarning(std::string("SpendMatchCoins:: ") + e.what());
      return false;
    }
  };
  auto slot = std::make_shared<Slot>(Match(std::move(setup), bank_, settings_, std::move(spend)));
  {
    std::lock_guard lock(indexMutex_);
    // Replaces the null holds, which makes the match reachable for player calls. Bots get no entry
    // by user.
    for (int64_t userId : people) byUser_[userId] = slot;
    byId_[id] = slot;
  }
  {
    std::lock_guard lock(slot->mutex);
    slot->match.Start(now);
    start.players = slot->match.Snapshot(now).Players;
    Settle(slot);
  }
  // Deliver takes the slot's mutex itself, so the block above must have released it.
  Deliver(*slot);
  start.matchId = id;
  wire::Log(wire::LogLevel::Info, "GameEngine:: StartMatch:: match " + id + " with " +
                                      std::to_string(people.size()) + " people and " +
                                      std::to_string(seats.size() - people.size()) + " bots");
  return start;
}

// `call` runs with the slot's lock held, so it must not use engine methods that lock the same
// slot, such as GameOf. It may take the index lock, as Leave does.
CallResult GameEngine::WithMatch(int64_t userId, const std::function<CallResult(Match&, TimePoint)>& call) {
  if (shutDown_) return Refused(CallFault::MatchOver);
  const SlotPtr slot = SlotOf(userId);
  if (!slot) return Refused(CallFault::NotAPlayer);
  CallResult result;
  {
    std::lock_guard lock(slot->mutex);
    // The match can close between the lookup and this lock; the pointer is still valid then, but
    // the rules must not run again.
    if (slot->closed) return Refused(CallFault::MatchOver);
    result = call(slot->match, Now());
    Settle(slot);
  }
  Deliver(*slot);
  return result;
}

CallResult GameEngine::MarkCategory(int64_t userId, int32_t categoryId) {
  return WithMatch(userId, [&](Match& m, TimePoint now) { return m.MarkCategory(userId, categoryId, now); });
}

CallResult GameEngine::MarkAsAnswer(int64_t userId, int32_t choiceIndex) {
  return WithMatch(userId, [&](Match& m, TimePoint now) { return m.MarkAsAnswer(userId, choiceIndex, now); });
}

CallResult GameEngine::AddExtraTime(int64_t userId) {
  return WithMatch(userId, [&](Match& m, TimePoint now) { return m.AddExtraTime(userId, now); });
}

CallResult GameEngine::RemoveTwoChoices(int64_t userId) {
  return WithMatch(userId, [&](Match& m, TimePoint now) { return m.RemoveTwoChoices(userId, now); });
}

// Like and Dislike share one rule and differ only in the flag passed to React.
CallResult GameEngine::Like(int64_t userId) {
  return WithMatch(userId, [&](Match& m, TimePoint now) { return m.React(userId, true, now); });
}

CallResult GameEngine::Dislike(int64_t userId) {
  return WithMatch(userId, [&](Match& m, TimePoint now) { return m.React(userId, false, now); });
}

// Watching is tried first, and the player rule runs only when the user was no viewer. The answer
// comes back through `left`, which stays false when WithMatch refuses before running the lambda.
bool GameEngine::Leave(int64_t userId) {
  bool left = false;
  const SlotPtr slot = SlotOf(userId);
  WithMatch(userId, [&](Match& m, TimePoint now) {
    left = m.RemoveViewer(userId) || m.Leave(userId, now);
    if (left) {
      // Gone for good: free to search again, and no longer taken back into this match.
      std::lock_guard lock(indexMutex_);
      const auto it = byUser_.find(userId);
      if (it != byUser_.end() && it->second == slot) byUser_.erase(it);
    }
    return Accepted();
  });
  return left;
}

// Holds at most one slot lock at a time: the user's current match is examined and unlocked before
// Leave locks it again, and the target is locked only afterwards. Two users switching between the
// same two matches therefore cannot block each other.
GameEngine::ViewerJoin GameEngine::JoinAsViewer(int64_t userId, const std::string& gameId) {
  if (shutDown_) return ViewerJoin::NoSuchGame;
  SlotPtr target;
  {
    std::lock_guard lock(indexMutex_);
    const auto it = byId_.find(gameId);
    if (it != byId_.end()) target = it->second;
  }
  if (!target) return ViewerJoin::NoSuchGame;
  // A viewer of another match stops watching it; a player of another match is refused.
  // (A match that closed meanwhile has let them go.)
  if (const SlotPtr current = SlotOf(userId); current && current != target) {
    // Both stay false when that match has closed, since Close has already removed its users from
    // the index.
    bool watching = false, playing = false;
    {
      std::lock_guard lock(current->mutex);
      if (!current->closed) {
        watching = current->match.IsViewer(userId);
        playing = !watching;
      }
    }
    if (playing) return ViewerJoin::AlreadyPlaying;
    if (watching) Leave(userId);
  }
  {
    std::lock_guard lock(target->mutex);
    // Checked again under the lock, because the target may have ended since it was looked up.
    if (target->closed || target->match.Finished()) return ViewerJoin::NoSuchGame;
    std::lock_guard index(indexMutex_);
    const auto it = byUser_.find(userId);
    // Another match of theirs (or one being started for them) came first.
    if (it != byUser_.end() && it->second != target) return ViewerJoin::AlreadyPlaying;
    if (!target->match.AddViewer(userId)) return ViewerJoin::AlreadyPlaying;  // plays in it
    // Written while the target's lock is still held, so Close cannot run between adding the viewer
    // and indexing them and leave an entry for a closed match.
    byUser_[userId] = target;
  }
  wire::Log(wire::LogLevel::Info,
            "GameEngine:: JoinAsViewer:: user " + std::to_string(userId) + " watches match " + gameId);
  return ViewerJoin::Joined;
}

// The result is dropped on purpose: for a user without a match, WithMatch refuses and nothing
// changes.
void GameEngine::Connected(int64_t userId) {
  WithMatch(userId, [&](Match& m, TimePoint now) {
    m.SetConnected(userId, true, now);
    return Accepted();
  });
}

void GameEngine::Disconnected(int64_t userId) {
  WithMatch(userId, [&](Match& m, TimePoint now) {
    m.SetConnected(userId, false, now);
    return Accepted();
  });
}

std::optional<match::GameModel> GameEngine::GameOf(int64_t userId) const {
  const SlotPtr slot = SlotOf(userId);
  if (!slot) return std::nullopt;
  std::lock_guard lock(slot->mutex);
  if (slot->closed) return std::nullopt;
  return slot->match.Snapshot(Now(), true);
}

// Copies the slots first and locks each one after the index lock is gone. Locking a slot inside
// the index lock would reverse the order used by Close and could deadlock.
std::vector<matchmaking::LiveGame> GameEngine::LiveGames() const {
  std::vector<SlotPtr> slots;
  {
    std::lock_guard lock(indexMutex_);
    for (const auto& [id, slot] : byId_) slots.push_back(slot);
  }
  std::vector<matchmaking::LiveGame> games;
  for (const SlotPtr& slot : slots) {
    std::lock_guard lock(slot->mutex);
    if (!slot->closed && !slot->match.Finished()) games.push_back(slot->match.LiveView());
  }
  // The index is unordered, so matches with equal start times come in no particular order.
  std::stable_sort(games.begin(), games.end(),
                   [](const auto& a, const auto& b) { return a.StartDate.ToUtc() < b.StartDate.ToUtc(); });
  return games;
}

void GameEngine::SetWatchingLiveGames(int64_t userId, bool watching) {
  std::lock_guard lock(watchersMutex_);
  if (watching) {
    liveWatchers_.insert(userId);
  } else {
    liveWatchers_.erase(userId);
  }
}

bool GameEngine::IsWatchingLiveGames(int64_t userId) const {
  std::lock_guard lock(watchersMutex_);
  return liveWatchers_.count(userId) > 0;
}

// The recipients are fixed when the change is queued: someone who starts watching before it is
// sent does not get it. With nobody watching, nothing is queued.
void GameEngine::QueueLiveChange(Slot& slot, HubEvent event) {
  std::vector<int64_t> watchers;
  {
    std::lock_guard lock(watchersMutex_);
    watchers.assign(liveWatchers_.begin(), liveWatchers_.end());
  }
  if (!watchers.empty())
    slot.outbox.push_back(OutgoingEvent{HubChannel::Main, std::move(watchers), std::move(event)});
}

void GameEngine::Schedule(const SlotPtr& slot, const TimerRequest& timer) {
  // A weak pointer, so a far-off timer does not keep a finished match in memory. The engine itself
  // is held by plain pointer, so the scheduler must stop before the engine is destroyed.
  std::weak_ptr<Slot> weak = slot;
  scheduler_.At(timer.at, [this, weak, timer] {
    const SlotPtr s = weak.lock();
    if (!s || shutDown_) return;
    {
      std::lock_guard lock(s->mutex);
      if (s->closed) return;
      s->match.OnTimer(timer, Now());
      Settle(s);
    }
    Deliver(*s);
  });
}

// Needs the slot's lock, and the caller must run Deliver after releasing it. The match's own
// events are queued before the result, so players receive the last move before the outcome.
void GameEngine::Settle(const SlotPtr& slot) {
  Match& m = slot->match;
  for (const TimerRequest& timer : m.TakeTimers()) Schedule(slot, timer);
  for (OutgoingEvent& e : m.TakeEvents()) slot->outbox.push_back(std::move(e));
  if (!m.Finished() && !slot->closed) {
    const auto inPlay = static_cast<std::size_t>(
        std::count_if(m.Seats().begin(), m.Seats().end(), [](const MatchSeat& s) { return !s.hasLeft; }));
    const std::pair<std::size_t, int32_t> shown{inPlay, m.ViewerCount()};
    // Empty before the first call, so a new match is announced at once. Later only a difference
    // counts: from 4 seats and 2 viewers, a player leaving gives 3 and 2 and is sent, while an
    // answer that keeps 3 and 2 is not.
    if (slot->liveShown != shown) {
      slot->liveShown = shown;
      QueueLiveChange(*slot, HubEvent{"LiveGameAddedOrUpdated", {HubArgument(m.LiveView())}});
    }
  }
  if (!m.Finished() || slot->closed) return;

  const MatchOutcome& outcome = *m.Outcome();
  MatchFinishRecord record;
  record.matchId = m.Id();
  record.endedAt = ToUnixSeconds(Now());
  record.resultJson = wire::ToJsonText(outcome.result, wire::WriteOptions{.indent = -1});
  record.outcomes = outcome.seats;
  record.experienceCapacityStep = settings_.game.match.experienceCapacityStep;
  bool written = false;
  // A false return and an exception end the same way: the match is closed as failed and the fees
  // go back.
  try {
    written = store_.FinishMatch(record);
  } catch (const std::exception& e) {
    LogWarning("Finish:: match " + m.Id() + " cannot be written: " + e.what());
  }
  // The result is queued only after the store has accepted it, so players are not shown an outcome
  // that was not saved.
  if (written) {
    const auto audience = m.Audience();
    if (!audience.empty()) {
      slot->outbox.push_back(
          OutgoingEvent{HubChannel::Game, audience, HubEvent{"GameResulted", {HubArgument(outcome.result)}}});
    }
    wire::Log(wire::LogLevel::Info, "GameEngine:: Finish:: match " + m.Id() + " finished");
    Close(slot, std::nullopt);
  } else {
    Close(slot, kMatchFailedReason);
  }
}

// Needs the slot's lock. With a reason the match is aborted in the store and its audience told;
// without one it has been finished already and is only taken down.
void GameEngine::Close(const SlotPtr& slot, const std::optional<std::string>& removedReason) {
  Match& m = slot->match;
  if (removedReason) {
    try {
      store_.AbortMatch(m.Id(), ToUnixSeconds(Now()));
    } catch (const std::exception& e) {
      // Still recorded as running: the next start of the server gives the fees back.
      LogWarning("Close:: match " + m.Id() + " cannot be aborted now: " + e.what());
    }
    const auto audience = m.Audience();
    if (!audience.empty()) {
      slot->outbox.push_back(
          OutgoingEvent{HubChannel::Game, audience, HubEvent{"GameRemoved", {*removedReason}}});
    }
  }
  // Set before the index entries go, while the slot is locked, so a thread that already holds the
  // pointer sees it once it gets the lock.
  slot->closed = true;
  if (slot->liveShown) QueueLiveChange(*slot, HubEvent{"LiveGameRemoved", {wire::Json(m.Id())}});
  std::lock_guard lock(indexMutex_);
  auto release = [&](int64_t userId) {
    const auto it = byUser_.find(userId);
    // A player who left may be in another match by now; comparing the slot keeps that newer entry.
    if (it != byUser_.end() && it->second == slot) byUser_.erase(it);
  };
  for (const MatchSeat& seat : m.Seats()) release(seat.userId);
  for (int64_t viewer : m.Viewers()) release(viewer);
  byId_.erase(m.Id());
}

// One thread sends at a time. If A is sending e1 while B queues e2, B returns here and A finds e2
// when it locks again, so e1 still goes first.
void GameEngine::Deliver(Slot& slot) {
  std::unique_lock lock(slot.mutex);
  if (slot.delivering) return;  // the thread delivering now sends these too, in order
  slot.delivering = true;
  while (!slot.outbox.empty()) {
    // Takes the whole queue and leaves an empty one, so events added during the unlocked sending
    // form the next batch.
    std::vector<OutgoingEvent> batch = std::exchange(slot.outbox, {});
    lock.unlock();
    for (const OutgoingEvent& e : batch) {
      // Caught per event, so one failed send neither drops the rest nor leaves `delivering` set,
      // which would silence the match for good.
      try {
        broadcaster_.Send(e.channel, e.recipients, e.event);
      } catch (const std::exception& ex) {
        LogWarning("Deliver:: " + e.event.target + ": " + ex.what());
      }
    }
    lock.lock();
  }
  slot.delivering = false;
  if (!slot.closed || slot.closeAnnounced) return;
  // Set under the lock, so the handlers run once even if several threads get here. The seats are
  // copied because the lock is released before the handlers run.
  slot.closeAnnounced = true;
  const std::vector<MatchSeat> seats = slot.match.Seats();
  lock.unlock();
  for (const auto& handler : closedHandlers_) handler(seats);
}

void GameEngine::Shutdown(const std::string& reason) {
  // The flag goes up before the slots are collected, so new calls and timers are already refused,
  // and a second Shutdown returns at once.
  if (shutDown_.exchange(true)) return;
  std::vector<SlotPtr> slots;
  {
    std::lock_guard lock(indexMutex_);
    for (const auto& [id, slot] : byId_) slots.push_back(slot);
  }
  for (const SlotPtr& slot : slots) {
    {
      std::lock_guard lock(slot->mutex);
      // Finished on its own in the meantime; closing it again would abort a match whose end is
      // already written.
      if (slot->closed) continue;
      Close(slot, reason);
    }
    Deliver(*slot);
  }
}

}  // namespace dana::server::game
