/*
 * Moves the target vertically from a frame callback that is registered while the target is
 * visible. Each frame computes the position from the start point and the clock's time, not from
 * the previous position, so errors don't add up. Changing the target forgets the start point;
 * hiding keeps it.
 */
#include "ui/SinMovement.h"

#include <cmath>

#include "ui/TweenPresetElement.h"

namespace dana::ui {

SinMovement::SinMovement(QObject* parent) : QObject(parent) {}

SinMovement::~SinMovement() {
  // The callback captures this, so it must be removed before the object goes.
  StopFrames();
}

void SinMovement::setTarget(QQuickItem* target) {
  explicitTarget_ = true;
  if (target_ == target) return;
  target_ = target;
  hasStart_ = false;
  emit targetChanged();
  if (complete_) Watch();
}

void SinMovement::componentComplete() {
  complete_ = true;
  if (!explicitTarget_) target_ = element::OwnerItem(this);
  Watch();
}

void SinMovement::Watch() {
  disconnect(visibleConnection_);
  StopFrames();
  if (!target_) return;
  visibleConnection_ = connect(target_, &QQuickItem::visibleChanged, this, &SinMovement::OnVisibleChanged);
  OnVisibleChanged();
}

void SinMovement::OnVisibleChanged() {
  if (!target_ || !target_->isVisible()) {
    StopFrames();
    return;
  }
  // Already registered; a second callback would overwrite the id needed to remove the first.
  if (frameId_) return;
  clock_ = &engine::FrameClock::Main();
  frameId_ = clock_->AddFrameCallback([this] {
    const bool keep = OnFrame();
    // Returning false ends the callback, so the id is cleared to let a later show register anew.
    if (!keep) frameId_ = 0;
    return keep;
  });
}

void SinMovement::StopFrames() {
  if (frameId_ && clock_) clock_->RemoveFrameCallback(frameId_);
  frameId_ = 0;
}

double SinMovement::OffsetAt(double t) const {
  // With speed 2, distance 6 and no offset, t = 0.785 gives s = 1 and -6; t = 2.356 gives s = -1
  // and 6, or -6 with absolute.
  double s = std::sin(t * speed + timeOffset);
  if (absolute) s = std::abs(s);
  return -s * distance;  // y grows downward: a positive wave lifts the element
}

bool SinMovement::OnFrame() {
  if (!target_ || !clock_) return false;
  if (!hasStart_) {
    // Where the layout placed it: a positioner places its children when polished.
    if (QQuickItem* parent = target_->parentItem()) parent->ensurePolished();
    startPosition_ = target_->position();
    hasStart_ = true;
  }
  target_->setPosition({startPosition_.x(), startPosition_.y() + OffsetAt(clock_->Time())});
  return true;
}

}  // namespace dana::ui
