#pragma once

#include <cstdint>

namespace dana::matchmaking {

// The kind of the current search, kept in the preferences under "match make".
enum class MatchmakeType : std::int32_t { None = 0, Solo = 1, Team = 2 };

}  // namespace dana::matchmaking
