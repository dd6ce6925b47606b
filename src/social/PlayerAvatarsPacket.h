#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace dana::social {

// An avatar offered in the shop.
struct ShopAvatar {
  std::string Avatar;   // avatar id
  std::int32_t Id = 0;  // the shop item id (sent as "ShopItemId" to buy it)
  std::int32_t RequiredCoins = 0;
  std::int32_t RequiredGems = 0;
};
DANA_RECORD(ShopAvatar, (Avatar, "Avatar"), (Id, "Id"), (RequiredCoins, "RequiredCoins"),
            (RequiredGems, "RequiredGems"))

// Data of GetAvatars.
struct PlayerAvatarsPacket {
  std::vector<std::string> InventoryAvatars;  // avatar ids the player owns
  std::vector<ShopAvatar> ShopAvatars;
};
DANA_RECORD(PlayerAvatarsPacket, (InventoryAvatars, "InventoryAvatars"), (ShopAvatars, "ShopAvatars"))

}  // namespace dana::social
