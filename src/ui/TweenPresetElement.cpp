/*
 * Translates between the angles and scale vectors of the animation settings and what a Qt Quick
 * item stores. Uniform scales go to the item itself; the first non-uniform one creates an
 * AxisScale, a child transform that LocalScale and SetLocalScale then find again through
 * AxisScale::Of.
 */
#include "ui/TweenPresetElement.h"

#include <QMatrix4x4>
#include <cmath>

namespace dana::ui::element {

QQuickItem* OwnerItem(QObject* behaviour) {
  return behaviour ? qobject_cast<QQuickItem*>(behaviour->parent()) : nullptr;
}

double WorldRotation(const QQuickItem* item) {
  double degrees = 0;
  for (const QQuickItem* i = item; i; i = i->parentItem()) degrees += i->rotation();
  return degrees;
}

void SetWorldRotation(QQuickItem* item, double degrees) {
  if (!item) return;
  // Only the ancestors' share is taken off: a world angle of 75 under a parent at 30 is stored as
  // 45.
  const double parent = item->parentItem() ? WorldRotation(item->parentItem()) : 0;
  item->setRotation(degrees - parent);
}

QVector3D LocalScale(const QQuickItem* item) {
  if (!item) return {1, 1, 1};
  const float s = float(item->scale());
  if (const AxisScale* axes = AxisScale::Of(item)) {
    return {s * float(axes->XScale()), s * float(axes->YScale()), s};
  }
  return {s, s, s};
}

void SetLocalScale(QQuickItem* item, const QVector3D& scale) {
  if (!item) return;
  AxisScale* axes = AxisScale::Of(item);
  // Once an AxisScale exists it also takes uniform scales, and the item's own scale is held at 1
  // so that the two do not multiply.
  if (!axes && scale.x() == scale.y()) {
    item->setScale(scale.x());
    return;
  }
  if (!axes) axes = new AxisScale(item);
  item->setScale(1);
  axes->Set(scale.x(), scale.y());
}

QMetaMethod ClickedSignal(const QObject* object) {
  if (!object) return {};
  const QMetaObject* meta = object->metaObject();
  // Walks down from the highest index, so a derived class's signal is found before an inherited
  // one.
  for (int i = meta->methodCount() - 1; i >= 0; --i) {
    const QMetaMethod method = meta->method(i);
    if (method.methodType() == QMetaMethod::Signal && method.name() == "clicked") return method;
  }
  return {};
}

AxisScale::AxisScale(QQuickItem* item) : QQuickTransform(item), item_(item) {
  setObjectName(QStringLiteral("AxisScale"));
  appendToItem(item);
  // The centre moves with the size.
  connect(item, &QQuickItem::widthChanged, this, &AxisScale::update);
  connect(item, &QQuickItem::heightChanged, this, &AxisScale::update);
}

void AxisScale::Set(double x, double y) {
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  update();
}

void AxisScale::applyTo(QMatrix4x4* matrix) const {
  const float cx = float(item_->width() / 2), cy = float(item_->height() / 2);
  // Points are moved to the centre, scaled and moved back: with width 100 and x scale -1, x = 0
  // becomes -50, then 50, then 100.
  matrix->translate(cx, cy);
  matrix->scale(float(x_), float(y_));
  matrix->translate(-cx, -cy);
}

AxisScale* AxisScale::Of(const QQuickItem* item) {
  if (!item) return nullptr;
  for (QObject* child : item->children()) {
    if (auto* axes = qobject_cast<AxisScale*>(child)) return axes;
  }
  return nullptr;
}

}  // namespace dana::ui::element
