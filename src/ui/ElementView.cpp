/*
 * Moves a scenery item frame by frame until its x passes an end value, then deletes it. Setup()
 * registers OnFrame() with the main clock, and SetPositionsX() supplies the end tested there. Make
 * both calls before the next frame, since a new item's end is 0.
 */
#include "ui/ElementView.h"

#include <QtMath>
#include <cmath>

#include "ui/TweenPresetElement.h"

namespace dana::ui {

ElementView::ElementView(QQuickItem* parent) : QQuickItem(parent) {}

ElementView::~ElementView() {
  if (frameId_ && clock_) clock_->RemoveFrameCallback(frameId_);
}

void ElementView::Setup(double speed) {
  speed_ = std::isfinite(speed) ? speed : 0;
  emit setupChanged();
  if (frameId_ || ended_) return;
  clock_ = &engine::FrameClock::Main();
  frameId_ = clock_->AddFrameCallback([this] {
    const bool keep = OnFrame();
    // Returning false ends the callback, so the id is cleared and the destructor has nothing left
    // to remove.
    if (!keep) frameId_ = 0;
    return keep;
  });
}

void ElementView::SetPositionsX(double start, double end) {
  _endX = end;
  setX(start);
  emit setupChanged();
}

void ElementView::SetHeight(double height) {
  setY(height);
}

void ElementView::SetScale(double x, double y, double z) {
  element::SetLocalScale(this, QVector3D(float(x), float(y), float(z)));
}

bool ElementView::HasPassedEnd() const {
  return _endX >= 0 ? x() >= _endX : x() <= _endX;
}

bool ElementView::OnFrame() {
  if (ended_ || !clock_) return false;
  const double step = speed_ * clock_->Delta();
  const double angle = qDegreesToRadians(rotation());
  // At speed 100 and a delta of 0.02 the step is 2: all in x at rotation 0, all in y at 90.
  setPosition({x() + std::cos(angle) * step, y() + std::sin(angle) * step});
  if (!HasPassedEnd()) return true;
  ended_ = true;
  setVisible(false);
  emit passedEnd();
  deleteLater();
  return false;
}

}  // namespace dana::ui
