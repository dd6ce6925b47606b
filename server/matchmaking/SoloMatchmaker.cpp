/*
 * Queues players for ranked matches and forms groups from the head of the queue, with bots for
 * empty seats when allowed. StartSearching enqueues a player and schedules later calls of GiveUp
 * and MakeMatches; MakeMatches takes groups out, and StartGroup asks the engine for a match, then
 * announces it or puts players back. One mutex guards the queue, the set of players being started,
 * the ticket counter and the random generator; it is released before engine calls and broadcasts.
 * Scheduled calls hold a bare `this`, so the object must outlive the ones that can still run.
 */
#include "matchmaking/SoloMatchmaker.h"

#include <algorithm>

#include "core/Text.h"
#include "wire/Log.h"

namespace dana::server::matchmaking {
namespace {

// Takes fractions, such as 0.5, and cuts off what is finer than the clock's tick.
TimePoint::duration Seconds(double s) {
  return std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(s));
}

}  // namespace

std::vector<std::string> SearchGuides() {
  // Adjacent literals join into one tip and only a comma ends it, so a lost comma would merge two
  // tips.
  return {
      "هر پاسخ درست، بسته به سختی سؤال، امتیاز می‌آورد؛ "
      "پاسخ سریع‌تر امتیاز بیشتری دارد.",
      "با کمک «حذف دو گزینه» دو پاسخ نادرست کنار می‌روند.",
      "کمک «زمان اضافه» زمان سؤال را دوباره پر می‌کند.",
      "کمک‌های هر تیم در یک بازی محدود است؛ "
      "آن‌ها را برای سؤال‌های سخت نگه دارید.",
      "پیش از پایان زمان، پاسخ خود را می‌توانید عوض کنید.",
      "دسته‌ای را انتخاب کنید که در آن قوی‌تر هستید.",
      "اگر کسی دسته‌ای انتخاب نکند، "
      "یکی از دسته‌ها به‌تصادف انتخاب می‌شود.",
      "رتبهٔ اول بیشترین سکه و امتیاز فصل را می‌برد.",
      "بیرون رفتن از بازی پیش از پایان، "
      "امتیاز فصل شما را کم می‌کند.",
  };
}

// The arguments are kept by reference and must outlive this object.
SoloMatchmaker::SoloMatchmaker(Store& store, const Settings& settings, game::Scheduler& scheduler,
                               game::MatchBroadcaster& broadcaster, game::GameEngine& engine,
                               game::BotRoster& bots)
    : store_(store),
      settings_(settings),
      scheduler_(scheduler),
      broadcaster_(broadcaster),
      engine_(engine),
      bots_(bots),
      rng_(std::random_device{}()) {}

SearchStart SoloMatchmaker::StartSearching(int64_t userId) {
  SearchStart start;
  // A SearchStart begins as Unavailable, so this refusal and the missing account below set only
  // the message.
  if (stopped_ || !engine_.CanStartMatches()) {
    start.message =
        "بازی رتبه‌ای اکنون در دسترس نیست؛ "
        "کمی بعد دوباره امتحان کنید.";
    return start;
  }
  const auto account = store_.FindAccountByUserId(userId);
  if (!account) {
    start.message = "حساب شما پیدا نشد.";
    return start;
  }
  if (engine_.IsInMatch(userId)) {
    start.outcome = SearchOutcome::AlreadyInGame;
    start.message = "شما در یک بازی در جریان هستید.";
    return start;
  }
  const int32_t fee = settings_.prices.rankedGameCoins;
  // This only compares the balance. The fee goes to the engine with the match, and StartGroup
  // drops the players it then reports as unpaid.
  if (account->coins < fee) {
    start.outcome = SearchOutcome::CannotPay;
    start.message = "سکه‌های شما کافی نیست؛ ورود به بازی رتبه‌ای " +
                    ToPersianDigits(std::to_string(fee)) + " سکه است.";
    return start;
  }
  const TimePoint now = scheduler_.GetClock()();
  uint64_t ticket = 0;
  {
    std::lock_guard lock(mutex_);
    const bool queued =
        std::any_of(queue_.begin(), queue_.end(), [&](const Searcher& s) { return s.userId == userId; });
    // A player in starting_ has left the queue but has no match yet; without this check a second
    // call in that gap would queue them twice.
    if (!queued && !starting_.count(userId)) {
      // Tickets start at 1, which leaves 0 to mean that no new place was taken.
      ticket = ++tickets_;
      queue_.push_back(Searcher{userId, account->displayName, account->avatar, now, ticket});
    }
  }
  start.outcome = SearchOutcome::Searching;
  start.guides = SearchGuides();
  {
    std::lock_guard lock(mutex_);
    std::shuffle(start.guides.begin(), start.guides.end(), rng_);
  }
  if (ticket == 0) return start;  // searching already
  const auto& mm = settings_.game.matchmaking;
  // Neither timer is cancelled when the player leaves the queue. GiveUp compares the ticket and
  // MakeMatches the waiting time, so a late call acts on the queue as it then stands.
  scheduler_.At(now + Seconds(mm.giveUpSeconds), [this, userId, ticket] { GiveUp(userId, ticket); });
  if (mm.botsEnabled) scheduler_.At(now + Seconds(mm.botFillSeconds), [this] { MakeMatches(true); });
  // With no fill delay nobody waits for people: bots take the empty seats at once.
  MakeMatches(mm.botsEnabled && mm.botFillSeconds <= 0);
  // MakeMatches sends the count only after it has taken a group, so a new searcher who is still
  // waiting is announced here.
  PushCount();
  return start;
}

// Also false for a player whose group has just been taken out: they are no longer in the queue and
// the start of their match goes on.
bool SoloMatchmaker::StopSearching(int64_t userId) {
  bool removed = false;
  {
    std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(queue_.begin(), queue_.end(), [&](const Searcher& s) { return s.userId == userId; });
    if (it != queue_.end()) {
      queue_.erase(it);
      removed = true;
    }
  }
  if (removed) PushCount();
  return removed;
}

std::size_t SoloMatchmaker::SearchingCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

std::vector<int64_t> SoloMatchmaker::SearcherIds() const {
  std::vector<int64_t> ids;
  for (const Searcher& s : queue_) ids.push_back(s.userId);
  return ids;
}

void SoloMatchmaker::MakeMatches(bool fill) {
  const auto& mm = settings_.game.matchmaking;
  const auto seats = static_cast<std::size_t>(mm.playersPerMatch);
  bool changed = false;
  // One group per pass: with 4 seats and 9 waiting, two groups of 4 are taken and the ninth player
  // stays unless the bot fill applies.
  for (;;) {
    std::vector<Searcher> group;
    {
      std::lock_guard lock(mutex_);
      if (stopped_ || queue_.empty()) break;
      const TimePoint now = scheduler_.GetClock()();
      const bool full = queue_.size() >= seats;
      // New searchers join at the back, so the front has waited longest and is the only one to
      // check. Its `since` and its fill timer come from the same clock reading, so >= accepts a
      // timer that runs exactly on time.
      const bool waitedEnough =
          fill && mm.botsEnabled && now - queue_.front().since >= Seconds(mm.botFillSeconds);
      if (!full && !waitedEnough) break;
      while (!queue_.empty() && group.size() < seats) {
        group.push_back(std::move(queue_.front()));
        queue_.pop_front();
        // Done under the same lock as the removal, so no other thread finds the player in neither
        // place. The id is read from the group because the queue entry has been moved from.
        starting_.insert(group.back().userId);
      }
    }
    changed = true;
    // Called without the lock, which StartGroup takes itself; std::mutex cannot be locked twice by
    // one thread.
    StartGroup(std::move(group));
  }
  if (changed) PushCount();
}

bool SoloMatchmaker::StartGroup(std::vector<Searcher> group) {
  const auto seatCount = static_cast<std::size_t>(settings_.game.matchmaking.playersPerMatch);
  const TimePoint now = scheduler_.GetClock()();
  std::vector<game::SeatRequest> seats;
  for (const Searcher& s : group)
    seats.push_back(game::SeatRequest{s.userId, s.displayName, s.avatar, 0, false});
  std::vector<int64_t> botIds;
  if (seats.size() < seatCount) {
    try {
      for (const Account& bot : bots_.Acquire(seatCount - seats.size(), ToUnixSeconds(now))) {
        seats.push_back(game::SeatRequest{bot.userId, bot.displayName, bot.avatar, 0, true});
        botIds.push_back(bot.userId);
      }
    } catch (const std::exception& e) {
      // The seats stay short of seatCount, so StartMatch is skipped below and the group takes the
      // failure path.
      wire::Log(wire::LogLevel::Warning, std::string("SoloMatchmaker:: cannot seat bots: ") + e.what());
    }
  }
  // Seats in a random order; in a match for individuals each seat is a team of its own.
  {
    std::lock_guard lock(mutex_);
    std::shuffle(seats.begin(), seats.end(), rng_);
  }
  // Numbered after the shuffle, so team 1 is not simply the player who waited longest.
  for (std::size_t i = 0; i < seats.size(); ++i) seats[i].teamNumber = static_cast<int32_t>(i + 1);

  game::MatchStart started;
  if (seats.size() == seatCount) {
    started = engine_.StartMatch(match::GameType::Ranked, seats, settings_.prices.rankedGameCoins);
  }
  std::vector<int64_t> people;
  for (const Searcher& s : group) people.push_back(s.userId);
  // An empty matchId covers both cases: the engine made no match, or it was not asked for lack of
  // seats.
  if (!started.matchId.empty()) {
    {
      std::lock_guard lock(mutex_);
      // Cleared only after StartMatch has returned, so a player who searches again meanwhile is
      // not queued a second time.
      for (int64_t id : people) starting_.erase(id);
    }
    wire::Json players = wire::Json::array();
    for (const auto& p : started.players) players.push_back(game::HubArgument(p));
    broadcaster_.Send(
        game::HubChannel::Main, people,
        game::HubEvent{"GameStarted", {wire::Json(static_cast<int32_t>(match::GameType::Ranked)), players}});
    return true;
  }

  bots_.Release(botIds);
  std::set<int64_t> dropped(started.unpaid.begin(), started.unpaid.end());
  dropped.insert(started.busy.begin(), started.busy.end());
  // If everyone went back, MakeMatches could take the same group again at once and repeat the
  // failure without end.
  if (dropped.empty()) dropped.insert(people.begin(), people.end());  // the match could not be made at all
  {
    std::lock_guard lock(mutex_);
    for (int64_t id : people) starting_.erase(id);
    // The others keep their place at the head of the queue.
    for (auto it = group.rbegin(); it != group.rend(); ++it) {
      // Going backwards with push_front keeps the order: from A, B, C with B dropped, C goes in
      // first and A then lands before it. Each keeps its `since`, so the time already waited still
      // counts. After Shutdown nobody is put back.
      if (!dropped.count(it->userId) && !stopped_) queue_.push_front(std::move(*it));
    }
  }
  broadcaster_.Send(game::HubChannel::Main, std::vector<int64_t>(dropped.begin(), dropped.end()),
                    game::HubEvent{"RankedGameSearchStopped", {}});
  return false;
}

void SoloMatchmaker::GiveUp(int64_t userId, uint64_t ticket) {
  bool removed = false;
  {
    std::lock_guard lock(mutex_);
    // The ticket ties the timer to one search: if a player left with ticket 5 and came back with
    // ticket 9, the timer for 5 finds nothing and the new search goes on.
    const auto it = std::find_if(queue_.begin(), queue_.end(),
                                 [&](const Searcher& s) { return s.userId == userId && s.ticket == ticket; });
    if (it != queue_.end()) {
      queue_.erase(it);
      removed = true;
    }
  }
  if (!removed) return;
  broadcaster_.Send(game::HubChannel::Main, {userId}, game::HubEvent{"RankedGameSearchStopped", {}});
  PushCount();
}

void SoloMatchmaker::PushCount() {
  std::vector<int64_t> ids;
  {
    std::lock_guard lock(mutex_);
    // The ids are copied under the lock and sent after it is released; the count is the size of
    // that copy, so it matches the list of receivers.
    ids = SearcherIds();
  }
  if (ids.empty()) return;
  broadcaster_.Send(game::HubChannel::Main, ids,
                    game::HubEvent{"RankedGameSearchingPlayerCountUpdated",
                                   {wire::Json(static_cast<int32_t>(ids.size()))}});
}

void SoloMatchmaker::Shutdown() {
  std::vector<int64_t> ids;
  {
    std::lock_guard lock(mutex_);
    // The exchange lets only the first call go on. The flag is set under the lock that MakeMatches
    // holds when it reads it, so no group is taken from the queue afterwards.
    if (stopped_.exchange(true)) return;
    ids = SearcherIds();
    queue_.clear();
  }
  if (!ids.empty())
    broadcaster_.Send(game::HubChannel::Main, ids, game::HubEvent{"RankedGameSearchStopped", {}});
}

}  // namespace dana::server::matchmaking
