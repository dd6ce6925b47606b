/*
 * Runs a coroutine that turns the target step by step while it is visible. Setting the target or
 * completing the component leads to Watch(), which moves the visibility connection and starts or
 * stops the coroutine through the lifetime.
 */
#include "ui/RotateElement.h"

#include <cmath>

#include "ui/TweenPresetElement.h"

namespace dana::ui {

RotateElement::RotateElement(QObject* parent) : QObject(parent) {}

RotateElement::~RotateElement() {
  lifetime_.CancelAll();
}

void RotateElement::setTarget(QQuickItem* target) {
  // Set even for null or an unchanged target, so componentComplete() won't replace the caller's
  // choice with the owner item.
  explicitTarget_ = true;
  if (target_ == target) return;
  target_ = target;
  emit targetChanged();
  if (complete_) Watch();
}

void RotateElement::componentComplete() {
  complete_ = true;
  if (!explicitTarget_) target_ = element::OwnerItem(this);
  Watch();
}

void RotateElement::Watch() {
  // The old target must stop driving this object before the new one is connected.
  disconnect(visibleConnection_);
  lifetime_.CancelAll();
  if (!target_) return;
  visibleConnection_ = connect(target_, &QQuickItem::visibleChanged, this, &RotateElement::OnVisibleChanged);
  OnVisibleChanged();
}

void RotateElement::OnVisibleChanged() {
  const bool shown = target_ && target_->isVisible();
  if (!shown) {
    lifetime_.CancelAll();
  } else if (!IsTurning()) {
    lifetime_.Start(Turn());
  }
}

engine::Task RotateElement::Turn() {
  for (;;) {
    if (!target_) co_return;
    // The world angle grows by `speed`: on a flat item that is the item's own angle growing.
    element::SetWorldRotation(target_, element::WorldRotation(target_) + speed);
    // Keeps the stored angle from growing without limit: 380 becomes 20.
    target_->setRotation(std::fmod(target_->rotation(), 360.0));
    co_await engine::Seconds(std::max(0.0, rotateDelay));
  }
}

}  // namespace dana::ui
