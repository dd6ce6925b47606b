#include "ui/InfoPopup.h"

#include "ui/JsAction.h"
#include "ui/UiSound.h"

namespace dana::ui {

void InfoPopup::Setup(const QString& text, std::function<void()> onClick) {
  SetInfoText(text);
  onClick_ = std::move(onClick);
}

void InfoPopup::setup(const QString& text, const QJSValue& onClick) {
  Setup(text, ActionFromJs(onClick));
}

void InfoPopup::SetInfoText(const QString& text) {
  if (infoText_ == text) return;
  infoText_ = text;
  emit infoTextChanged();
}

void InfoPopup::SetUnderstandBtn(QQuickItem* button) {
  if (understandBtn_ == button) return;
  if (understandBtn_) disconnect(understandBtn_, nullptr, this, nullptr);
  understandBtn_ = button;
  ConnectClicked(button, SLOT(OnUnderstandClicked()));
  emit understandBtnChanged();
}

void InfoPopup::OnUnderstandClicked() {
  // Close first (its actions run now, the popup goes at the end of the frame), then the action.
  auto onClick = onClick_;
  Close();
  if (onClick) onClick();
  PlayUiSound(UiSound::Click);
}

}  // namespace dana::ui
