#pragma once

#include <cstdint>
#include <string>

#include "match/GameEnums.h"
#include "wire/Record.h"

namespace dana::match {

// A category offered in a match.
struct CategoryModel {
  std::string Name;
  std::int32_t Id = 0;  // sent with "MarkCategory"
  match::Difficulty Difficulty = match::Difficulty::Easy;
};
DANA_RECORD(CategoryModel, (Name, "Name"), (Id, "Id"), (Difficulty, "Difficulty", Named))

}  // namespace dana::match
