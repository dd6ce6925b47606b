#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace dana::social {

// One chat of the chat list.
struct ChatModel {
  std::string Avatar;  // the partner's avatar id
  std::string DisplayName;
  bool IsOnline = false;
  std::string LastMessage;
  std::int32_t UnseenMessageCount = 0;
  std::int64_t UserId = 0;  // the partner
};
DANA_RECORD(ChatModel, (Avatar, "Avatar"), (DisplayName, "DisplayName"), (IsOnline, "IsOnline"),
            (LastMessage, "LastMessage"), (UnseenMessageCount, "UnseenMessageCount"), (UserId, "UserId"))

struct ChatsResponse {
  std::vector<ChatModel> Chats;
};
DANA_RECORD(ChatsResponse, (Chats, "Chats"))

}  // namespace dana::social
