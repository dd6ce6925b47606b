#pragma once

#include <cstdint>

#include "wire/Record.h"

namespace dana::match {

// Kind of match.
enum class GameType : std::int32_t { Ranked = 0, Friendly = 1 };
DANA_ENUM(GameType, Ranked, Friendly)

// The phase a match is in.
enum class GameEventType : std::int32_t {
  ShowingTurnDirection = 0,
  ShowingTeamTurnStart = 1,
  ShowingCategories = 2,
  ShowingSelectedCategory = 3,
  ShowingQuestion = 4,
  ShowingAnswerResult = 5,
};
DANA_ENUM(GameEventType, ShowingTurnDirection, ShowingTeamTurnStart, ShowingCategories,
          ShowingSelectedCategory, ShowingQuestion, ShowingAnswerResult)

// Order in which the turn passes between teams.
enum class Direction : std::int32_t { Clockwise = 0, CounterClockwise = 1 };
DANA_ENUM(Direction, Clockwise, CounterClockwise)

// Difficulty of a category or a question.
enum class Difficulty : std::int32_t { Easy = 0, Normal = 1, Hard = 2 };
DANA_ENUM(Difficulty, Easy, Normal, Hard)

// Colour of a team; a team number (1 to 4) is its colour.
enum class TeamColor : std::int32_t { Green = 1, Blue = 2, Red = 3, Yellow = 4 };
DANA_ENUM(TeamColor, Green, Blue, Red, Yellow)

}  // namespace dana::match
