#pragma once

#include <string>

namespace dana::analytics {

// The common parameters of the match events: a snapshot of the signed-in account, as JSON
// (members AccountId, DeviceId, Name, Cup, Level, Coin, Gem in this order; indented, null
// members left out). Zeros and empty texts before any game data is loaded.
class EventsHub {
 public:
  static std::string GetCommonParameters();
};

// The two named match events. Each builds the common parameters, reports the event to the
// app-metrics service with them, builds them again and logs the event to the event-logging
// service with one string parameter "CommonParameters".
class GameEvents {
 public:
  static inline const std::string kGameStart = "Game_Start";
  static inline const std::string kGameEnd = "Game_End";

  // The client leaves for the matchmaking scene after a search has started.
  static void GameStart();
  // The match results are shown.
  static void GameEnd();
  // Sends an event with the common parameters (the two above use it).
  static void Send(const std::string& name);
};

}  // namespace dana::analytics
