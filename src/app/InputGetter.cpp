/*
 * Follows a single press, by touch or left mouse button, through an event filter on the
 * application. The filter reduces window events to Press, Move and Release, which update one
 * shared tracker and raise the began and ended events only when the pressed state changes. Events
 * are observed and passed on, so normal delivery to items continues. Install has to run once the
 * application object exists; until then the queries return their initial values.
 */
#include "app/InputGetter.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWindow>

namespace dana::app {

InputGetter& InputGetter::Tracker() {
  static InputGetter* tracker = new InputGetter;  // lives for the process, like the app's input
  return *tracker;
}

bool InputGetter::IsScreenTouched() {
  return Tracker().touched_;
}
QPointF InputGetter::GetTouchPosition() {
  return Tracker().position_;
}
engine::Event<QPointF>& InputGetter::OnTouchBegan() {
  return Tracker().onBegan_;
}
engine::Event<>& InputGetter::OnTouchEnded() {
  return Tracker().onEnded_;
}

void InputGetter::Install() {
  InputGetter& tracker = Tracker();
  // Without an application the flag stays false, so a later call can still install the filter.
  if (tracker.installed_ || !qApp) return;
  qApp->installEventFilter(&tracker);
  tracker.installed_ = true;
}

void InputGetter::Press(QPointF position) {
  // The position is taken even if a press is already tracked, but the began event is not raised
  // again. State is updated before the event, so a handler that queries the tracker sees the new
  // press.
  position_ = position;
  if (touched_) return;
  touched_ = true;
  onBegan_(position);
}

void InputGetter::Move(QPointF position) {
  // Mouse moves with no button held are ignored, which keeps the last pressed position.
  if (touched_) position_ = position;
}

void InputGetter::Release() {
  if (!touched_) return;
  touched_ = false;
  onEnded_();
}

bool InputGetter::eventFilter(QObject* watched, QEvent* event) {
  // Input reaches the window first and then its items; only the window's copy counts.
  if (!qobject_cast<QWindow*>(watched)) return false;
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      auto* touch = static_cast<QTouchEvent*>(event);
      const auto& points = touch->points();
      bool anyDown = false;
      // One finger still down is enough: with one point released and another stationary, the press
      // goes on.
      for (const QEventPoint& p : points) anyDown |= p.state() != QEventPoint::Released;
      if (event->type() == QEvent::TouchCancel || !anyDown) {
        Release();
      } else if (!points.isEmpty()) {
        if (touched_) {
          Move(points.first().scenePosition());
        } else {
          Press(points.first().scenePosition());
        }
      }
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A mouse event made from a touch repeats what the touch events already said.
      if (mouse->device() && mouse->device()->type() == QInputDevice::DeviceType::TouchScreen) break;
      // buttons() is the state after the event. Releasing the right button while the left is held
      // therefore lands in Press, which raises nothing new, and releasing the left one lands in
      // Release.
      const bool leftDown = mouse->buttons() & Qt::LeftButton;
      if (event->type() == QEvent::MouseMove) {
        Move(mouse->scenePosition());
      } else if (leftDown) {
        Press(mouse->scenePosition());
      } else {
        Release();
      }
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace dana::app
