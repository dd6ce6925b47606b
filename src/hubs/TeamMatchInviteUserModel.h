#pragma once

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace dana::hubs {

// The user who sends a team-match invitation ("InvitedToTeamMatch").
struct TeamMatchInviteUserModel {
  std::string Avatar;  // avatar code
  std::string DisplayName;
  std::int64_t Id = 0;  // user id
  std::int32_t Level = 0;
};
DANA_RECORD(TeamMatchInviteUserModel, (Avatar, "Avatar"), (DisplayName, "DisplayName"), (Id, "Id"),
            (Level, "Level"))

}  // namespace dana::hubs
