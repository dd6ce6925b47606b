#pragma once

#include <memory>

#include "ui/NewsRepository.h"

namespace dana::ui {

// Adds nothing to the repository's operations.
class INewsService : public INewsRepository2 {};

// Forwards every call to its NewsRepository unchanged.
class NewsService : public INewsService {
 public:
  explicit NewsService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler), _repository(std::make_unique<NewsRepository>(requestHandler)) {}

  void GetMessages(rest::ResultCallback<NewsResponse> callback) override {
    _repository->GetMessages(std::move(callback));
  }

 private:
  rest::ServiceHandler& requestHandler;
  std::unique_ptr<INewsRepository2> _repository;
};

}  // namespace dana::ui
