/*
 * Puts the start-up calls behind a service type that owns a StartupRepository and passes each call
 * and its callback straight on.
 */
#pragma once

#include <memory>

#include "app/StartupRepository.h"

namespace dana::app {

// Adds nothing to the repository's operations.
class IStartupService : public IStartupRepository2 {};

// Forwards every call to its StartupRepository unchanged.
class StartupService : public IStartupService {
 public:
  // The repository keeps its own reference to the same handler, so the handler must outlive this
  // service.
  explicit StartupService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler), _repository(std::make_unique<StartupRepository>(requestHandler)) {}

  void GetStartup(rest::ResultCallback<StartupResponse> result) override {
    _repository->GetStartup(std::move(result));
  }
  void GetGameData(rest::ResultCallback<GameDataResponse> result) override {
    _repository->GetGameData(std::move(result));
  }
  void SetNotificationToken(const std::string& token, rest::ResultCallback<bool> result) override {
    _repository->SetNotificationToken(token, std::move(result));
  }

 private:
  rest::ServiceHandler& requestHandler;
  std::unique_ptr<IStartupRepository2> _repository;
};

}  // namespace dana::app
