/*
 * Asks a question and runs the action of the button that was clicked. Setup stores the text and
 * both actions, the button setters link each click to its slot, and both slots end in Finish. The
 * base class delays deletion to the end of the frame, so Finish can go on after Close().
 */
#include "ui/ConfirmPopup.h"

#include "ui/JsAction.h"
#include "ui/UiSound.h"

namespace dana::ui {

void ConfirmPopup::Setup(const QString& text, std::function<void()> onCancel,
                         std::function<void()> onConfirm) {
  SetInfoText(text);
  onCancel_ = std::move(onCancel);
  onConfirm_ = std::move(onConfirm);
}

void ConfirmPopup::setup(const QString& text, const QJSValue& onCancel, const QJSValue& onConfirm) {
  Setup(text, ActionFromJs(onCancel), ActionFromJs(onConfirm));
}

void ConfirmPopup::SetInfoText(const QString& text) {
  if (infoText_ == text) return;
  infoText_ = text;
  emit infoTextChanged();
}

void ConfirmPopup::SetCancelBtn(QQuickItem* button) {
  if (cancelBtn_ == button) return;
  // Without this the replaced button would still close the popup when clicked.
  if (cancelBtn_) disconnect(cancelBtn_, nullptr, this, nullptr);
  cancelBtn_ = button;
  ConnectClicked(button, SLOT(OnCancelClicked()));
  emit cancelBtnChanged();
}

void ConfirmPopup::SetConfirmBtn(QQuickItem* button) {
  if (confirmBtn_ == button) return;
  if (confirmBtn_) disconnect(confirmBtn_, nullptr, this, nullptr);
  confirmBtn_ = button;
  ConnectClicked(button, SLOT(OnConfirmClicked()));
  emit confirmBtnChanged();
}

void ConfirmPopup::Finish(const std::function<void()>& action) {
  auto copy = action;  // Close() may lead to a new Setup through the close actions
  Close();
  // An empty action is allowed; the button then only closes the popup.
  if (copy) copy();
  PlayUiSound(UiSound::Click);
}

void ConfirmPopup::OnCancelClicked() {
  Finish(onCancel_);
}
void ConfirmPopup::OnConfirmClicked() {
  Finish(onConfirm_);
}

}  // namespace dana::ui
