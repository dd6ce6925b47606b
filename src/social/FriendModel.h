#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace dana::social {

// A friend, or the sender of a pending friendship request.
struct FriendModel {
  std::string Avatar;  // avatar id
  std::string DisplayName;
  std::int64_t Id = 0;  // user id
  bool IsOnline = false;
  std::int32_t Level = 0;
  bool IsInGame = false;
};
DANA_RECORD(FriendModel, (Avatar, "Avatar"), (DisplayName, "DisplayName"), (Id, "Id"), (IsOnline, "IsOnline"),
            (Level, "Level"), (IsInGame, "IsInGame"))

struct FriendsResponse {
  std::vector<FriendModel> Friends;
};
DANA_RECORD(FriendsResponse, (Friends, "Friends"))

struct FriendRequestsResponse {
  std::vector<FriendModel> Requests;
};
DANA_RECORD(FriendRequestsResponse, (Requests, "Requests"))

}  // namespace dana::social
