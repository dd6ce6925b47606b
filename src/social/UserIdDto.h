#pragma once

#include <cstdint>

#include "wire/Record.h"

namespace dana::social {

// Body naming another user: accepting, rejecting or removing a friendship, deleting a chat.
struct UserIdDto {
  std::int64_t UserId = 0;
};
DANA_RECORD(UserIdDto, (UserId, "UserId"))

}  // namespace dana::social
