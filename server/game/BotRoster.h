#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "store/Store.h"

namespace dana::server::game {

// A Persian display name as players pick them: a first name, a nickname, sometimes with a
// number, or the name a new account starts with.
std::string BotDisplayName(std::mt19937_64& rng, const NewAccountSettings& accounts);

// The bot accounts that fill seats nobody searched for. Bots are ordinary accounts with
// Persian names and avatars, so nothing on the wire tells them apart from people; a bot
// plays in one match at a time, and new accounts are made when every bot is playing.
class BotRoster {
 public:
  BotRoster(Store& store, const Settings& settings);

  // `count` bots that are in no match, now marked busy.
  std::vector<Account> Acquire(std::size_t count, int64_t now);
  // Bots whose match ended; ids that are not bots are ignored.
  void Release(const std::vector<int64_t>& userIds);
  bool IsBot(int64_t userId) const;

 private:
  Store& store_;
  const Settings& settings_;
  mutable std::mutex mutex_;
  std::deque<Account> idle_;
  std::set<int64_t> all_;
  std::vector<Account> busy_;
  std::mt19937_64 rng_;
};

}  // namespace dana::server::game
