#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>

#include "engine/FrameClock.h"

namespace dana::ui {

// A moving piece of the menu's scenery (a cloud, a car): once set up it moves along its own x
// direction at `speed` units per second of game time, and when it has passed its end it is
// destroyed: at x >= end for an end of 0 or more, at x <= end for a negative end. x and y are
// the piece's place in its parent (y grows downward).
//
//   ElementView { width: 120; height: 60; Image { anchors.fill: parent; source: "car.svg" } }
class ElementView : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal speed READ Speed NOTIFY setupChanged)
  Q_PROPERTY(qreal endX READ EndX NOTIFY setupChanged)

 public:
  explicit ElementView(QQuickItem* parent = nullptr);
  ~ElementView() override;

  // Stores `speed` and starts moving.
  Q_INVOKABLE void Setup(double speed);
  // The end becomes `end`, x becomes `start` (y is kept).
  Q_INVOKABLE void SetPositionsX(double start, double end);
  // y becomes `height` (x is kept).
  Q_INVOKABLE void SetHeight(double height);
  // The local scale (x = -1 mirrors the piece).
  Q_INVOKABLE void SetScale(double x, double y, double z);

  double Speed() const { return speed_; }
  double EndX() const { return _endX; }
  bool IsMoving() const { return frameId_ != 0; }
  bool HasPassedEnd() const;

 signals:
  void setupChanged();
  // Raised once, right before the piece is destroyed at its end.
  void passedEnd();

 private:
  bool OnFrame();

  double speed_ = 0;
  double _endX = 0;
  bool ended_ = false;
  QPointer<engine::FrameClock> clock_;
  engine::FrameClock::CallbackId frameId_ = 0;
};

}  // namespace dana::ui
