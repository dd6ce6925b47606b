#pragma once

#include <string>
#include <vector>

#include "wire/Record.h"

namespace dana::matchmaking {

// Data of a successful search start or invitation accept: tips shown while searching and playing.
struct GuidesResponse {
  std::vector<std::string> Guides;
};
DANA_RECORD(GuidesResponse, (Guides, "Guides"))

}  // namespace dana::matchmaking
