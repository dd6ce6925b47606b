#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "match/GameEnums.h"
#include "wire/Record.h"

namespace dana::match {

// A question of a match; CorrectChoiceIndex is present in the answer-result phase only.
struct GameQuestionModel {
  std::int32_t Id = 0;
  std::int32_t CategoryId = 0;
  std::string CategoryName;
  match::Difficulty Difficulty = match::Difficulty::Easy;
  std::string ChoiceA;  // index 0
  std::string ChoiceB;  // index 1
  std::string ChoiceC;  // index 2
  std::string ChoiceD;  // index 3
  std::string QuestionText;
  std::optional<std::int32_t> CorrectChoiceIndex;
};
DANA_RECORD(GameQuestionModel, (Id, "Id"), (CategoryId, "CategoryId"), (CategoryName, "CategoryName"),
            (Difficulty, "Difficulty", Named), (ChoiceA, "ChoiceA"), (ChoiceB, "ChoiceB"),
            (ChoiceC, "ChoiceC"), (ChoiceD, "ChoiceD"), (QuestionText, "QuestionText"),
            (CorrectChoiceIndex, "CorrectChoiceIndex"))

}  // namespace dana::match
