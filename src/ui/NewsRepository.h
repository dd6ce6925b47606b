/*
 * Separates the inbox request's interface from its ServiceHandler implementation, so callers can
 * depend on the abstract class.
 */
#pragma once

#include "rest/ServiceHandler.h"
#include "ui/NewsResponse.h"

namespace dana::ui {

// The news inbox endpoint.
class INewsRepository2 {
 public:
  virtual ~INewsRepository2() = default;
  virtual void GetMessages(rest::ResultCallback<NewsResponse> callback) = 0;
};

class NewsRepository : public INewsRepository2 {
 public:
  explicit NewsRepository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void GetMessages(rest::ResultCallback<NewsResponse> callback) override;

 private:
  // Not owned: the handler must outlive this repository.
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::ui
