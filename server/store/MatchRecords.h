#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dana::server {

// One category of the question bank; difficulty 0 easy, 1 normal, 2 hard.
struct BankCategory {
  int32_t id = 0;
  std::string slug;
  std::string name;
  int32_t difficulty = 0;
};

struct BankQuestion {
  int32_t id = 0;
  int32_t categoryId = 0;
  int32_t difficulty = 0;
  std::string text;
  std::array<std::string, 4> choices;  // A to D
  int32_t correctChoiceIndex = 0;
};

struct QuestionBankRows {
  std::vector<BankCategory> categories;
  std::vector<BankQuestion> questions;
};

// A seat of a match as stored when the match begins.
struct MatchSeatRecord {
  int64_t userId = 0;
  int32_t teamNumber = 0;
  int32_t seat = 0;
  bool isBot = false;
  std::string displayName;
  std::string avatar;
  int32_t entryFee = 0;  // coins taken from the account when the match begins (0 for bots)
};

struct MatchBeginRecord {
  std::string matchId;
  int32_t gameType = 0;
  int64_t startedAt = 0;
  std::vector<MatchSeatRecord> seats;
};

// What one player takes from a finished match.
struct MatchSeatOutcome {
  int64_t userId = 0;
  int32_t points = 0;
  int32_t rank = 0;
  int32_t coinPrize = 0;
  int32_t gainedScore = 0;
  bool won = false;
  bool hasLeft = false;
};

struct MatchFinishRecord {
  std::string matchId;
  int64_t endedAt = 0;
  std::string resultJson;  // the final result as it was sent to the players
  std::vector<MatchSeatOutcome> outcomes;
  // Experience needed for the next level grows by this at each level-up.
  int32_t experienceCapacityStep = 0;
};

// One finished match of a user, for the history list.
struct MatchHistoryRow {
  std::string matchId;
  int32_t gameType = 0;
  bool won = false;
  int64_t endedAt = 0;
  int32_t coinPrize = 0;
  int32_t gainedScore = 0;
  // The user's team, in seat order: avatar and display name.
  std::vector<std::pair<std::string, std::string>> teamPlayers;
};

}  // namespace dana::server
