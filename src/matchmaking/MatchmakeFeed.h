#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "match/GameEnums.h"
#include "match/PlayerModel.h"

namespace dana::hubs {
class MainHub;
}

namespace dana::matchmaking {

// The main-hub events and counters the searching screen follows. Any member may be missing.
struct MatchmakeFeed {
  engine::Event<match::GameType, std::vector<match::PlayerModel>>* gameStarted = nullptr;
  engine::Event<std::int32_t>* playerCountUpdated = nullptr;
  engine::Event<std::int32_t>* teamCountUpdated = nullptr;
  engine::Event<>* searchStopped = nullptr;
  engine::Event<std::string>* teamSearchStopped = nullptr;
  std::function<std::int32_t()> playersCount;  // the latest count of searching players
  std::function<std::int32_t()> teamsCount;    // the latest count of searching teams

  static MatchmakeFeed Of(hubs::MainHub& hub);
  // The override's feed, else the network client's main hub; empty when there is none.
  static MatchmakeFeed FromNetworkClient();
};

}  // namespace dana::matchmaking
