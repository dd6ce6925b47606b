#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "match/GameEnums.h"
#include "match/PlayerModel.h"
#include "matchmaking/LiveGamesModel.h"

namespace dana::hubs {
class MainHub;
}

namespace dana::matchmaking {

// The main-hub events and counters the searching screen follows, and the live-games feed of
// the menu's list of running matches. Any member may be missing.
struct MatchmakeFeed {
  engine::Event<match::GameType, std::vector<match::PlayerModel>>* gameStarted = nullptr;
  engine::Event<std::int32_t>* playerCountUpdated = nullptr;
  engine::Event<std::int32_t>* teamCountUpdated = nullptr;
  engine::Event<>* searchStopped = nullptr;
  engine::Event<std::string>* teamSearchStopped = nullptr;
  std::function<std::int32_t()> playersCount;  // the latest count of searching players
  std::function<std::int32_t()> teamsCount;    // the latest count of searching teams
  engine::Event<LiveGame>* liveGameAddedOrUpdated = nullptr;
  engine::Event<std::string>* liveGameRemoved = nullptr;  // game id
  std::function<void(bool)> watchingLiveGames;            // "WatchingLiveGames"

  static MatchmakeFeed Of(hubs::MainHub& hub);

  // A start that comes before the searching screen listens (the server may seat bots and
  // start the game while the menu still fades out) would be lost, leaving the player on a
  // search that already ended. HoldStart() keeps the next "GameStarted" from the moment a
  // search is asked for; the searching screen takes it when it opens (TakeHeldStart, which
  // also stops holding). ReleaseHold() drops it (a refused search).
  struct HeldStart {
    match::GameType type;
    std::vector<match::PlayerModel> players;
  };
  static void HoldStart();
  static std::optional<HeldStart> TakeHeldStart();
  static void ReleaseHold();
  // The override's feed, else the network client's main hub; empty when there is none.
  static MatchmakeFeed FromNetworkClient();
};

}  // namespace dana::matchmaking
