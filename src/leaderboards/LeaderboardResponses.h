#pragma once

#include <vector>

#include "leaderboards/LeaderboardUserModel.h"
#include "wire/Record.h"

namespace dana::leaderboards {

// Data of the four score boards.
struct LeaderboardByScoreResponse {
  std::vector<LeaderboardUserByScoreModel> TopUsers;  // in display order
  LeaderboardUserByScoreModel User;                   // the requesting player's own row
};
DANA_RECORD(LeaderboardByScoreResponse, (TopUsers, "TopUsers"), (User, "User"))

// Data of the top-level board (the near-level list is a bare array of rows).
struct LeaderboardByLevelResponse {
  std::vector<LeaderboardUserByLevelModel> Users;  // in display order
};
DANA_RECORD(LeaderboardByLevelResponse, (Users, "Users"))

}  // namespace dana::leaderboards
