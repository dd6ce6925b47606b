#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace dana::app {

// The device's push-messaging service. Completions may run on any thread; callers only log.
class IPushMessaging {
 public:
  virtual ~IPushMessaging() = default;
  // Checks (and where it can, fixes) what the service needs on the device; reports the
  // status, "available" when it can be used.
  virtual void CheckAndFixDependencies(std::function<void(const QString& status)> done) = 0;
  // Touches the default messaging app instance so that it initialises.
  virtual void InitializeDefaultInstance() = 0;
  // Asks for the device's push token; nothing when the device has none.
  virtual void GetTokenAsync(std::function<void(const std::optional<QString>& token)> done) = 0;
};

// The platform's run-time permissions.
class IPermissions {
 public:
  enum class Outcome { Granted, Denied, DeniedAndDontAskAgain };
  virtual ~IPermissions() = default;
  virtual bool IsGranted(const QString& permission) = 0;
  virtual void Request(const QString& permission, std::function<void(Outcome)> done) = 0;
};

// The platform facilities the client uses, with honest desktop implementations: no push
// service (status "unavailable", no token), every permission granted, URLs handed to the
// desktop's URL handler. An Android build installs its own.
class PlatformServices {
 public:
  static IPushMessaging& PushMessaging();
  static void SetPushMessaging(std::unique_ptr<IPushMessaging> push);  // null: the desktop one

  static IPermissions& Permissions();
  static void SetPermissions(std::unique_ptr<IPermissions> permissions);  // null: the desktop one

  // Opens a URL with the system's URL handler; false when nothing accepted it.
  static bool OpenUrl(const QUrl& url);
  // Replaces the URL handler (tests; empty: the desktop's).
  static void SetUrlOpener(std::function<bool(const QUrl&)> opener);
};

}  // namespace dana::app
