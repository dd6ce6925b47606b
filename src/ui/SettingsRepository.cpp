/*
 * Turns each switch change into a POST whose JSON body holds the new status, and passes the
 * caller's callback on to the request handler for a bool result. The methods keep no state between
 * calls and differ in their endpoint and logging.
 */
#include "ui/SettingsRepository.h"

#include "ui/SettingStatusDto.h"

namespace dana::ui {

using rest::ServiceHandler;

void SettingsRepository::SetInboxNotificationStatus(bool status, rest::ResultCallback<bool> callback) {
  // The body is built once, so the logged text is exactly what is posted.
  const QString body = ServiceHandler::ToJson(SettingStatusDto{status});
  ServiceHandler::LogNetworkInfo(
      "SettingsRepository:: SetInboxNotificationStatus:: Set inbox status request sent! Json: " + body);
  // The callback is moved, so it must not be used here after this call.
  requestHandler.PostRequest<bool>("/api/v1/Settings/SetInboxNotificationStatus", body, std::move(callback));
}

void SettingsRepository::SetPrivateChatNotificationStatus(bool status, rest::ResultCallback<bool> callback) {
  const QString body = ServiceHandler::ToJson(SettingStatusDto{status});
  ServiceHandler::LogNetworkInfo(
      "SettingsRepository:: SetPrivateChatNotificationStatus:: Set private chat status request sent! Json: " +
      body);
  requestHandler.PostRequest<bool>("/api/v1/Settings/SetPrivateChatNotificationStatus", body,
                                   std::move(callback));
}

void SettingsRepository::SetFriendshipRequestStatus(bool status, rest::ResultCallback<bool> callback) {
  // The shared DTO has just the Enabled flag; the endpoint path alone tells the server which
  // switch is meant.
  const QString body = ServiceHandler::ToJson(SettingStatusDto{status});
  ServiceHandler::LogNetworkInfo(
      "SettingsRepository:: SetFriendshipRequestStatus:: Set friendship request status request sent! Json: " +
      body);
  requestHandler.PostRequest<bool>("/api/v1/Settings/SetFriendshipRequestStatus", body, std::move(callback));
}

void SettingsRepository::SetDailyRewardNotification(bool status, rest::ResultCallback<bool> callback) {
  // The path ends in Status although the method name does not, and this request writes no log line
  // here.
  requestHandler.PostRequest<bool>("/api/v1/Settings/SetDailyRewardNotificationStatus",
                                   ServiceHandler::ToJson(SettingStatusDto{status}), std::move(callback));
}

}  // namespace dana::ui
