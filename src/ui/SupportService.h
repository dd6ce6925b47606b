/*
 * Offers the rating and report operations as a service that owns a repository and delegates to it.
 * Arguments go down as they came, and the callback is moved along with them, so building and
 * posting the requests stays in the repository.
 */
#pragma once

#include <memory>

#include "ui/SupportRepository.h"

namespace dana::ui {

// Adds nothing to the repository's operations.
class ISupportService : public ISupportRepository2 {};

// Forwards every call to its SupportRepository unchanged.
class SupportService : public ISupportService {
 public:
  // Both uses of the name in the initializers read the parameter, so the repository gets the same
  // handler as the service.
  explicit SupportService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler), _repository(std::make_unique<SupportRepository>(requestHandler)) {}

  void Rate(const std::string& description, std::int32_t stars, rest::ResultCallback<bool> result) override {
    _repository->Rate(description, stars, std::move(result));
  }
  void RateLater(rest::ResultCallback<bool> result) override { _repository->RateLater(std::move(result)); }
  void ReportQuestion(std::int32_t questionId, QuestionReportType type,
                      rest::ResultCallback<bool> result) override {
    _repository->ReportQuestion(questionId, type, std::move(result));
  }
  void ReportUser(std::int64_t userId, UserReportType type, rest::ResultCallback<bool> result) override {
    _repository->ReportUser(userId, type, std::move(result));
  }

 private:
  rest::ServiceHandler& requestHandler;
  // Destroyed with the service; the handler it refers to is not.
  std::unique_ptr<ISupportRepository2> _repository;
};

}  // namespace dana::ui
