/*
 * Runs the boot as one coroutine that starts callback work and waits for it. The connection
 * callback loads the start-up data and then starts the update check; the coroutine waits first for
 * that chain and then for the check to end. Only then does it branch on the stored refresh token,
 * to the sign-in scene or to a token refresh whose callback picks the last step.
 */
#include "app/BootSequence.h"

#include <QPointer>
#include <memory>

#include "account/AccountServices.h"
#include "account/AuthenticationService.h"
#include "account/CryptographyService.h"
#include "analytics/Analytics.h"
#include "analytics/DesktopAnalyticsSink.h"
#include "app/CheckForUpdate.h"
#include "app/DebugConsole.h"
#include "app/Init.h"
#include "app/NetworkClient.h"
#include "app/SceneLoader.h"
#include "rest/ServiceHandler.h"
#include "wire/Log.h"

namespace dana::app {
namespace {

void Info(const std::string& text) {
  wire::Log(wire::LogLevel::Info, "Init:: Boot:: " + text);
}

void LoadScene(const QString& name) {
  if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(name);
}

// The sign-in path: "Login" with fade, then the app-metrics activation (not as an update).
void OpenLogin() {
  LoadScene(QStringLiteral("Login"));
  analytics::Analytics::Activate(false);
}

}  // namespace

engine::Task RunBootSteps(Init& init) {
  // Flags outlive this frame: a callback that arrives after the boot scene died only writes
  // to its own copy.
  auto waiting = std::make_shared<bool>(true);
  NetworkClient* client = NetworkClient::Instance();
  if (!client) {
    wire::Log(wire::LogLevel::Error, "Init:: Boot:: no network client");
    co_return;
  }
  QPointer<Init> self(&init);
  client->CheckConnection([self, waiting] {
    if (!self) return;
    self->GetStartupData([self, waiting] {
      if (!self) return;
      // Check must run before the flag drops: it sets IsChecking at once, so the second wait
      // already sees an open popup.
      self->CheckforUpdate()->Check();
      *waiting = false;
    });
  });
  {
    // The bare pointer holds for this wait because the frame keeps its own shared owner.
    const bool* stillWaiting = waiting.get();
    engine::Until connected([stillWaiting] { return !*stillWaiting; });
    co_await connected;
  }
  {
    QPointer<CheckForUpdate> checker = init.CheckforUpdate();
    // A destroyed checker also ends the wait, as it could no longer report an end.
    engine::Until checked([&checker] { return !checker || !checker->IsChecking(); });
    co_await checked;
  }

  if (rest::ServiceHandler::RefreshToken().isEmpty()) {
    Info("no stored sign-in");
    OpenLogin();
    co_return;
  }

  account::IAuthenticationService* auth = account::AccountServices::Authentication();
  if (!auth) co_return;
  // Captures nothing from this frame, which ends right after the call, so a late reply touches no
  // dead local.
  auth->RefreshTokens([](const rest::RequestResult<account::LoginResponse>& refresh) {
    if (!refresh.Success()) {
      Info("the stored sign-in could not be resumed");
      OpenLogin();
      return;
    }
    // On a failed game-data load the pipeline's popup offers the restart.
    account::LoadGameDataThenMenu([] { analytics::Analytics::Activate(true); }, {});
  });
}

void InstallBootSequence(const QString& dataFolder) {
  Init::SetBootSteps(&RunBootSteps);
  NetworkClient::ConsoleStarter() = [](NetworkClient& client) { DebugConsole::Start(client); };
  analytics::Analytics::SetSink(std::make_unique<analytics::DesktopAnalyticsSink>(
      dataFolder, account::CryptographyService::DeviceUniqueIdentifier().toStdString()));
}

}  // namespace dana::app
