/*
 * Declares the rating and report operations as an interface, with an implementation that sends
 * them through a shared request handler. Results come back through the callback, as the methods
 * return nothing.
 */
#pragma once

#include <cstdint>
#include <string>

#include "rest/ServiceHandler.h"
#include "ui/ReportDtos.h"

namespace dana::ui {

// Ratings and reports.
class ISupportRepository2 {
 public:
  // SupportService deletes its repository through this interface, which needs a virtual
  // destructor.
  virtual ~ISupportRepository2() = default;
  virtual void Rate(const std::string& description, std::int32_t stars,
                    rest::ResultCallback<bool> result) = 0;
  virtual void RateLater(rest::ResultCallback<bool> result) = 0;
  // Takes a single reason; the implementation wraps it in the list that the request body uses.
  virtual void ReportQuestion(std::int32_t questionId, QuestionReportType type,
                              rest::ResultCallback<bool> result) = 0;
  // User ids are 64-bit, unlike the 32-bit question ids above.
  virtual void ReportUser(std::int64_t userId, UserReportType type, rest::ResultCallback<bool> result) = 0;
};

class SupportRepository : public ISupportRepository2 {
 public:
  explicit SupportRepository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void Rate(const std::string& description, std::int32_t stars, rest::ResultCallback<bool> result) override;
  void RateLater(rest::ResultCallback<bool> result) override;
  void ReportQuestion(std::int32_t questionId, QuestionReportType type,
                      rest::ResultCallback<bool> result) override;
  void ReportUser(std::int64_t userId, UserReportType type, rest::ResultCallback<bool> result) override;

 private:
  // Borrowed, so the handler has to live longer than the repository.
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::ui
