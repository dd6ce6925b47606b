#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/GameEnums.h"
#include "wire/DateTime.h"
#include "wire/Record.h"

namespace dana::matchmaking {

struct LivePlayerModel {
  std::string Avatar;  // avatar id
  std::string DisplayName;
  std::int64_t Id = 0;
  std::int32_t Seat = 0;  // rows show players in ascending seat order
};
DANA_RECORD(LivePlayerModel, (Avatar, "Avatar"), (DisplayName, "DisplayName"), (Id, "Id"), (Seat, "Seat"))

// Data of GetLiveGames: the matches being played now.
struct LiveGamesModel {
  // One running match; also the argument of the main hub's "LiveGameAddedOrUpdated".
  struct LiveGame {
    std::string GameId;
    match::GameType GameType = match::GameType::Ranked;
    std::vector<LivePlayerModel> Players;
    wire::DateTime StartDate;
    std::int32_t ViewerCount = 0;
  };

  std::vector<LiveGame> LiveGames;  // in the server's order
};
DANA_RECORD(LiveGamesModel::LiveGame, (GameId, "GameId"), (GameType, "GameType"), (Players, "Players"),
            (StartDate, "StartDate"), (ViewerCount, "ViewerCount"))
DANA_RECORD(LiveGamesModel, (LiveGames, "LiveGames"))

using LiveGame = LiveGamesModel::LiveGame;

}  // namespace dana::matchmaking
