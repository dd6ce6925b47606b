/*
 * Shows a loading flag after a delay, with at most one pending show held in showTask_. Showing and
 * hiding both cancel that task first, so the latest call wins.
 */
#include "ui/LoadingUI.h"

#include <QJSEngine>

namespace dana::ui {

LoadingUI* LoadingUI::create(QQmlEngine*, QJSEngine*) {
  LoadingUI* instance = Create(nullptr);
  // Without C++ ownership the QML engine could delete the singleton that C++ code still uses.
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

void LoadingUI::OnSingletonReady() {
  SetShown(false);
}

void LoadingUI::ShowLoading() {
  // A repeated call restarts the delay instead of adding a second timer.
  showTask_.CancelAll();
  showTask_.Start(ShowAfterDelay());
}

void LoadingUI::HideLoading() {
  showTask_.CancelAll();
  SetShown(false);
}

engine::Task LoadingUI::ShowAfterDelay() {
  co_await engine::Seconds(displayDelay_);
  SetShown(true);
}

void LoadingUI::SetDisplayDelay(double seconds) {
  if (!(seconds >= 0)) seconds = 0;  // also NaN
  if (displayDelay_ == seconds) return;
  displayDelay_ = seconds;
  emit displayDelayChanged();
}

void LoadingUI::SetShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  emit loadingChanged();
}

}  // namespace dana::ui
