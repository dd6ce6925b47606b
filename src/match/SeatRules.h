#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "match/GameEnums.h"
#include "match/GameResultModel.h"
#include "match/PlayerModel.h"

namespace dana::match {

// The side of a seat's entry on which its speaker and gift button sit.
enum class PlayerPosition : std::int32_t { Bottom = 0, Top = 1, Left = 2, Right = 3 };

// The board's fixed rules: seat order, seats, sides, the turn-order sweep and the result rows.
struct SeatRules {
  static constexpr int kSeatCount = 4;
  // An eight-player match seats two team-mates per seat.
  static constexpr std::size_t kPairedPlayerCount = 8;

  // A team number wrapped into 1 to 4: 0 becomes 4, -1 becomes 3, 5 becomes 1.
  static int WrapTeam(int team);

  // The local team first in the server's order, then players of team numbers outside 1 to 4,
  // then teams T+1, T+2 and T+3 (wrapped), each in the reverse of the server's order. Without
  // a local player (a viewer) the server's order is kept.
  static std::vector<PlayerModel> SortUsers(const std::vector<PlayerModel>& players,
                                            std::optional<std::int64_t> localUserId);

  // The seat of the i-th sorted player.
  static int SeatOf(std::size_t index, std::size_t playerCount);
  static PlayerPosition PositionOf(int seat);
  // Seat 3 shows its reactions on the left, mirrored; the others on the right.
  static bool ReactionsOnLeft(int seat);

  // The teams in turn order from `starter`.
  static std::vector<int> TurnOrder(int starter, Direction direction);

  // The teams in ascending order of rank (equal ranks keep the server's order).
  static std::vector<TeamModel> TeamsByRank(const std::vector<TeamModel>& teams);
  // The place of `userId` (the rank of the team holding it), or none for a viewer.
  static std::optional<int> PlaceOf(const GameResultModel& result, std::int64_t userId);
  static const ResultPlayerModel* FindResultPlayer(const GameResultModel& result, std::int64_t userId);
  // How long a reward counts: step seconds per unit, at most two seconds.
  static double CountDuration(double stepSeconds, int value);
};

}  // namespace dana::match
