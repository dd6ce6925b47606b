#pragma once

#include <cstdint>

#include "wire/Record.h"

namespace dana::matchmaking {

// Body of the team-invitation calls: the invited friend or the inviting player. The member
// name is "userId", in lower camel case, unlike the other bodies.
struct TeamMatchUserDto {
  std::int64_t UserId = 0;
};
DANA_RECORD(TeamMatchUserDto, (UserId, "userId"))

}  // namespace dana::matchmaking
