#pragma once

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace dana::match {

// One line of the in-game chat.
struct InGameChatMessageDto {
  std::string CreatedDate;  // as the server wrote it
  std::string Message;
  std::int64_t UserId = 0;  // the sender
};
DANA_RECORD(InGameChatMessageDto, (CreatedDate, "CreatedDate"), (Message, "Message"), (UserId, "PlayerId"))

}  // namespace dana::match
