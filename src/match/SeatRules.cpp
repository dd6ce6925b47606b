/*
 * Computes seating, turn order and result order from plain data, without keeping state. Team
 * numbers run in a circle from 1 to 4, and WrapTeam closes that circle for both the seating and
 * the turn sweep. SortUsers gives the order of players, whose indices SeatOf turns into seats and
 * PositionOf into sides. The result functions search or sort by team and leave their input
 * unchanged.
 */
#include "match/SeatRules.h"

#include <algorithm>
#include <cstdlib>

namespace dana::match {

namespace {
constexpr double kMaxCountSeconds = 2.0;
}

int SeatRules::WrapTeam(int team) {
  int wrapped = team % 4;  // keeps the sign
  // The remainder lies between -3 and 3, so one addition is enough: 4 gives 0 and becomes 4, -3
  // becomes 1.
  if (wrapped <= 0) wrapped += 4;
  return wrapped;
}

std::vector<PlayerModel> SeatRules::SortUsers(const std::vector<PlayerModel>& players,
                                              std::optional<std::int64_t> localUserId) {
  const PlayerModel* local = nullptr;
  if (localUserId) {
    for (const PlayerModel& p : players) {
      if (p.Id == *localUserId) {
        local = &p;
        break;
      }
    }
  }
  // Covers both a missing id and an id that is not among the players.
  if (!local) return players;

  const int T = local->TeamNumber;
  std::vector<PlayerModel> order;
  std::vector<bool> taken(players.size(), false);
  for (int step = 0; step < 4; ++step) {
    // Walks the circle backwards because the list is reversed later: for T = 2 it collects 2, 1,
    // 4, 3, which ends up as 3, 4, 1, 2.
    const int team = WrapTeam(T - step);
    for (std::size_t i = 0; i < players.size(); ++i) {
      if (!taken[i] && players[i].TeamNumber == team) {
        order.push_back(players[i]);
        taken[i] = true;
      }
    }
  }
  // Players with a team outside 1 to 4 matched no step; adding them here keeps the count of
  // players unchanged.
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (!taken[i]) order.push_back(players[i]);
  }
  std::reverse(order.begin(), order.end());

  // Each player of the local team, one after the other, moves to the front.
  std::vector<PlayerModel> localTeam;
  for (const PlayerModel& p : order) {
    if (p.TeamNumber == T) localTeam.push_back(p);
  }
  std::erase_if(order, [T](const PlayerModel& p) { return p.TeamNumber == T; });
  // Inserting at the front undoes the reversal: server order A, B is B, A at this point and
  // becomes A, B again.
  for (const PlayerModel& p : localTeam) order.insert(order.begin(), p);
  return order;
}

int SeatRules::SeatOf(std::size_t index, std::size_t playerCount) {
  // With eight players, indices 4 and 5 share seat 2; with another count the index itself is the
  // seat.
  return static_cast<int>(playerCount == kPairedPlayerCount ? index / 2 : index);
}

PlayerPosition SeatRules::PositionOf(int seat) {
  switch (seat) {
    case 0:
      return PlayerPosition::Top;
    case 1:
      return PlayerPosition::Right;
    case 2:
      return PlayerPosition::Bottom;
    // Seat 3, and a number outside the four seats as well.
    default:
      return PlayerPosition::Left;
  }
}

bool SeatRules::ReactionsOnLeft(int seat) {
  return seat == 3;
}

std::vector<int> SeatRules::TurnOrder(int starter, Direction direction) {
  const int sign = direction == Direction::Clockwise ? 1 : -1;
  std::vector<int> teams;
  // From starter 3, clockwise gives 3, 4, 1, 2 and the other direction 3, 2, 1, 4.
  for (int step = 0; step < 4; ++step) teams.push_back(WrapTeam(starter + sign * step));
  return teams;
}

std::vector<TeamModel> SeatRules::TeamsByRank(const std::vector<TeamModel>& teams) {
  std::vector<TeamModel> sorted = teams;
  // A stable sort is needed for tied teams to keep their incoming order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TeamModel& a, const TeamModel& b) { return a.Rank < b.Rank; });
  return sorted;
}

const ResultPlayerModel* SeatRules::FindResultPlayer(const GameResultModel& result, std::int64_t userId) {
  for (const TeamModel& team : result.Teams) {
    for (const ResultPlayerModel& p : team.Players) {
      // The pointer leads into the caller's result and is valid while that result exists
      // unchanged.
      if (p.Id == userId) return &p;
    }
  }
  return nullptr;
}

std::optional<int> SeatRules::PlaceOf(const GameResultModel& result, std::int64_t userId) {
  for (const TeamModel& team : result.Teams) {
    for (const ResultPlayerModel& p : team.Players) {
      if (p.Id == userId) return team.Rank;
    }
  }
  return std::nullopt;
}

double SeatRules::CountDuration(double stepSeconds, int value) {
  // The absolute value lets a loss count as long as an equal gain; a step of 0 gives 0, meaning no
  // animation.
  return std::min(stepSeconds * std::abs(value), kMaxCountSeconds);
}

}  // namespace dana::match
