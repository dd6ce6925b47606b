#pragma once

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace dana::hubs {

// One user's voice identity ("UsersVoiceDataReceived").
struct UserVoiceDataModel {
  std::int64_t UserId = 0;
  std::string VoiceId;  // the user's player name in the voice layer
};
DANA_RECORD(UserVoiceDataModel, (UserId, "UserId"), (VoiceId, "VoiceId"))

}  // namespace dana::hubs
