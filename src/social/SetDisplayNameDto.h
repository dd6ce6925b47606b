#pragma once

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace dana::social {

// Body of SetDisplayName.
struct SetDisplayNameDto {
  std::string DisplayName;
};
DANA_RECORD(SetDisplayNameDto, (DisplayName, "DisplayName"))

// Body of SetAvatar.
struct SetAvatarDto {
  std::int32_t Avatar = 0;
};
DANA_RECORD(SetAvatarDto, (Avatar, "Avatar"))

// Body of BuyAvatar: the shop item id.
struct BuyAvatarDto {
  std::int32_t ShopItemId = 0;
};
DANA_RECORD(BuyAvatarDto, (ShopItemId, "ShopItemId"))

}  // namespace dana::social
