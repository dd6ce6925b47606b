#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "config/GameSettings.h"

namespace dana::server::game {

// One step a bot means to take in a phase: after `delaySeconds` (from the start of the
// phase, or from its previous step), mark `choice`.
struct BotStep {
  double delaySeconds = 0;
  int32_t choice = 0;
};

// What a bot sees of a question: what every player sees, plus whether it happens to know the
// answer (its memory, drawn at its skill rate for the question's difficulty). It never sees
// the match's answer record.
struct BotQuestionView {
  int32_t difficulty = 0;
  double totalSeconds = 0;
  std::vector<int32_t> removedChoices;
  std::optional<int32_t> recalledChoice;  // set only when the bot knows the answer
  std::optional<int32_t> teammateChoice;  // a teammate's mark, when there is one
};

struct BotCategoryView {
  double totalSeconds = 0;
  std::vector<int32_t> availableCategoryIds;
  std::map<int32_t, int32_t> categoryDifficulty;  // id -> 0 easy, 1 normal, 2 hard
  std::optional<int32_t> teammateChoice;
};

// How a bot plays: human-like pauses, right at a rate set by its skill and the question's
// difficulty, now and then a change of mind (a first mark, then the one it settles on).
class BotBrain {
 public:
  // `skillOffset` moves the chances of knowing an answer up or down for this bot.
  BotBrain(double skillOffset, uint64_t seed, const BotSettings& settings);

  // The chance that this bot knows the answer to a question of `difficulty`.
  double KnowChance(int32_t difficulty) const;
  // Draws whether the bot knows this question's answer.
  bool Knows(int32_t difficulty);

  // The steps of a category choice and of an answer: one mark, or two when the bot changes
  // its mind. `settleSeconds` is the pause after which an agreed choice is settled; a change
  // of mind falls within it.
  std::vector<BotStep> PlanCategory(const BotCategoryView& view, double settleSeconds);
  std::vector<BotStep> PlanAnswer(const BotQuestionView& view, double settleSeconds);

 private:
  double Uniform(double lo, double hi);
  int32_t PickOther(const std::vector<int32_t>& options, int32_t not_);

  double skillOffset_;
  const BotSettings& settings_;
  std::mt19937_64 rng_;
};

}  // namespace dana::server::game
