#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "engine/Singleton.h"

class QQmlEngine;
class QJSEngine;

namespace dana::ui {

// A short notice over everything. Notify() sets the text and hides then shows the animated
// element, which restarts its animation; the element starts hidden.
class OnScreenNotification : public QObject, public engine::Singleton<OnScreenNotification> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString text READ Text NOTIFY textChanged)
  Q_PROPERTY(bool shown READ IsShown NOTIFY shownChanged)

 public:
  // No default argument: QML must take the instance from create(), not build its own.
  explicit OnScreenNotification(QObject* parent) : QObject(parent) {}
  static OnScreenNotification* create(QQmlEngine*, QJSEngine*);

  Q_INVOKABLE void Notify(const QString& message);

  QString Text() const { return text_; }
  bool IsShown() const { return shown_; }
  int TimesShown() const { return timesShown_; }

 signals:
  void textChanged();
  void shownChanged();
  // The element was shown again: its animation starts from the beginning.
  void restarted();

 private:
  void SetShown(bool shown);
  QString text_;
  bool shown_ = false;
  int timesShown_ = 0;
};

}  // namespace dana::ui
