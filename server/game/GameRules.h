#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "config/GameSettings.h"

namespace dana::server::game {

// Points of a right answer to a question of `difficulty` (0 easy, 1 normal, 2 hard) given
// after `elapsedSeconds` of a question that lasts `questionSeconds`: the difficulty's points
// plus a speed bonus that falls linearly to nothing at the end of the question's own time.
// Never less for a faster answer than for a slower one. A wrong answer scores nothing.
int32_t AnswerPoints(int32_t difficulty, double elapsedSeconds, double questionSeconds,
                     const MatchSettings& s);

struct TeamStanding {
  int32_t teamNumber = 0;
  int32_t points = 0;
  bool hasLeft = false;  // every player of the team left the match
};

// Final place of each team: more points first; teams whose players all left come after
// every team that stayed; level teams share the better place (1, 1, 3, 4).
std::map<int32_t, int32_t> RankTeams(const std::vector<TeamStanding>& teams);

struct PlayerReward {
  int32_t coinPrize = 0;
  int32_t gainedScore = 0;
};

// What a player takes from a place among `teamCount` teams. The last place (when it is not
// shared by every team) loses score; a player who left wins no coins and loses score.
PlayerReward RewardFor(int32_t rank, int32_t teamCount, bool playerHasLeft, const MatchSettings& s);

}  // namespace dana::server::game
