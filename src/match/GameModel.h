#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match/EventModel.h"
#include "match/InGameChatMessageDto.h"
#include "match/PlayerModel.h"
#include "wire/Record.h"

namespace dana::match {

// Score of one team.
struct TeamPointModel {
  std::int32_t Points = 0;
  std::int32_t TeamNumber = 0;
};
DANA_RECORD(TeamPointModel, (Points, "Points"), (TeamNumber, "TeamNumber"))

// The full state of one match, pushed by the game hub after every change.
struct GameModel {
  std::string Id;  // also the name of its voice room
  std::optional<EventModel> LastEvent;
  std::vector<PlayerModel> Players;  // in the server's order
  std::vector<TeamPointModel> TeamPoints;
  std::string HostAddress;  // voice relay host; empty when there is none
  std::optional<std::int32_t> Port;
  std::optional<std::vector<InGameChatMessageDto>> ChatMessages;
  std::int32_t ViewerCount = 0;
};
DANA_RECORD(GameModel, (Id, "Id"), (LastEvent, "LastEvent"), (Players, "Players"), (TeamPoints, "TeamPoints"),
            (HostAddress, "HostAddress"), (Port, "Port"), (ChatMessages, "ChatMessages"),
            (ViewerCount, "ViewerCount"))

}  // namespace dana::match
