#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "engine/Singleton.h"
#include "engine/Task.h"

class QQmlEngine;
class QJSEngine;

namespace dana::ui {

// The shared loading spinner. ShowLoading() shows it only after `displayDelay` seconds, so a
// load that finishes sooner never shows it; HideLoading() cancels a pending show and hides it.
class LoadingUI : public QObject, public engine::Singleton<LoadingUI> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool loading READ IsShown NOTIFY loadingChanged)
  Q_PROPERTY(double displayDelay READ DisplayDelay WRITE SetDisplayDelay NOTIFY displayDelayChanged)

 public:
  static constexpr double kDefaultDisplayDelay = 0.4;

  // No default argument: QML must take the instance from create(), not build its own.
  explicit LoadingUI(QObject* parent) : QObject(parent) {}
  static LoadingUI* create(QQmlEngine*, QJSEngine*);

  Q_INVOKABLE void ShowLoading();
  Q_INVOKABLE void HideLoading();

  bool IsShown() const { return shown_; }
  bool IsPending() const { return showTask_.RunningCount() > 0; }
  double DisplayDelay() const { return displayDelay_; }
  void SetDisplayDelay(double seconds);

 signals:
  void loadingChanged();
  void displayDelayChanged();

 protected:
  void OnSingletonReady() override;

 private:
  engine::Task ShowAfterDelay();
  void SetShown(bool shown);

  bool shown_ = false;
  double displayDelay_ = kDefaultDisplayDelay;
  engine::Lifetime showTask_;
};

}  // namespace dana::ui
