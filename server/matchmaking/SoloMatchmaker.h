#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "game/BotRoster.h"
#include "game/GameEngine.h"
#include "game/MatchBroadcaster.h"
#include "game/Scheduler.h"
#include "store/Store.h"

namespace dana::server::matchmaking {

enum class SearchOutcome {
  Searching,      // in the queue (also when it was already)
  AlreadyInGame,  // plays in a running match
  CannotPay,      // the balance is below the entry fee
  Unavailable,    // no account, or no questions to play with
};

struct SearchStart {
  SearchOutcome outcome = SearchOutcome::Unavailable;
  std::string message;              // for the player when refused
  std::vector<std::string> guides;  // tips to show while searching
};

// Solo ranked search: players wait in one queue, oldest first; as soon as enough are waiting
// a match starts with them, and when the oldest has waited `botFillSeconds` bots take the
// empty seats. The searchers hear the count of searching players after every change, the
// players of a new match "GameStarted", and a search given up "RankedGameSearchStopped".
class SoloMatchmaker {
 public:
  SoloMatchmaker(Store& store, const Settings& settings, game::Scheduler& scheduler,
                 game::MatchBroadcaster& broadcaster, game::GameEngine& engine, game::BotRoster& bots);

  SearchStart StartSearching(int64_t userId);
  // False when the user was not searching.
  bool StopSearching(int64_t userId);
  std::size_t SearchingCount() const;
  // Ends every search ("RankedGameSearchStopped") and takes no more.
  void Shutdown();

 private:
  struct Searcher {
    int64_t userId = 0;
    std::string displayName;
    std::string avatar;
    TimePoint since;
    uint64_t ticket = 0;
  };

  // Starts matches while enough players wait (or, with `fill`, while anyone has waited long
  // enough for bots). Takes the lock itself; sends outside it.
  void MakeMatches(bool fill);
  bool StartGroup(std::vector<Searcher> group);
  void GiveUp(int64_t userId, uint64_t ticket);
  void PushCount();
  std::vector<int64_t> SearcherIds() const;  // caller holds the lock

  Store& store_;
  const Settings& settings_;
  game::Scheduler& scheduler_;
  game::MatchBroadcaster& broadcaster_;
  game::GameEngine& engine_;
  game::BotRoster& bots_;

  mutable std::mutex mutex_;
  std::deque<Searcher> queue_;
  std::set<int64_t> starting_;  // taken from the queue, their match being started
  uint64_t tickets_ = 0;
  std::mt19937_64 rng_;  // guarded by mutex_ too
  std::atomic<bool> stopped_{false};
};

// Tips shown while searching and playing.
std::vector<std::string> SearchGuides();

}  // namespace dana::server::matchmaking
