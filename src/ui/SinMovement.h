#pragma once

#include <QtQml/qqmlregistration.h>

#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>

#include "engine/FrameClock.h"

namespace dana::ui {

// Bobs its element up and down on a sine wave about where the layout placed it:
// y = start y - s × distance, with s = sin(t × speed + timeOffset) and t the game time in
// seconds (the main FrameClock's). With `absolute`, s is |s|: the element only rises above its
// start, never sinks below it. Runs every frame while the element is shown.
//
//   Image { source: "coin.svg"; SinMovement { speed: 2; distance: 6 } }
class SinMovement : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(qreal speed MEMBER speed NOTIFY settingsChanged)
  Q_PROPERTY(qreal distance MEMBER distance NOTIFY settingsChanged)
  Q_PROPERTY(bool absolute MEMBER absolute NOTIFY settingsChanged)
  Q_PROPERTY(qreal timeOffset MEMBER timeOffset NOTIFY settingsChanged)

 public:
  explicit SinMovement(QObject* parent = nullptr);
  ~SinMovement() override;

  double speed = 1;
  double distance = 1;
  bool absolute = false;
  double timeOffset = 0;

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  // The place the bobbing is about (taken on the first frame), and whether it was taken.
  QPointF StartPosition() const { return startPosition_; }
  bool HasStart() const { return hasStart_; }
  bool IsMoving() const { return frameId_ != 0; }
  // The offset from the start at game time `t` (negative: up).
  double OffsetAt(double t) const;

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void targetChanged();
  void settingsChanged();

 private:
  void Watch();
  void OnVisibleChanged();
  bool OnFrame();
  void StopFrames();

  QPointer<QQuickItem> target_;
  bool explicitTarget_ = false;
  bool complete_ = false;
  QPointF startPosition_;
  bool hasStart_ = false;
  QMetaObject::Connection visibleConnection_;
  QPointer<engine::FrameClock> clock_;
  engine::FrameClock::CallbackId frameId_ = 0;
};

}  // namespace dana::ui
