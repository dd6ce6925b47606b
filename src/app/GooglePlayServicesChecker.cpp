/*
 * Starts push messaging and asks for the notification permission, reporting the results as log
 * lines. Start chains two asynchronous steps, the dependency check and then the token request,
 * each continuing in a callback. Those callbacks capture nothing, so they don't depend on the QML
 * object that began the chain still being there.
 */
#include "app/GooglePlayServicesChecker.h"

#include "app/CredentialMask.h"
#include "app/PlatformServices.h"
#include "wire/Log.h"

namespace dana::app {
namespace {

void Line(wire::LogLevel level, const QString& text) {
  wire::Log(level, text.toStdString());
}

}  // namespace

void GooglePlayServicesChecker::Start() {
  IPushMessaging& push = PlatformServices::PushMessaging();
  push.CheckAndFixDependencies([](const QString& status) {
    // The service is fetched again because this may run after Start has returned, when its local
    // reference is gone.
    IPushMessaging& push = PlatformServices::PushMessaging();
    if (status != QLatin1String("available")) {
      Line(wire::LogLevel::Warning,
           QStringLiteral("GooglePlayServicesChecker:: Could not resolve all push messaging dependencies: ") +
               status);
    } else {
      push.InitializeDefaultInstance();
    }
    // Sits after the branch, so the token is requested even when the dependencies were reported as
    // unavailable and the default instance was not initialised.
    push.GetTokenAsync([](const std::optional<QString>& token) {
      if (!token) return;
      // The mask is logged in place of the token, which keeps the credential out of the log; leave
      // `token` out of this line.
      Line(wire::LogLevel::Info, QStringLiteral("GET TOKEN ASYNC ") + QString::fromUtf16(kCredentialMask));
    });
  });
}

void NotificationPermission::Request() {
  IPermissions& permissions = PlatformServices::Permissions();
  // A permission that is already held ends here, so the platform isn't asked again.
  if (permissions.IsGranted(kPermission)) {
    Line(wire::LogLevel::Info, QStringLiteral("notification permission granted!!"));
    return;
  }
  permissions.Request(kPermission, [](IPermissions::Outcome outcome) {
    switch (outcome) {
      case IPermissions::Outcome::Granted:
        Line(wire::LogLevel::Info, kPermission + QStringLiteral(" PermissionCallbacks_PermissionGranted"));
        break;
      case IPermissions::Outcome::Denied:
        Line(wire::LogLevel::Error, kPermission + QStringLiteral(" PermissionCallbacks_PermissionDenied"));
        break;
      case IPermissions::Outcome::DeniedAndDontAskAgain:
        Line(wire::LogLevel::Warning, kPermission + QStringLiteral(" PermissionDeniedAndDontAskAgain"));
        break;
    }
  });
}

}  // namespace dana::app
