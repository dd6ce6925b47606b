/*
 * Holds the user search's reply: a list of matching users, each with the names its fields have on
 * the wire.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace dana::social {

// One result of the user search.
struct SearchUserModel {
  std::string Avatar;
  std::string DisplayName;
  std::int64_t Id = 0;
  std::int32_t Level = 0;
};
// Each string is the wire name of the member beside it.
DANA_RECORD(SearchUserModel, (Avatar, "Avatar"), (DisplayName, "DisplayName"), (Id, "Id"), (Level, "Level"))

struct SearchUserResponse {
  std::vector<SearchUserModel> Users;
};
DANA_RECORD(SearchUserResponse, (Users, "Users"))

}  // namespace dana::social
