#pragma once

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace dana::match {

// One player of a match (also an element of the main hub's "GameStarted" list).
struct PlayerModel {
  std::string Avatar;  // avatar code
  std::string DisplayName;
  bool HasLeftTheGame = false;
  std::int64_t Id = 0;  // user id
  bool IsConnected = false;
  std::int32_t Seat = 0;
  std::int32_t TeamNumber = 0;          // 1 to 4
  std::int32_t RemainingHintCount = 0;  // powerups the player's team may still use
};
DANA_RECORD(PlayerModel, (Avatar, "Avatar"), (DisplayName, "DisplayName"), (HasLeftTheGame, "HasLeftTheGame"),
            (Id, "Id"), (IsConnected, "IsConnected"), (Seat, "Seat"), (TeamNumber, "TeamNumber"),
            (RemainingHintCount, "RemainingHintCount"))

}  // namespace dana::match
