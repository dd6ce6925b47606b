#pragma once

#include <QString>

namespace dana::match {

// What belongs to each team colour: team 1 green, 2 blue, 3 red, 4 yellow.
struct TeamStyle {
  const char* key;   // text key of the colour's name ("TEAM_GREEN")
  const char* hex;   // the colour, RRGGBB
  const char* tint;  // a light tint for backgrounds, #RRGGBB
};

// The style of a team 1 to 4, or null for any other number.
inline const TeamStyle* TeamStyleOf(int team) {
  static constexpr TeamStyle kStyles[] = {{"TEAM_GREEN", "2E9E5B", "#DFF2E6"},
                                          {"TEAM_BLUE", "2F74C0", "#DDE9F7"},
                                          {"TEAM_RED", "D0493A", "#F8E0DC"},
                                          {"TEAM_YELLOW", "D9A21B", "#FBF0D2"}};
  return team >= 1 && team <= 4 ? &kStyles[team - 1] : nullptr;
}

}  // namespace dana::match
