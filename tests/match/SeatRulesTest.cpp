// Seat order, seats and sides, the turn-order sweep order, result rows and counting times.

#include <gtest/gtest.h>

#include "MatchTestSupport.h"
#include "match/SeatRules.h"

namespace dana::match {
namespace {

using test::Player;

std::vector<std::int64_t> Ids(const std::vector<PlayerModel>& players) {
  std::vector<std::int64_t> ids;
  for (const auto& p : players) ids.push_back(p.Id);
  return ids;
}

struct SortCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores, as GoogleTest requires.
  const char* name;
  std::vector<PlayerModel> players;  // in the server's order
  // Empty when nobody is signed in; the expected order is then the server's, as it is for a
  // viewer.
  std::optional<std::int64_t> me;
  std::vector<std::int64_t> expected;
  // Runs parallel to expected: entry i is the seat of the player at position i after sorting.
  std::vector<int> seats;
};

class SortUsersTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortUsersTest, SeatsTheLocalTeamFirstThenTheOthersInTurnOrder) {
  const SortCase& c = GetParam();
  const auto sorted = SeatRules::SortUsers(c.players, c.me);
  EXPECT_EQ(Ids(sorted), c.expected);
  std::vector<int> seats;
  // A seat follows from the position and the number of players alone. Up to four players, the
  // position is the seat; with eight, two neighbours share one, so positions 6 and 7 are both seat
  // 3.
  for (std::size_t i = 0; i < sorted.size(); ++i) seats.push_back(SeatRules::SeatOf(i, sorted.size()));
  EXPECT_EQ(seats, c.seats);
}

// In the case of eight, player 32 is on team 3, so the teams follow as 3, 4, 1, 2. The local pair
// stays 31, 32 as the server sent it, while team 4 turns from 41, 42 into 42, 41.
INSTANTIATE_TEST_SUITE_P(
    Seats, SortUsersTest,
    ::testing::Values(
        SortCase{"one", {Player(1, 1)}, 1, {1}, {0}},
        SortCase{"two_local_second", {Player(1, 1), Player(2, 2)}, 2, {2, 1}, {0, 1}},
        SortCase{"three_local_third", {Player(1, 1), Player(2, 2), Player(3, 3)}, 3, {3, 1, 2}, {0, 1, 2}},
        // One player per team, T = 2: teams 2, 3, 4, 1.
        SortCase{"four_team_two",
                 {Player(1, 1), Player(2, 2), Player(3, 3), Player(4, 4)},
                 2,
                 {2, 3, 4, 1},
                 {0, 1, 2, 3}},
        // Eight: two per team, the local pair on seat 0, the others by ascending team from T,
        // each pair in the reverse of the server's order.
        SortCase{"eight_team_three",
                 {Player(11, 1), Player(12, 1), Player(21, 2), Player(22, 2), Player(31, 3), Player(32, 3),
                  Player(41, 4), Player(42, 4)},
                 32,
                 {31, 32, 42, 41, 12, 11, 22, 21},
                 {0, 0, 1, 1, 2, 2, 3, 3}},
        // A viewer keeps the server's order.
        SortCase{"viewer", {Player(3, 3), Player(1, 1), Player(2, 2)}, 99, {3, 1, 2}, {0, 1, 2}},
        SortCase{"no_signed_in_user", {Player(3, 3), Player(1, 1)}, std::nullopt, {3, 1}, {0, 1}},
        // Team numbers outside 1 to 4 come right after the local team.
        SortCase{"odd_team_numbers", {Player(1, 1), Player(7, 7), Player(2, 2)}, 2, {2, 7, 1}, {0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

// The values fit (team - 1) mod 4, plus 1, with a remainder that is not negative: 0 gives -1, then
// 3, then 4. The % operator of C++ keeps the minus sign, so -1 % 4 is -1 and zero or negative
// teams need a correction.
TEST(SeatRulesTest, WrapsTeamNumbersIntoOneToFour) {
  const std::vector<std::pair<int, int>> cases{{0, 4}, {-1, 3}, {-3, 1}, {5, 1}, {4, 4}, {1, 1}, {8, 4}};
  for (auto [team, wrapped] : cases) EXPECT_EQ(SeatRules::WrapTeam(team), wrapped) << team;
}

// Seat 0, where SortUsers puts the local team, is the top, and the numbers go on clockwise through
// right, bottom and left.
TEST(SeatRulesTest, SidesAndReactionsBySeat) {
  EXPECT_EQ(SeatRules::PositionOf(0), PlayerPosition::Top);
  EXPECT_EQ(SeatRules::PositionOf(1), PlayerPosition::Right);
  EXPECT_EQ(SeatRules::PositionOf(2), PlayerPosition::Bottom);
  EXPECT_EQ(SeatRules::PositionOf(3), PlayerPosition::Left);
  EXPECT_FALSE(SeatRules::ReactionsOnLeft(0));
  EXPECT_FALSE(SeatRules::ReactionsOnLeft(2));
  EXPECT_TRUE(SeatRules::ReactionsOnLeft(3));
}

// Clockwise counts up and wraps from 4 to 1; counter-clockwise counts down and wraps from 1 to 4.
// The starter comes first either way.
TEST(SeatRulesTest, TurnOrderForBothDirections) {
  EXPECT_EQ(SeatRules::TurnOrder(3, Direction::Clockwise), (std::vector<int>{3, 4, 1, 2}));
  EXPECT_EQ(SeatRules::TurnOrder(1, Direction::CounterClockwise), (std::vector<int>{1, 4, 3, 2}));
  EXPECT_EQ(SeatRules::TurnOrder(2, Direction::CounterClockwise), (std::vector<int>{2, 1, 4, 3}));
}

TEST(SeatRulesTest, ResultRowsByRankAndThePlaceOfAPlayer) {
  GameResultModel result;
  // The ranks arrive as 2, 1, 3, so a function that kept the given order would fail. A player's
  // place is the rank of their team: player 1 is on team 1, which came second.
  result.Teams = {TeamModel{1, {{"a", 0, "A", 0, 1}}, 30, 2}, TeamModel{2, {{"b", 0, "B", 0, 2}}, 50, 1},
                  TeamModel{3, {{"c", 0, "C", 0, 3}}, 10, 3}};
  std::vector<int> ranks;
  for (const auto& t : SeatRules::TeamsByRank(result.Teams)) ranks.push_back(t.Rank);
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(SeatRules::PlaceOf(result, 1), 2);
  EXPECT_EQ(SeatRules::PlaceOf(result, 3), 3);
  // Player 9 is on no team and gets no value, so callers have to test for one before using the
  // place.
  EXPECT_EQ(SeatRules::PlaceOf(result, 9), std::nullopt);
}

TEST(SeatRulesTest, CountingTakesAStepPerUnitUpToTwoSeconds) {
  EXPECT_DOUBLE_EQ(SeatRules::CountDuration(0.04, 120), 2.0);
  EXPECT_DOUBLE_EQ(SeatRules::CountDuration(0.04, 35), 1.4);
  // A negative amount counts by its size: 10 × 0.04 = 0.4 s.
  EXPECT_DOUBLE_EQ(SeatRules::CountDuration(0.04, -10), 0.4);
  EXPECT_DOUBLE_EQ(SeatRules::CountDuration(0, 120), 0.0);
}

}  // namespace
}  // namespace dana::match
