#pragma once

#include <QObject>
#include <QPointF>

#include "engine/Event.h"

namespace dana::app {

// Touch queries. One touch is tracked (the first finger, or the left mouse button on a
// desktop); positions are in window coordinates (logical pixels, origin top left), which
// are also the scene coordinates of the window's items.
class InputGetter : public QObject {
  Q_OBJECT

 public:
  // At least one touch is down.
  static bool IsScreenTouched();
  // Position of the first touch (the last known one when none is down).
  static QPointF GetTouchPosition();

  // Raised when the first touch goes down (with its position) and when the last one lifts.
  static engine::Event<QPointF>& OnTouchBegan();
  static engine::Event<>& OnTouchEnded();

  // Watches the application's input (idempotent; needs the QGuiApplication).
  static void Install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  InputGetter() = default;
  static InputGetter& Tracker();
  void Press(QPointF position);
  void Move(QPointF position);
  void Release();

  bool touched_ = false;
  QPointF position_;
  bool installed_ = false;
  engine::Event<QPointF> onBegan_;
  engine::Event<> onEnded_;
};

}  // namespace dana::app
