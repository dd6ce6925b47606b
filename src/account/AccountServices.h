#pragma once

#include <functional>

#include "app/Platform.h"

namespace dana::app {
class IStartupService;
}

namespace dana::account {

class IAuthenticationService;

// Where the account screens reach the server: the network client's current pipeline, unless
// a test has put its own services in place. Null when neither exists.
class AccountServices {
 public:
  static IAuthenticationService* Authentication();
  static app::IStartupService* Startup();
  // The pipeline's platform (NoPlatform without one).
  static app::Platform CurrentPlatform();
  // Test services (null: back to the pipeline's).
  static void Override(IAuthenticationService* authentication, app::IStartupService* startup);
};

// Loads the signed-in account's game data; on success stores it in the data holder, reconnects
// the main hub with the new token, runs `beforeMenu` and opens "Menu". `done` learns the
// outcome (on failure the pipeline has shown its popup).
void LoadGameDataThenMenu(std::function<void()> beforeMenu, std::function<void(bool success)> done);

}  // namespace dana::account
