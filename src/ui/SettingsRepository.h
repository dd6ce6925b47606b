/*
 * Separates the switch operations from the class that sends them, so a caller can hold the
 * interface alone. The implementation works through a request handler supplied from outside.
 */
#pragma once

#include "rest/ServiceHandler.h"

namespace dana::ui {

// The notification and privacy switches the server keeps.
class ISettingsRepository2 {
 public:
  // Virtual because SettingsService destroys its repository through a pointer to this interface.
  virtual ~ISettingsRepository2() = default;
  virtual void SetInboxNotificationStatus(bool status, rest::ResultCallback<bool> callback) = 0;
  virtual void SetPrivateChatNotificationStatus(bool status, rest::ResultCallback<bool> callback) = 0;
  virtual void SetFriendshipRequestStatus(bool status, rest::ResultCallback<bool> callback) = 0;
  virtual void SetDailyRewardNotification(bool status, rest::ResultCallback<bool> callback) = 0;
};

class SettingsRepository : public ISettingsRepository2 {
 public:
  // Inside the initializer's parentheses the name means the parameter, outside them the member.
  explicit SettingsRepository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void SetInboxNotificationStatus(bool status, rest::ResultCallback<bool> callback) override;
  void SetPrivateChatNotificationStatus(bool status, rest::ResultCallback<bool> callback) override;
  void SetFriendshipRequestStatus(bool status, rest::ResultCallback<bool> callback) override;
  void SetDailyRewardNotification(bool status, rest::ResultCallback<bool> callback) override;

 private:
  // Not owned: the handler must outlive this repository.
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::ui
