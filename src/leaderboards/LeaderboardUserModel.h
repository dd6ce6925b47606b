#pragma once

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace dana::leaderboards {

// One row of a leaderboard.
struct LeaderboardUserModel {
  std::string Avatar;  // avatar id
  std::string DisplayName;
  std::int32_t Rank = 0;  // 1 = first
  std::int64_t UserId = 0;
};
DANA_RECORD(LeaderboardUserModel, (Avatar, "Avatar"), (DisplayName, "DisplayName"), (Rank, "Rank"),
            (UserId, "UserId"))

// A row of a score board: the score earned in the period.
struct LeaderboardUserByScoreModel : LeaderboardUserModel {
  std::int32_t Score = 0;
};
DANA_RECORD(LeaderboardUserByScoreModel, (Avatar, "Avatar"), (DisplayName, "DisplayName"), (Rank, "Rank"),
            (UserId, "UserId"), (Score, "Score"))

// A row of the level board.
struct LeaderboardUserByLevelModel : LeaderboardUserModel {
  std::int32_t Level = 0;
};
DANA_RECORD(LeaderboardUserByLevelModel, (Avatar, "Avatar"), (DisplayName, "DisplayName"), (Rank, "Rank"),
            (UserId, "UserId"), (Level, "Level"))

}  // namespace dana::leaderboards
