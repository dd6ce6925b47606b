/*
 * Holds one process-wide set of platform services and hands out references to it. The set starts
 * with desktop versions that answer at once on the calling thread; the setters swap in others, and
 * null restores the desktop one. A setter destroys the service it replaces, so a reference taken
 * earlier must not be used after the swap.
 */
#include "app/PlatformServices.h"

#include <QDesktopServices>

namespace dana::app {
namespace {

class DesktopPushMessaging final : public IPushMessaging {
 public:
  void CheckAndFixDependencies(std::function<void(const QString&)> done) override {
    if (done) done(QStringLiteral("unavailable"));
  }
  void InitializeDefaultInstance() override {}
  void GetTokenAsync(std::function<void(const std::optional<QString>&)> done) override {
    if (done) done(std::nullopt);
  }
};

class DesktopPermissions final : public IPermissions {
 public:
  bool IsGranted(const QString&) override { return true; }
  void Request(const QString&, std::function<void(Outcome)> done) override {
    if (done) done(Outcome::Granted);
  }
};

struct Slots {
  std::unique_ptr<IPushMessaging> push = std::make_unique<DesktopPushMessaging>();
  std::unique_ptr<IPermissions> permissions = std::make_unique<DesktopPermissions>();
  std::function<bool(const QUrl&)> urlOpener;
};

// Built on first use, so code that runs during static initialisation of another source file finds
// the slots filled.
Slots& State() {
  static Slots state;
  return state;
}

}  // namespace

IPushMessaging& PlatformServices::PushMessaging() {
  return *State().push;
}

void PlatformServices::SetPushMessaging(std::unique_ptr<IPushMessaging> push) {
  State().push = push ? std::move(push) : std::make_unique<DesktopPushMessaging>();
}

IPermissions& PlatformServices::Permissions() {
  return *State().permissions;
}

void PlatformServices::SetPermissions(std::unique_ptr<IPermissions> permissions) {
  State().permissions = permissions ? std::move(permissions) : std::make_unique<DesktopPermissions>();
}

bool PlatformServices::OpenUrl(const QUrl& url) {
  // An installed opener decides alone: it also receives empty and invalid URLs, which the desktop
  // path refuses.
  if (State().urlOpener) return State().urlOpener(url);
  if (!url.isValid() || url.isEmpty()) return false;
  return QDesktopServices::openUrl(url);
}

void PlatformServices::SetUrlOpener(std::function<bool(const QUrl&)> opener) {
  State().urlOpener = std::move(opener);
}

}  // namespace dana::app
