#pragma once

#include <QtQml/qqmlregistration.h>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>

#include "engine/Task.h"

namespace dana::ui {

// Turns its element in steps, for spinners: while the element is shown, `speed` degrees are
// added to its z angle at once and then every `rotateDelay` seconds (game time, on the main
// FrameClock). Hiding the element stops the turning; showing it again starts anew.
//
//   Image { source: "spinner.svg"; RotateElement { speed: 30; rotateDelay: 0.08 } }
class RotateElement : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(qreal speed MEMBER speed NOTIFY settingsChanged)
  Q_PROPERTY(qreal rotateDelay MEMBER rotateDelay NOTIFY settingsChanged)

 public:
  explicit RotateElement(QObject* parent = nullptr);
  ~RotateElement() override;

  double speed = 0;
  double rotateDelay = 0.1;

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  bool IsTurning() const { return lifetime_.RunningCount() > 0; }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void targetChanged();
  void settingsChanged();

 private:
  void Watch();
  void OnVisibleChanged();
  engine::Task Turn();

  QPointer<QQuickItem> target_;
  bool explicitTarget_ = false;
  bool complete_ = false;
  QMetaObject::Connection visibleConnection_;
  engine::Lifetime lifetime_;
};

}  // namespace dana::ui
