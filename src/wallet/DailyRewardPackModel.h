#pragma once

#include <cstdint>
#include <optional>

#include "wire/Record.h"

namespace dana::wallet {

// The reward of one day of the daily-reward cycle.
struct DailyRewardPackModel {
  std::optional<std::int32_t> Coins;  // absent when the day gives none
  std::optional<std::int32_t> Gems;   // absent when the day gives none
  std::int32_t Day = 0;               // unique within the list
  std::int32_t PictureId = 0;         // shop icon key, used as its decimal text
};
DANA_RECORD(DailyRewardPackModel, (Coins, "Coins"), (Gems, "Gems"), (Day, "Day"), (PictureId, "PictureId"))

}  // namespace dana::wallet
