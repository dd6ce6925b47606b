/*
 * Sends the start-up requests through the shared ServiceHandler: each method logs, issues one GET
 * or POST and moves the caller's callback into it, so the outcome comes back through that callback
 * and not as a return value.
 */
#include "app/StartupRepository.h"

#include "app/SetNotificationTokenDto.h"

namespace dana::app {

using rest::ServiceHandler;

void StartupRepository::GetStartup(rest::ResultCallback<StartupResponse> result) {
  ServiceHandler::LogNetworkInfo("StartupRepository:: GetStartup:: Get startup request sent!");
  // The platform travels as the enum's integer value, so renumbering the enum would change what
  // the server is asked.
  const QString url = QStringLiteral("/api/v1/Startup/GetStartupData?platform=%1")
                          .arg(static_cast<int>(requestHandler.CurrentPlatform()));
  requestHandler.GetRequest<StartupResponse>(url, std::nullopt, std::move(result), true);
}

void StartupRepository::GetGameData(rest::ResultCallback<GameDataResponse> result) {
  ServiceHandler::LogNetworkInfo("StartupRepository:: GetGameData:: Get game data request sent!");
  requestHandler.GetRequest<GameDataResponse>("/api/v1/Startup/GetGameData", std::move(result));
}

void StartupRepository::SetNotificationToken(const std::string& token, rest::ResultCallback<bool> result) {
  const QString body = ServiceHandler::ToJson(SetNotificationTokenDto{token});
  ServiceHandler::LogNetworkInfo(
      "StartupRepository:: SetNotificationToken:: Setting notification token! Data: " + body);
  requestHandler.PostRequest<bool>("/api/v1/Startup/SetNotificationToken", body, std::move(result));
}

}  // namespace dana::app
