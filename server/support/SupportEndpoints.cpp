/*
 * Registers the menu's service routes and implements the ratings and reports among them. A handler
 * takes the account from the token, parses the body, checks it and only then writes to the store.
 * Malformed values end in a bad-request answer, while problems the player can understand are
 * refused with a Persian text. The handlers hold the context by reference, so it must outlive the
 * router.
 */
#include "support/SupportEndpoints.h"

#include <set>

#include "core/Text.h"
#include "http/JsonBody.h"
#include "support/EndpointGroups.h"
#include "support/SupportText.h"
#include "ui/RateDto.h"
#include "ui/ReportDtos.h"
#include "wire/Log.h"

namespace dana::server::support {
namespace {

// Texts shown to the player as they stand.
constexpr const char* kFeedbackInvalid = "متن نظر شما نویسه‌های نامعتبر دارد.";
constexpr const char* kQuestionUnknown = "این پرسش پیدا نشد؛ گزارش ثبت نشد.";
constexpr const char* kUserUnknown = "این بازیکن پیدا نشد؛ گزارش ثبت نشد.";
constexpr const char* kSelfReport = "نمی‌توانید خودتان را گزارش کنید.";
constexpr const char* kAlreadyReported = "گزارش شما پیش‌تر ثبت شده است.";

// The bad-request text in the Rate handler spells this limit out as a digit, so change both
// together.
constexpr int32_t kMaxStars = 5;

// The reasons of a report as stored: their names, each once, in enumerator order. Answers
// 400 when there is none or one is not a known reason.
template <class Reason>
std::string ReasonNames(const std::vector<Reason>& reasons, const char* member) {
  if (reasons.empty()) ThrowBadRequest("\"" + std::string(member) + "\" must name at least one reason");
  // The set removes duplicates and sorts by enumerator value: reasons sent as 3, 1, 3 are stored
  // as the names of 1 and 3, joined by one comma.
  std::set<Reason> distinct;
  for (Reason r : reasons) {
    // An enum read from a request can hold a number with no enumerator; an empty name reveals it.
    if (wire::EnumToName(r).empty()) {
      ThrowBadRequest("\"" + std::string(member) + "\" holds an unknown reason " +
                      std::to_string(static_cast<int32_t>(r)));
    }
    distinct.insert(r);
  }
  std::string names;
  for (Reason r : distinct) {
    if (!names.empty()) names += ",";
    names += wire::EnumToName(r);
  }
  return names;
}

// A new and a repeated report both succeed with true; the repeat only adds a message.
HttpResponse ReportAnswer(ReportOutcome outcome) {
  // A repeated report changes nothing; the client does not wait for the answer either way.
  if (outcome == ReportOutcome::AlreadyReported)
    return EnvelopeResponse(200, ResultCode::Ok, kAlreadyReported, true);
  return OkResponse(true);
}

}  // namespace

void AddSupportEndpoints(Router& router, ServerContext& context) {
  AddSupportsEndpoints(router, context);
  AddInboxEndpoints(router, context);
  AddSettingsEndpoints(router, context);
  AddLegalEndpoints(router, context);
}

void AddSupportsEndpoints(Router& router, ServerContext& c) {
  const std::string base = "/api/v1/Supports/";

  router.Add("POST", base + "Rate", [&c](const HttpRequest& request) {
    const int64_t accountId = c.tokens.RequireAccount(request);
    const auto dto = ReadJsonBody<ui::RateDto>(request);
    if (dto.Stars < 1 || dto.Stars > kMaxStars) ThrowBadRequest("\"Stars\" must be 1 to 5");
    // This check comes before the count, so the characters are counted in valid UTF-8.
    if (!IsCleanMultilineText(dto.Description)) Refuse(kFeedbackInvalid);
    // The limit counts code points, not bytes: 1000 Persian letters pass although they take about
    // 2000 bytes.
    if (CodePointCount(dto.Description) > kMaxFeedbackLength) {
      Refuse("متن نظر شما بیش از " + ToPersianDigits(std::to_string(kMaxFeedbackLength)) +
             " نویسه است؛ آن را کوتاه‌تر کنید.");
    }
    c.store.SaveRating(accountId, dto.Stars, dto.Description, c.Now());
    wire::Log(wire::LogLevel::Info, "SupportEndpoints:: Rate:: account " + std::to_string(accountId) +
                                        " gave " + std::to_string(dto.Stars) + " stars");
    return OkResponse(true);
  });

  router.Add("POST", base + "RateLater", [&c](const HttpRequest& request) {
    const int64_t accountId = c.tokens.RequireAccount(request);
    c.store.PostponeRating(accountId, c.Now());
    return OkResponse(true);
  });

  router.Add("POST", base + "ReportQuestion", [&c](const HttpRequest& request) {
    const int64_t accountId = c.tokens.RequireAccount(request);
    const auto dto = ReadJsonBody<ui::ReportQuestionDto>(request);
    const std::string reasons = ReasonNames(dto.ReportTypes, "ReportTypes");
    // Reasons are validated first, so a malformed report is turned away before the store is asked
    // about the question.
    if (!c.store.QuestionExists(dto.QuestionId)) Refuse(kQuestionUnknown);
    return ReportAnswer(c.store.AddQuestionReport({accountId, dto.QuestionId, reasons, c.Now()}));
  });

  router.Add("POST", base + "ReportUser", [&c](const HttpRequest& request) {
    const int64_t accountId = c.tokens.RequireAccount(request);
    const auto dto = ReadJsonBody<ui::ReportUserDto>(request);
    const std::string reasons = ReasonNames(dto.Types, "Types");
    const auto reporter = c.store.FindAccount(accountId);
    // A token can name an account the store does not find; the client then gets the
    // invalid-session answer.
    if (!reporter) throw ApiError(401, ResultCode::InvalidToken, kInvalidSessionMessage);
    // Reports name players by user id, which is a different number from the account id in the
    // token, so the reporter's record is needed for this comparison.
    if (dto.UserId == reporter->userId) Refuse(kSelfReport);
    if (!c.store.FindAccountByUserId(dto.UserId)) Refuse(kUserUnknown);
    return ReportAnswer(c.store.AddUserReport({accountId, dto.UserId, reasons, c.Now()}));
  });
}

}  // namespace dana::server::support
