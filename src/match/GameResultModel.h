#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace dana::match {

struct ResultPlayerModel {
  std::string Avatar;
  std::int32_t CoinPrize = 0;  // coins won in this match
  std::string DisplayName;
  std::int32_t GainedScore = 0;
  std::int64_t Id = 0;
};
DANA_RECORD(ResultPlayerModel, (Avatar, "Avatar"), (CoinPrize, "CoinPrize"), (DisplayName, "DisplayName"),
            (GainedScore, "GainedScore"), (Id, "Id"))

struct TeamModel {
  std::int32_t TeamNumber = 0;
  std::vector<ResultPlayerModel> Players;
  std::int32_t Points = 0;  // final score
  std::int32_t Rank = 0;    // final place, 1 for the winner
};
DANA_RECORD(TeamModel, (TeamNumber, "Number"), (Players, "Players"), (Points, "Points"), (Rank, "Rank"))

// The end of a match ("GameResulted" and GetGameHistory).
struct GameResultModel {
  std::vector<TeamModel> Teams;
};
DANA_RECORD(GameResultModel, (Teams, "Teams"))

}  // namespace dana::match
