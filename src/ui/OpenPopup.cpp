/*
 * Builds popups from QML templates on the current popup layer. Both open methods go through
 * Build(), which logs an error and returns null when no layer exists.
 */
#include "ui/OpenPopup.h"

#include "ui/PopupLayer.h"
#include "wire/Log.h"

namespace dana::ui {
namespace {

QQuickItem* Build(QQmlComponent* component) {
  PopupLayer* layer = PopupLayer::Current();
  if (!layer) {
    wire::Log(wire::LogLevel::Error, "OpenPopup:: Open:: there is no popup layer");
    return nullptr;
  }
  return layer->Create(component);
}

}  // namespace

QQuickItem* OpenPopup::Open() {
  // The template is held by a QPointer, so one destroyed since it was set arrives here as null.
  return Build(popup_);
}
QQuickItem* OpenPopup::OpenRegisterPanel() {
  return Build(registerMobilePopup_);
}

void OpenPopup::SetPopup(QQmlComponent* component) {
  if (popup_ == component) return;
  popup_ = component;
  emit popupChanged();
}

void OpenPopup::SetRegisterMobilePopup(QQmlComponent* component) {
  if (registerMobilePopup_ == component) return;
  registerMobilePopup_ = component;
  emit registerMobilePopupChanged();
}

}  // namespace dana::ui
