#pragma once

#include <cstdint>
#include <vector>

#include "wire/Record.h"

namespace dana::ui {

enum class QuestionReportType : std::int32_t { WrongQuestion = 0, WrongAnswer = 1, Offensive = 2, Other = 3 };
DANA_ENUM(QuestionReportType, WrongQuestion, WrongAnswer, Offensive, Other)

enum class UserReportType : std::int32_t { A = 0, B = 1, C = 2 };
DANA_ENUM(UserReportType, A, B, C)

// Body of ReportQuestion; the client sends one reason.
struct ReportQuestionDto {
  std::int32_t QuestionId = 0;
  std::vector<QuestionReportType> ReportTypes;
};
DANA_RECORD(ReportQuestionDto, (QuestionId, "QuestionId"), (ReportTypes, "ReportTypes"))

// Body of ReportUser; the client sends one reason.
struct ReportUserDto {
  std::vector<UserReportType> Types;
  std::int64_t UserId = 0;
};
DANA_RECORD(ReportUserDto, (Types, "Types"), (UserId, "UserId"))

}  // namespace dana::ui
