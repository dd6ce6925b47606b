#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "wallet/DailyRewardPackModel.h"
#include "wire/Record.h"

namespace dana::wallet {

// Data of GetShopItems.
struct ShopItemsResponse {
  std::vector<DailyRewardPackModel> DailyRewards;       // the cycle's days, in display order
  std::optional<std::int32_t> DailyRewardClaimableDay;  // absent when nothing can be claimed
  std::int32_t DailyRewardLastClaimedDay = 0;
};
DANA_RECORD(ShopItemsResponse, (DailyRewards, "DailyRewards"),
            (DailyRewardClaimableDay, "DailyRewardClaimableDay"),
            (DailyRewardLastClaimedDay, "DailyRewardLastClaimedDay"))

}  // namespace dana::wallet
