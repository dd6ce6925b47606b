/*
 * Declares the start-up calls as an interface and an implementation that sends them through a
 * ServiceHandler; results arrive through callbacks.
 */
#pragma once

#include <string>

#include "app/GameDataResponse.h"
#include "app/StartupResponse.h"
#include "rest/ServiceHandler.h"

namespace dana::app {

// The start-up endpoints: the public start-up data, the account's game data, the push token.
class IStartupRepository2 {
 public:
  // StartupService deletes its repository through this interface, which needs a virtual
  // destructor.
  virtual ~IStartupRepository2() = default;
  virtual void GetStartup(rest::ResultCallback<StartupResponse> result) = 0;
  virtual void GetGameData(rest::ResultCallback<GameDataResponse> result) = 0;
  virtual void SetNotificationToken(const std::string& token, rest::ResultCallback<bool> result) = 0;
};

class StartupRepository : public IStartupRepository2 {
 public:
  explicit StartupRepository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void GetStartup(rest::ResultCallback<StartupResponse> result) override;
  void GetGameData(rest::ResultCallback<GameDataResponse> result) override;
  void SetNotificationToken(const std::string& token, rest::ResultCallback<bool> result) override;

 private:
  // Held by reference and not owned, so the handler must outlive this object.
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::app
