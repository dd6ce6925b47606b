/*
 * Sends ratings and reports as POST requests, each with its own endpoint and a bool result.
 * Methods with data fill a DTO, turn it into JSON, log that text and post it; the caller's
 * callback moves on to the request handler.
 */
#include "ui/SupportRepository.h"

#include "ui/RateDto.h"

namespace dana::ui {

using rest::ServiceHandler;

void SupportRepository::Rate(const std::string& description, std::int32_t stars,
                             rest::ResultCallback<bool> result) {
  // The values follow the field order of RateDto: description first, then stars. The star count is
  // sent as given, without a range check.
  const QString body = ServiceHandler::ToJson(RateDto{description, stars});
  ServiceHandler::LogNetworkInfo("SupportRepository:: Rate:: Rate request sent! Json: " + body);
  requestHandler.PostRequest<bool>("/api/v1/Supports/Rate", body, std::move(result));
}

void SupportRepository::RateLater(rest::ResultCallback<bool> result) {
  ServiceHandler::LogNetworkInfo("SupportRepository:: RateLater:: Rate later request sent!");
  // Nothing to send, so this uses the overload without a body.
  requestHandler.PostRequest<bool>("/api/v1/Supports/RateLater", std::move(result));
}

void SupportRepository::ReportQuestion(std::int32_t questionId, QuestionReportType type,
                                       rest::ResultCallback<bool> result) {
  // The inner braces make a list of one reason, since the DTO holds a vector.
  const QString body = ServiceHandler::ToJson(ReportQuestionDto{questionId, {type}});
  ServiceHandler::LogNetworkInfo("SupportRepository:: ReportQuestion:: Question report request sent! Json: " +
                                 body);
  requestHandler.PostRequest<bool>("/api/v1/Supports/ReportQuestion", body, std::move(result));
}

void SupportRepository::ReportUser(std::int64_t userId, UserReportType type,
                                   rest::ResultCallback<bool> result) {
  // Here the list comes first, because ReportUserDto declares Types before UserId.
  const QString body = ServiceHandler::ToJson(ReportUserDto{{type}, userId});
  ServiceHandler::LogNetworkInfo("SupportRepository:: ReportUser:: Report user request sent! Json: " + body);
  requestHandler.PostRequest<bool>("/api/v1/Supports/ReportUser", body, std::move(result));
}

}  // namespace dana::ui
