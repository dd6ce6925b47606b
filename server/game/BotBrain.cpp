/*
 * Turns what a bot sees in a phase into one or two timed marks. Both planners first settle on the
 * final choice, then draw the delay, and last decide whether a different mark comes before it.
 * Every draw comes from the one seeded generator, so adding or reordering draws changes the play a
 * given seed produces. The settings are held by reference and must outlive the brain.
 */
#include "game/BotBrain.h"

#include <algorithm>

namespace dana::server::game {

BotBrain::BotBrain(double skillOffset, uint64_t seed, const BotSettings& settings)
    : skillOffset_(skillOffset), settings_(settings), rng_(seed) {}

double BotBrain::Uniform(double lo, double hi) {
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<double>(lo, hi)(rng_);
}

double BotBrain::KnowChance(int32_t difficulty) const {
  const double base = difficulty >= 2   ? settings_.knowHard
                      : difficulty == 1 ? settings_.knowNormal
                                        : settings_.knowEasy;
  // A base of 0.9 with an offset of 0.2 is held at 1.0, so the result remains a valid probability.
  return std::clamp(base + skillOffset_, 0.0, 1.0);
}

bool BotBrain::Knows(int32_t difficulty) {
  // The draw lies in [0, 1), so a chance of 0 never succeeds and a chance of 1 does every time.
  return Uniform(0, 1) < KnowChance(difficulty);
}

int32_t BotBrain::PickOther(const std::vector<int32_t>& options, int32_t not_) {
  std::vector<int32_t> others;
  for (int32_t o : options) {
    if (o != not_) others.push_back(o);
  }
  // With nothing else to pick, the excluded value itself comes back, so callers look for more than
  // one option first.
  if (others.empty()) return not_;
  return others[std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(rng_)];
}

std::vector<BotStep> BotBrain::PlanCategory(const BotCategoryView& view, double settleSeconds) {
  if (view.availableCategoryIds.empty()) return {};
  int32_t choice = 0;
  // The teammate's mark counts only while it is still available; otherwise the bot chooses for
  // itself.
  if (view.teammateChoice && Uniform(0, 1) < 0.7 &&
      std::count(view.availableCategoryIds.begin(), view.availableCategoryIds.end(), *view.teammateChoice)) {
    choice = *view.teammateChoice;  // goes along with the teammate most of the time
  } else {
    // Leans to the easier categories, as people do, without always taking the easiest.
    std::vector<double> weights;
    for (int32_t id : view.availableCategoryIds) {
      const auto it = view.categoryDifficulty.find(id);
      const int32_t d = it == view.categoryDifficulty.end() ? 1 : it->second;
      // Easy weighs 3, normal 2 and hard 1: with one category of each, easy is picked half the
      // time. An id without a known difficulty counts as normal.
      weights.push_back(3.0 - d);
    }
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    choice = view.availableCategoryIds[pick(rng_)];
  }
  const double delay =
      view.totalSeconds * Uniform(settings_.minCategoryDelayShare, settings_.maxCategoryDelayShare);
  if (view.availableCategoryIds.size() > 1 && Uniform(0, 1) < settings_.changeMarkChance) {
    const int32_t first = PickOther(view.availableCategoryIds, choice);
    // The second delay runs from the first mark: with settleSeconds 5 the change comes 1 to 3
    // seconds later.
    return {BotStep{delay * 0.7, first}, BotStep{settleSeconds * Uniform(0.2, 0.6), choice}};
  }
  return {BotStep{delay, choice}};
}

std::vector<BotStep> BotBrain::PlanAnswer(const BotQuestionView& view, double settleSeconds) {
  std::vector<int32_t> open;
  // Choices are the indexes 0 to 3; those already removed from the question are left out, and with
  // none left no step is planned.
  for (int32_t i = 0; i < 4; ++i) {
    if (std::find(view.removedChoices.begin(), view.removedChoices.end(), i) == view.removedChoices.end()) {
      open.push_back(i);
    }
  }
  if (open.empty()) return {};
  int32_t choice = 0;
  double lo = settings_.minAnswerDelayShare;
  double hi = settings_.maxAnswerDelayShare;
  if (view.recalledChoice && std::find(open.begin(), open.end(), *view.recalledChoice) != open.end()) {
    choice = *view.recalledChoice;
    // Shares of 0.2 to 0.8 shrink to 0.2 to 0.56.
    hi = lo + (hi - lo) * 0.6;  // sure of it: answers sooner
  } else if (view.teammateChoice && std::find(open.begin(), open.end(), *view.teammateChoice) != open.end() &&
             Uniform(0, 1) < 0.6) {
    choice = *view.teammateChoice;
  } else {
    choice = open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng_)];
    // The same 0.2 to 0.8 becomes 0.38 to 0.8, cutting off the quick end.
    lo = lo + (hi - lo) * 0.3;  // a guess takes longer
  }
  // Harder questions take a little longer to read.
  const double difficultyShare = 1.0 + 0.1 * std::clamp(view.difficulty, 0, 2);
  // With 20 seconds, a share of 0.8 and difficulty 2 the product is 19.2, so the cap of 95% brings
  // it to 19 and the mark comes before time runs out.
  const double delay =
      std::min(view.totalSeconds * 0.95, view.totalSeconds * Uniform(lo, hi) * difficultyShare);
  if (open.size() > 1 && Uniform(0, 1) < settings_.changeMarkChance) {
    const int32_t first = PickOther(open, choice);
    return {BotStep{delay * 0.75, first}, BotStep{settleSeconds * Uniform(0.2, 0.6), choice}};
  }
  return {BotStep{delay, choice}};
}

}  // namespace dana::server::game
