#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wire/DateTime.h"
#include "wire/Record.h"

namespace dana::social {

// One private message.
struct ChatMessageModel {
  wire::DateTime CreatedTime;  // with offset
  bool Edited = false;
  std::string Message;
  bool Seen = false;  // the receiver has seen it
  std::int64_t SenderUserId = 0;
  std::int64_t MessageId = 0;
};
DANA_RECORD(ChatMessageModel, (CreatedTime, "CreatedDate"), (Edited, "Edited"), (Message, "Message"),
            (Seen, "Seen"), (SenderUserId, "SenderUserId"), (MessageId, "MessageId"))

// One page of a chat.
struct ChatMessagesResponse {
  std::vector<ChatMessageModel> Messages;
};
DANA_RECORD(ChatMessagesResponse, (Messages, "Messages"))

}  // namespace dana::social
