/*
 * Compares the loaded start-up data with the running version and turns the answer into the
 * isChecking flag that holds the boot. Check raises the flag, then either lowers it at once or
 * opens the popup, whose buttons call back into UpdateNow and UpdateLater. With the popup open,
 * UpdateLater is what lowers it.
 */
#include "app/CheckForUpdate.h"

#include "app/AppInfo.h"
#include "app/CheckForUpdateView.h"
#include "app/DataHolder.h"
#include "app/PlatformServices.h"
#include "ui/PopupLayer.h"
#include "wire/Log.h"

namespace dana::app {

CheckForUpdate::CheckForUpdate(QObject* parent)
    : QObject(parent),
      viewTemplate_(ui::PopupLayer::TemplateUrl(QStringLiteral("CheckForUpdateViewTemplate.qml"))) {}

CheckForUpdate::~CheckForUpdate() = default;

void CheckForUpdate::SetViewTemplate(const QUrl& url) {
  if (viewTemplate_ == url) return;
  viewTemplate_ = url;
  emit viewTemplateChanged();
}

void CheckForUpdate::SetIsChecking(bool checking) {
  if (isChecking_ == checking) return;
  isChecking_ = checking;
  emit isCheckingChanged();
}

void CheckForUpdate::Check() {
  // Without a data holder the check goes on with this default record, not with one from an earlier
  // check.
  response_ = StartupResponse{};
  if (DataHolder* holder = DataHolder::Instance()) holder->GetLoadedData(response_);
  SetIsChecking(true);
  const std::optional<bool> update = IsUpdateAvailable(response_, ApplicationVersion().toStdString());
  // No value means the versions could not be compared, which differs from "no update": the flag
  // stays set.
  if (!update) {
    wire::Log(wire::LogLevel::Error, "CheckForUpdate:: Check:: the target version \"" +
                                         response_.TargetVersion + "\" cannot be compared with " +
                                         ApplicationVersion().toStdString() + "; the boot stops here");
    return;
  }
  if (*update) {
    ShowPopup();
  } else {
    SetIsChecking(false);
  }
}

void CheckForUpdate::ShowPopup() {
  ui::PopupLayer* layer = ui::PopupLayer::Current();
  if (!layer) {
    wire::Log(wire::LogLevel::Error, "CheckForUpdate:: ShowPopup:: no popup layer");
    return;
  }
  viewInstance_ = layer->CreateAs<CheckForUpdateView>(viewTemplate_);
  if (viewInstance_) viewInstance_->Setup(response_, this);
}

void CheckForUpdate::UpdateNow() {
  const QUrl link(QString::fromStdString(response_.UpdateLink));
  // The popup stays open and the flag set, so the player can press again after coming back.
  if (!PlatformServices::OpenUrl(link)) {
    wire::Log(wire::LogLevel::Warning,
              "CheckForUpdate:: UpdateNow:: nothing opened the update link " + response_.UpdateLink);
  }
}

void CheckForUpdate::UpdateLater() {
  if (viewInstance_) viewInstance_->Close();
  SetIsChecking(false);
}

}  // namespace dana::app
