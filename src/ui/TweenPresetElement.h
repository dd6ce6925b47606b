#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QPointF>
#include <QQuickItem>
#include <QVector3D>

namespace dana::ui::element {

// What the animation behaviours (TweenPreset, RotateElement, SinMovement, ElementView) read and
// write on a Qt Quick item, in the terms their settings use.
//
// Position: the item's x and y in its parent (a layout's anchored position).
// Rotation: the z angle in degrees; the world rotation adds up the ancestors' angles.
// Scale: a 3-vector. A uniform scale is the item's own `scale`; a non-uniform one (a car
// mirrored with x = -1) is carried by an AxisScale transform about the item's centre. z has
// no effect on a flat item and reads back as the uniform part.

// The item a behaviour declared inside an element belongs to: its parent object, when that is
// an item.
QQuickItem* OwnerItem(QObject* behaviour);

double WorldRotation(const QQuickItem* item);
void SetWorldRotation(QQuickItem* item, double degrees);

QVector3D LocalScale(const QQuickItem* item);
void SetLocalScale(QQuickItem* item, const QVector3D& scale);

// The first signal named `clicked` (any arguments), or an invalid method: an element "has a
// button" when it has one.
QMetaMethod ClickedSignal(const QObject* object);

// Scales x and y apart about the item's centre.
class AxisScale : public QQuickTransform {
  Q_OBJECT

 public:
  explicit AxisScale(QQuickItem* item);
  double XScale() const { return x_; }
  double YScale() const { return y_; }
  void Set(double x, double y);
  void applyTo(QMatrix4x4* matrix) const override;

  // The item's AxisScale, or nullptr.
  static AxisScale* Of(const QQuickItem* item);

 private:
  QQuickItem* item_;
  double x_ = 1, y_ = 1;
};

}  // namespace dana::ui::element
