/*
 * Puts a service in front of the settings repository. The constructor builds the repository on the
 * given request handler, and each call then hands over its status and callback, so the request
 * itself is made one level down.
 */
#pragma once

#include <memory>

#include "ui/SettingsRepository.h"

namespace dana::ui {

// Adds nothing to the repository's operations.
class ISettingsService : public ISettingsRepository2 {};

// Forwards every call to its SettingsRepository unchanged.
class SettingsService : public ISettingsService {
 public:
  // The handler is kept by reference here and in the repository, so it must outlive both.
  explicit SettingsService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler), _repository(std::make_unique<SettingsRepository>(requestHandler)) {}

  void SetInboxNotificationStatus(bool status, rest::ResultCallback<bool> callback) override {
    // Moving the callback passes it down without a copy.
    _repository->SetInboxNotificationStatus(status, std::move(callback));
  }
  void SetPrivateChatNotificationStatus(bool status, rest::ResultCallback<bool> callback) override {
    _repository->SetPrivateChatNotificationStatus(status, std::move(callback));
  }
  void SetFriendshipRequestStatus(bool status, rest::ResultCallback<bool> callback) override {
    _repository->SetFriendshipRequestStatus(status, std::move(callback));
  }
  void SetDailyRewardNotification(bool status, rest::ResultCallback<bool> callback) override {
    _repository->SetDailyRewardNotification(status, std::move(callback));
  }

 private:
  rest::ServiceHandler& requestHandler;
  // Owned by the service and held by its interface; the concrete type appears just in the
  // constructor.
  std::unique_ptr<ISettingsRepository2> _repository;
};

}  // namespace dana::ui
