/*
 * Publishes a notice's text and visibility to QML through change signals, restarting the display
 * on every Notify().
 */
#include "ui/OnScreenNotification.h"

#include <QJSEngine>

namespace dana::ui {

OnScreenNotification* OnScreenNotification::create(QQmlEngine*, QJSEngine*) {
  OnScreenNotification* instance = Create(nullptr);
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

void OnScreenNotification::Notify(const QString& message) {
  if (text_ != message) {
    text_ = message;
    emit textChanged();
  }
  // While a notice is showing, SetShown(true) alone would return early; hiding first makes
  // shownChanged fire again.
  SetShown(false);
  SetShown(true);
  ++timesShown_;
  emit restarted();
}

void OnScreenNotification::SetShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  emit shownChanged();
}

}  // namespace dana::ui
