/*
 * Shows the server's update message and passes button presses back to the update check given to
 * Setup. The buttons may be set before or after Setup, so Setup and both button setters end in
 * Wire, which applies whatever is known by then.
 */
#include "app/CheckForUpdateView.h"

#include "app/AppInfo.h"
#include "app/CheckForUpdate.h"
#include "ui/AudioManager.h"

namespace dana::app {
namespace {

void PlayClick() {
  if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayClickSFX();
}

}  // namespace

CheckForUpdateView::CheckForUpdateView(QQuickItem* parent) : BasePopup(parent) {
  SetIsClosable(false);
}

void CheckForUpdateView::Setup(const StartupResponse& packet, CheckForUpdate* owner) {
  packet_ = packet;
  owner_ = owner;
  descriptionText_ = QString::fromStdString(packet.UpdateMessage);
  // Below the minimum version the player can only update.
  laterAllowed_ = IsAllowedToEnter(packet, ApplicationVersion().toStdString()).value_or(false);
  SetAsNotClosable();
  emit setUpDone();
  Wire();
}

void CheckForUpdateView::SetUpdateBtn(QQuickItem* button) {
  if (updateBtn_ == button) return;
  updateBtn_ = button;
  emit buttonsChanged();
  Wire();
}

void CheckForUpdateView::SetLaterBtn(QQuickItem* button) {
  if (laterBtn_ == button) return;
  laterBtn_ = button;
  emit buttonsChanged();
  Wire();
}

void CheckForUpdateView::Wire() {
  if (updateBtn_) ConnectClicked(updateBtn_, SLOT(OnUpdateClicked()));
  // Until Setup has run, laterAllowed_ is false, so a button set early starts hidden and Setup
  // shows it if entry is allowed.
  if (laterBtn_) {
    ConnectClicked(laterBtn_, SLOT(OnLaterClicked()));
    laterBtn_->setVisible(laterAllowed_);
  }
}

void CheckForUpdateView::PressUpdate() {
  PlayClick();
  if (owner_) owner_->UpdateNow();
}

void CheckForUpdateView::PressLater() {
  // QML can call this directly, so hiding the button alone would not keep the rule.
  if (!laterAllowed_) return;
  PlayClick();
  if (owner_) owner_->UpdateLater();
}

}  // namespace dana::app
