/*
 * Holds the wire records for a user's list of past matches. The response contains one record per
 * match, and each match carries its outcome, its rewards and a short form of its players with just
 * avatar and name.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/GameEnums.h"
#include "wire/DateTime.h"
#include "wire/Record.h"

namespace dana::match {

struct GameHistorySimplifiedPlayerModel {
  std::string Avatar;
  std::string DisplayName;
};
DANA_RECORD(GameHistorySimplifiedPlayerModel, (Avatar, "Avatar"), (DisplayName, "DisplayName"))

// One past match of the user.
struct GameHistoryModel {
  std::string GameId;  // key for GetGameHistory
  match::GameType GameType = match::GameType::Ranked;
  bool Win = false;
  wire::DateTime EndDate;  // with offset
  std::int32_t CoinPrize = 0;
  std::int32_t GainedScore = 0;
  std::vector<GameHistorySimplifiedPlayerModel> Players;
};
// The member Win travels under the key "Won"; the other fields use their own names, so renaming a
// member must leave its key alone.
DANA_RECORD(GameHistoryModel, (GameId, "GameId"), (GameType, "GameType", Named), (Win, "Won"),
            (EndDate, "EndDate"), (CoinPrize, "CoinPrize"), (GainedScore, "GainedScore"),
            (Players, "Players"))

struct GameHistoriesResponse {
  std::vector<GameHistoryModel> GameHistories;  // in the server's order
};
DANA_RECORD(GameHistoriesResponse, (GameHistories, "GameHistories"))

}  // namespace dana::match
