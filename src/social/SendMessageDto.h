#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "wire/Record.h"

namespace dana::social {

// Body of SendMessage; "ReplyToMessageId" is sent only when given.
struct SendMessageDto {
  std::string Message;
  std::int64_t UserId = 0;  // the partner
  std::optional<std::int64_t> ReplyToMessageId;
};
DANA_RECORD(SendMessageDto, (Message, "Message"), (UserId, "UserId"), (ReplyToMessageId, "ReplyToMessageId"))

// Body of EditMessage.
struct EditMessageDto {
  std::string EditedMessage;
  std::int64_t MessageId = 0;
};
DANA_RECORD(EditMessageDto, (EditedMessage, "EditedMessage"), (MessageId, "MessageId"))

// Body of DeleteMessage.
struct DeleteMessageDto {
  std::int64_t MessageId = 0;
};
DANA_RECORD(DeleteMessageDto, (MessageId, "MessageId"))

}  // namespace dana::social
