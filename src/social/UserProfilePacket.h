#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/Record.h"

namespace dana::social {

// How often the player finished first, second or third per leaderboard period; absent when never.
struct LeagueRecordModel {
  std::optional<std::int32_t> MonthlyFirstRank;
  std::optional<std::int32_t> MonthlySecondRank;
  std::optional<std::int32_t> MonthlyThirdRank;
  std::optional<std::int32_t> SeasonalFirstRank;
  std::optional<std::int32_t> SeasonalSecondRank;
  std::optional<std::int32_t> SeasonalThirdRank;
  std::optional<std::int32_t> WeeklyFirstRank;
  std::optional<std::int32_t> WeeklySecondRank;
  std::optional<std::int32_t> WeeklyThirdRank;
};
DANA_RECORD(LeagueRecordModel, (MonthlyFirstRank, "MonthlyFirstRank"),
            (MonthlySecondRank, "MonthlySecondRank"), (MonthlyThirdRank, "MonthlyThirdRank"),
            (SeasonalFirstRank, "SeasonalFirstRank"), (SeasonalSecondRank, "SeasonalSecondRank"),
            (SeasonalThirdRank, "SeasonalThirdRank"), (WeeklyFirstRank, "WeeklyFirstRank"),
            (WeeklySecondRank, "WeeklySecondRank"), (WeeklyThirdRank, "WeeklyThirdRank"))

// The player's results in one category.
struct CategoryStatResponse {
  std::string CategoryName;
  std::int32_t CorrectAnswered = 0;
  std::string Slug;  // the category's key
};
DANA_RECORD(CategoryStatResponse, (CategoryName, "Name"), (CorrectAnswered, "CorrectAnswered"),
            (Slug, "Slug"))

// A player's profile.
struct UserProfilePacket {
  std::string UniqueCode;
  std::string Avatar;
  std::string DisplayName;
  std::string PlayedTime;  // total play time, days.hours:minutes:seconds; see GetPlayTime
  LeagueRecordModel LeagueRecord;
  std::vector<CategoryStatResponse> CategoriesStats;
  std::int32_t FriendlyWins = 0;
  std::int32_t RankWins = 0;
  std::int32_t Level = 0;
  std::int32_t MaxScoreRecord = 0;
  std::int32_t Rank = 0;
  std::int32_t Score = 0;
};
DANA_RECORD(UserProfilePacket, (UniqueCode, "UniqueCode"), (Avatar, "Avatar"), (DisplayName, "DisplayName"),
            (PlayedTime, "PlayedTime"), (LeagueRecord, "LeagueRecord"), (CategoriesStats, "Categories"),
            (FriendlyWins, "FriendlyWins"), (RankWins, "RankWins"), (Level, "Level"),
            (MaxScoreRecord, "MaxScoreRecord"), (Rank, "Rank"), (Score, "Score"))

// A duration in 100-ns ticks, the resolution of the server's duration texts.
using PlayTime = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Reads a duration text "[-][d.]hh:mm[:ss[.fffffff]]" ("3.04:05:06", "04:05:06", "00:00:01.5").
// Nothing for any other text.
std::optional<PlayTime> ParsePlayTime(std::string_view text);

// PlayedTime as a duration; nothing when the server's text is not a duration.
inline std::optional<PlayTime> GetPlayTime(const UserProfilePacket& profile) {
  return ParsePlayTime(profile.PlayedTime);
}

}  // namespace dana::social
