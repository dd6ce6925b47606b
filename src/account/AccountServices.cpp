/*
 * Finds the services the account screens call and carries a signed-in player on to the menu.
 * Lookups go through the network client on each call instead of keeping a pointer, so they follow
 * its current pipeline. Test services, when set, take precedence.
 */
#include "account/AccountServices.h"

#include "account/AuthenticationService.h"
#include "app/DataHolder.h"
#include "app/NetworkClient.h"
#include "app/SceneLoader.h"
#include "app/StartupService.h"
#include "rest/ServiceHandler.h"

namespace dana::account {
namespace {

// Borrowed pointers: nothing here deletes them, so a test must keep its services alive until it
// overrides them again.
struct Overrides {
  IAuthenticationService* authentication = nullptr;
  app::IStartupService* startup = nullptr;
};

Overrides& Test() {
  static Overrides overrides;
  return overrides;
}

rest::ServiceHandler* Pipeline() {
  app::NetworkClient* client = app::NetworkClient::Instance();
  return client ? client->ServiceHandler() : nullptr;
}

}  // namespace

IAuthenticationService* AccountServices::Authentication() {
  if (Test().authentication) return Test().authentication;
  rest::ServiceHandler* pipeline = Pipeline();
  return pipeline ? &pipeline->AuthenticationService() : nullptr;
}

app::IStartupService* AccountServices::Startup() {
  if (Test().startup) return Test().startup;
  rest::ServiceHandler* pipeline = Pipeline();
  return pipeline ? &pipeline->StartupService() : nullptr;
}

// Test services do not affect this; it asks the pipeline alone.
app::Platform AccountServices::CurrentPlatform() {
  rest::ServiceHandler* pipeline = Pipeline();
  return pipeline ? pipeline->CurrentPlatform() : app::Platform::NoPlatform;
}

void AccountServices::Override(IAuthenticationService* authentication, app::IStartupService* startup) {
  // Both slots are replaced together, so passing null for one drops an earlier override of it.
  Test() = {authentication, startup};
}

void LoadGameDataThenMenu(std::function<void()> beforeMenu, std::function<void(bool)> done) {
  app::IStartupService* startup = AccountServices::Startup();
  if (!startup) {
    if (done) done(false);
    return;
  }
  startup->GetGameData([beforeMenu = std::move(beforeMenu),
                        done = std::move(done)](const rest::RequestResult<app::GameDataResponse>& result) {
    if (result.Success()) {
      // The data is stored and the socket reloaded before the menu opens, so the menu starts with
      // the new account's data. `done` runs last, after the menu load has been requested.
      if (app::DataHolder* holder = app::DataHolder::Instance()) holder->SetGameData(result.Data);
      if (app::NetworkClient* client = app::NetworkClient::Instance()) client->ReloadSocket();
      if (beforeMenu) beforeMenu();
      if (app::SceneLoader* loader = app::SceneLoader::Instance()) loader->LoadMenu();
    }
    if (done) done(result.Success());
  });
}

}  // namespace dana::account
