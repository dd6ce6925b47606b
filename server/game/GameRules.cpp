/*
 * Computes answer points, team places and rewards purely from the arguments and settings, with no
 * shared state, so callers need no lock.
 */
#include "game/GameRules.h"

#include <algorithm>
#include <cmath>

namespace dana::server::game {

int32_t AnswerPoints(int32_t difficulty, double elapsedSeconds, double questionSeconds,
                     const MatchSettings& s) {
  const int32_t base = difficulty >= 2 ? s.hardPoints : difficulty == 1 ? s.normalPoints : s.easyPoints;
  if (questionSeconds <= 0) return base;
  // With 5 of 20 seconds gone the share is 0.75, and a bonus of 10 gives 7 after rounding down.
  // Time beyond the question's own length gives 0, and negative time counts as none.
  const double share = std::clamp(1.0 - std::max(0.0, elapsedSeconds) / questionSeconds, 0.0, 1.0);
  return base + static_cast<int32_t>(std::floor(s.speedBonusPoints * share));
}

std::map<int32_t, int32_t> RankTeams(const std::vector<TeamStanding>& teams) {
  std::vector<TeamStanding> order = teams;
  std::stable_sort(order.begin(), order.end(), [](const TeamStanding& a, const TeamStanding& b) {
    if (a.hasLeft != b.hasLeft) return !a.hasLeft;
    return a.points > b.points;
  });
  std::map<int32_t, int32_t> ranks;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const bool levelWithPrevious =
        i > 0 && order[i].points == order[i - 1].points && order[i].hasLeft == order[i - 1].hasLeft;
    // A level team copies the place before it, others take their position: 50, 50, 30 and 20
    // points give 1, 1, 3 and 4.
    ranks[order[i].teamNumber] =
        levelWithPrevious ? ranks[order[i - 1].teamNumber] : static_cast<int32_t>(i + 1);
  }
  return ranks;
}

PlayerReward RewardFor(int32_t rank, int32_t teamCount, bool playerHasLeft, const MatchSettings& s) {
  if (playerHasLeft) return PlayerReward{0, -s.leaverScoreLoss};
  auto byPlace = [rank](const PlaceRewards& r) {
    switch (rank) {
      case 1:
        return r.first;
      case 2:
        return r.second;
      case 3:
        return r.third;
      case 4:
        return r.fourth;
      default:
        return 0;
    }
  };
  PlayerReward reward{byPlace(s.coinPrizes), byPlace(s.scorePrizes)};
  // Replaces the score but keeps the coins. A lone team is first of one and is spared.
  if (teamCount > 1 && rank == teamCount) reward.gainedScore = -s.lastPlaceScoreLoss;
  return reward;
}

}  // namespace dana::server::game
