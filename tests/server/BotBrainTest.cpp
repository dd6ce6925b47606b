// How bots play: right about as often as their skill says, never on a removed choice,
// human-like pauses within the phase, and now and then a change of mind.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/BotBrain.h"

namespace dana::server::game {
namespace {

TEST(BotBrain, KnowsAnswersAtItsRateForTheDifficulty) {
  BotSettings s;  // 0.85 / 0.65 / 0.45
  struct Case {
    double offset;
    int32_t difficulty;
    double chance;
  };
  for (const Case& c : {Case{0, 0, 0.85}, Case{0, 1, 0.65}, Case{0, 2, 0.45}, Case{0.1, 2, 0.55},
                        Case{-0.1, 1, 0.55}, Case{0.5, 0, 1.0}}) {
    BotBrain brain(c.offset, 42, s);
    EXPECT_NEAR(brain.KnowChance(c.difficulty), c.chance, 1e-9);
    int known = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) known += brain.Knows(c.difficulty) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(known) / draws, c.chance, 0.03)
        << "offset " << c.offset << " difficulty " << c.difficulty;
  }
}

TEST(BotBrain, AnswersWithinThePhaseAndNeverOnARemovedChoice) {
  BotSettings s;
  s.changeMarkChance = 0.3;
  BotBrain brain(0, 7, s);
  int changes = 0;
  for (int i = 0; i < 2000; ++i) {
    BotQuestionView view;
    view.difficulty = i % 3;
    view.totalSeconds = 20;
    // With 1 and 3 removed, the plan may use just 0 and 2. Even rounds recall choice 2, odd rounds
    // have to guess.
    view.removedChoices = {1, 3};
    if (i % 2 == 0) view.recalledChoice = 2;
    const auto plan = brain.PlanAnswer(view, 0.8);
    ASSERT_FALSE(plan.empty());
    ASSERT_LE(plan.size(), 2u);
    for (const BotStep& step : plan) {
      EXPECT_TRUE(step.choice == 0 || step.choice == 2) << step.choice;
    }
    EXPECT_GE(plan.front().delaySeconds, 0.0);
    double total = 0;
    // Each delay counts from the step before it, so the sum is the moment of the final answer.
    for (const BotStep& step : plan) total += step.delaySeconds;
    EXPECT_LT(total, 20.0) << "it answers before the time runs out";
    if (view.recalledChoice) {
      // A plan of two steps may start on another choice, but its last step must be the recalled
      // one.
      EXPECT_EQ(plan.back().choice, 2) << "it settles on what it knows";
    }
    if (plan.size() == 2) {
      ++changes;
      EXPECT_NE(plan[0].choice, plan[1].choice);
      EXPECT_LT(plan[1].delaySeconds, 0.8) << "the change falls within the pause before settling";
    }
  }
  // Over 2000 plans the share of changes has a standard deviation of about 0.01, so 0.05 either
  // way allows for chance but not for a wrong rate.
  EXPECT_NEAR(changes / 2000.0, 0.3, 0.05);
}

TEST(BotBrain, PausesLikeAPersonAndLeansToEasierCategories) {
  BotSettings s;
  s.changeMarkChance = 0;
  BotBrain brain(0, 11, s);
  BotCategoryView view;
  view.totalSeconds = 10;
  view.availableCategoryIds = {1, 2, 3};
  // Maps category id to difficulty, so category 1 is the easiest and 3 the hardest. The counts
  // below must fall in that order, yet none may be zero.
  view.categoryDifficulty = {{1, 0}, {2, 1}, {3, 2}};
  std::map<int32_t, int> picks;
  for (int i = 0; i < 3000; ++i) {
    const auto plan = brain.PlanCategory(view, 0.8);
    ASSERT_EQ(plan.size(), 1u);
    // The delay limits are shares of the phase length, so they are multiplied by the 10 seconds
    // set above.
    EXPECT_GE(plan[0].delaySeconds, 10 * s.minCategoryDelayShare);
    EXPECT_LE(plan[0].delaySeconds, 10 * s.maxCategoryDelayShare);
    ++picks[plan[0].choice];
  }
  EXPECT_EQ(picks.size(), 3u) << "not always the same";
  EXPECT_GT(picks[1], picks[2]);
  EXPECT_GT(picks[2], picks[3]);

  // A sure answer comes sooner than a guess, on the whole.
  double sure = 0, guess = 0;
  // One pair of draws can go either way, so the totals of 2000 each are compared; with equal
  // counts this is the same as comparing averages.
  for (int i = 0; i < 2000; ++i) {
    BotQuestionView q;
    q.totalSeconds = 20;
    q.recalledChoice = 1;
    sure += brain.PlanAnswer(q, 0.8).front().delaySeconds;
    q.recalledChoice.reset();
    guess += brain.PlanAnswer(q, 0.8).front().delaySeconds;
  }
  EXPECT_LT(sure, guess);
}

}  // namespace
}  // namespace dana::server::game
