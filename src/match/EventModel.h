#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "match/CategoryModel.h"
#include "match/GameEnums.h"
#include "match/GameQuestionModel.h"
#include "wire/Record.h"

namespace dana::match {

// The opening of a cycle of turns.
struct ShowingTurnDirection {
  std::int32_t StarterTeamNumber = 0;
  match::Direction Direction = match::Direction::Clockwise;
};
DANA_RECORD(ShowingTurnDirection, (StarterTeamNumber, "StarterTeamNumber"), (Direction, "Direction", Named))

// A team's turn begins.
struct ShowingTeamTurnStart {
  bool TeamHasLeft = false;  // every player of the team has left the match
  std::int32_t TeamNumber = 0;
};
DANA_RECORD(ShowingTeamTurnStart, (TeamHasLeft, "TeamHasLeft"), (TeamNumber, "TeamNumber"))

// The choosing team picks a category.
struct ShowingCategories {
  std::int32_t TeamNumber = 0;
  std::vector<std::int32_t> AvailableCategoryIds;
  std::vector<CategoryModel> AllCategories;                       // in display order
  std::map<std::int64_t, std::int32_t> UsersSelectedCategoryIds;  // user id -> category id
};
DANA_RECORD(ShowingCategories, (TeamNumber, "TeamNumber"), (AvailableCategoryIds, "AvailableCategoryIds"),
            (AllCategories, "AllCategories"), (UsersSelectedCategoryIds, "UsersSelectedCategoryIds"))

// The category choice is settled.
struct ShowingSelectedCategory {
  std::int32_t TeamNumber = 0;
  std::int32_t SelectedCategoryId = 0;
  std::vector<std::int32_t> AvailableCategoryIds;
  std::vector<CategoryModel> AllCategories;
};
DANA_RECORD(ShowingSelectedCategory, (TeamNumber, "TeamNumber"), (SelectedCategoryId, "SelectedCategoryId"),
            (AvailableCategoryIds, "AvailableCategoryIds"), (AllCategories, "AllCategories"))

// The answering team answers.
struct ShowingQuestion {
  std::optional<std::int64_t> ExtraTimeRequsterId;  // spelled so on the wire
  std::optional<std::int64_t> RemoveTwoChoicesRequesterId;
  std::int32_t TeamNumber = 0;
  std::vector<std::int32_t> WrongChoiceIndexes;               // choices already removed (0 to 3)
  GameQuestionModel GameQuestion;                             // without its correct answer
  std::map<std::int64_t, std::int32_t> UsersSelectedIndexes;  // user id -> choice index
};
DANA_RECORD(ShowingQuestion, (ExtraTimeRequsterId, "ExtraTimeRequsterId"),
            (RemoveTwoChoicesRequesterId, "RemoveTwoChoicesRequesterId"), (TeamNumber, "TeamNumber"),
            (WrongChoiceIndexes, "WrongChoiceIndexes"), (GameQuestion, "GameQuestion"),
            (UsersSelectedIndexes, "UsersSelectedIndexes"))

// The answer is revealed.
struct ShowingAnswerResult {
  GameQuestionModel GameQuestion;                   // now with CorrectChoiceIndex
  std::optional<std::int32_t> SelectedIndexByTeam;  // absent when time ran out without an answer
  std::int32_t TeamNumber = 0;
};
DANA_RECORD(ShowingAnswerResult, (GameQuestion, "GameQuestion"), (SelectedIndexByTeam, "SelectedIndexByTeam"),
            (TeamNumber, "TeamNumber"))

// The current phase of a match; only the detail record matching Type is meaningful.
struct EventModel {
  float RemainingSeconds = 0;
  float TotalSeconds = 0;
  std::optional<ShowingAnswerResult> ShowingAnswerResultEvent;
  std::optional<ShowingQuestion> ShowingQuestionEvent;
  std::optional<ShowingTurnDirection> ShowingTurnDirectionEvent;
  std::optional<ShowingTeamTurnStart> ShowingTeamTurnStartEvent;
  std::optional<ShowingSelectedCategory> ShowingSelectedCategoryEvent;
  std::optional<ShowingCategories> ShowingCategoriesEvent;
  GameEventType Type = GameEventType::ShowingTurnDirection;
};
DANA_RECORD(EventModel, (RemainingSeconds, "RemainingSeconds"), (TotalSeconds, "TotalSeconds"),
            (ShowingAnswerResultEvent, "ShowingAnswerResultEvent"),
            (ShowingQuestionEvent, "ShowingQuestionEvent"),
            (ShowingTurnDirectionEvent, "ShowingTurnDirectionEvent"),
            (ShowingTeamTurnStartEvent, "ShowingTeamTurnStartEvent"),
            (ShowingSelectedCategoryEvent, "ShowingSelectedCategoryEvent"),
            (ShowingCategoriesEvent, "ShowingCategoriesEvent"), (Type, "Type", Named))

}  // namespace dana::match
