// Scoring, places and rewards of a match.
#include <gtest/gtest.h>

#include "game/GameRules.h"

namespace dana::server::game {
namespace {

TEST(AnswerPoints, HarderQuestionsAndFasterAnswersScoreAtLeastAsMuch) {
  const MatchSettings s;  // 10 / 20 / 30 points and up to 10 for speed
  for (int32_t difficulty = 0; difficulty <= 2; ++difficulty) {
    int32_t previous = AnswerPoints(difficulty, 0, 20, s);
    // Steps of 0.25 are exact in binary, so the loop makes 100 steps and ends on 25 itself, five
    // seconds past the 20 second limit, where points must not rise again.
    for (double elapsed = 0.25; elapsed <= 25; elapsed += 0.25) {
      const int32_t points = AnswerPoints(difficulty, elapsed, 20, s);
      EXPECT_LE(points, previous) << "difficulty " << difficulty << " at " << elapsed << " s";
      previous = points;
      if (difficulty > 0) {
        EXPECT_GT(points, AnswerPoints(difficulty - 1, elapsed, 20, s))
            << difficulty << " at " << elapsed << " s";
      }
    }
  }
  struct Case {
    int32_t difficulty;
    double elapsed;
    int32_t points;
  };
  // Base points plus 10 times the share of time left, fraction dropped: difficulty 0 after 5 of 20
  // s gives 10 + 7.5, so 17. Past the limit only the base is left (30 at 60 s), and a negative
  // time counts as 0 (20 + 10).
  for (const Case& c :
       {Case{0, 0, 20}, Case{0, 5, 17}, Case{1, 10, 25}, Case{2, 20, 30}, Case{2, 60, 30}, Case{1, -3, 30}}) {
    EXPECT_EQ(AnswerPoints(c.difficulty, c.elapsed, 20, s), c.points) << c.difficulty << " " << c.elapsed;
  }
}

TEST(RankTeams, LevelTeamsShareThePlaceAndLeaversComeLast) {
  struct Case {
    const char* name;
    std::vector<TeamStanding> teams;
    std::map<int32_t, int32_t> ranks;
  };
  // A shared place uses up the ones behind it: 30, 30, 10, 0 gives 1, 1, 3, 4. The third member
  // marks a leaver, who ranks below everyone who stayed, so 90 points still end third of three.
  const std::vector<Case> cases = {
      {"distinct", {{1, 10}, {2, 40}, {3, 20}, {4, 30}}, {{2, 1}, {4, 2}, {3, 3}, {1, 4}}},
      {"level at the top", {{1, 30}, {2, 30}, {3, 10}, {4, 0}}, {{1, 1}, {2, 1}, {3, 3}, {4, 4}}},
      {"all level", {{1, 0}, {2, 0}, {3, 0}}, {{1, 1}, {2, 1}, {3, 1}}},
      {"a leaver with the most points", {{1, 90, true}, {2, 10}, {3, 20}}, {{3, 1}, {2, 2}, {1, 3}}},
      {"two leavers level", {{1, 5, true}, {2, 5, true}, {3, 0}}, {{3, 1}, {1, 2}, {2, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RankTeams(c.teams), c.ranks) << c.name;
}

TEST(RewardFor, PlacesLastPlaceAndLeavers) {
  MatchSettings s;
  s.coinPrizes = {250, 120, 40, 0};
  s.scorePrizes = {30, 15, 5, 0};
  s.lastPlaceScoreLoss = 5;
  s.leaverScoreLoss = 15;
  struct Case {
    int32_t rank;
    int32_t teams;
    bool left;
    int32_t coins;
    int32_t score;
  };
  // Last place keeps the coins of its rank but loses score: 2 of 2 gets 120 and -5, not 15. A lone
  // team is first before it is last and gets +30. Leaving overrides the rank: no coins and -15.
  for (const Case& c : {Case{1, 4, false, 250, 30}, Case{2, 4, false, 120, 15}, Case{3, 4, false, 40, 5},
                        Case{4, 4, false, 0, -5}, Case{2, 2, false, 120, -5}, Case{1, 1, false, 250, 30},
                        Case{1, 4, true, 0, -15}, Case{3, 3, false, 40, -5}}) {
    const PlayerReward r = RewardFor(c.rank, c.teams, c.left, s);
    EXPECT_EQ(r.coinPrize, c.coins) << "rank " << c.rank << " of " << c.teams << (c.left ? " (left)" : "");
    EXPECT_EQ(r.gainedScore, c.score) << "rank " << c.rank << " of " << c.teams << (c.left ? " (left)" : "");
  }
}

}  // namespace
}  // namespace dana::server::game
