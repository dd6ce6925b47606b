/*
 * Scrolls one content item inside a clipped view by changing the item's position, in answer to
 * drags, wheel turns, scrollbars or a normalized position set in code. Pointer events, seen
 * directly or through the child filter, meet in HandlePointer, which turns them into a drag.
 * Inertia, the edge spring and the position signals live in OnFrame, a frame callback that
 * EnsureFrames registers on a change and that ends once all is at rest. The steps share cached
 * view and content boxes, so UpdateBounds has to run after a move or resize and before EdgeOffset
 * or ScrollingNeeded is asked.
 */
#include "text/VarnelScrollRect.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "wire/Log.h"

namespace dana::text {
namespace {

double& At(QPointF& p, int axis) {
  return axis == 0 ? p.rx() : p.ry();
}
double Min(const QRectF& r, int axis) {
  return axis == 0 ? r.left() : r.top();
}
double Max(const QRectF& r, int axis) {
  return axis == 0 ? r.right() : r.bottom();
}
double Size(const QRectF& r, int axis) {
  return axis == 0 ? r.width() : r.height();
}

void Warn(const char* operation, const QString& what) {
  wire::Log(wire::LogLevel::Warning,
            QStringLiteral("VarnelScrollRect:: %1:: %2").arg(QLatin1String(operation), what).toStdString());
}

// The view and content boxes, both in the view's coordinates; a content smaller than the view
// is widened to it, the extra room placed by the pivot.
struct Bounds {
  QRectF view, content;
};

// Maps the content's rectangle into view coordinates, so its position, scale and rotation are all
// included; a rotated item counts with its bounding box. Without content the content box stays
// empty.
Bounds MeasureBounds(QQuickItem* view, QQuickItem* content, QPointF pivot) {
  Bounds b;
  b.view = QRectF(0, 0, view->width(), view->height());
  if (!content) return b;
  const QRectF raw = content->mapRectToItem(view, QRectF(0, 0, content->width(), content->height()));
  QPointF centre = raw.center();
  QSizeF size = raw.size();
  const double excessX = b.view.width() - size.width();
  if (excessX > 0) {
    // Pivot 0 keeps the left edge and pivot 1 the right edge. A content of 60 at x = 0 in a view
    // of 100 has centre 30 and excess 40: pivot 0 moves the centre to 50, for a box of 0 to 100,
    // and pivot 1 moves it to 10, for -40 to 60.
    centre.rx() -= excessX * (pivot.x() - 0.5);
    size.setWidth(b.view.width());
  }
  const double excessY = b.view.height() - size.height();
  if (excessY > 0) {
    centre.ry() -= excessY * (pivot.y() - 0.5);
    size.setHeight(b.view.height());
  }
  b.content =
      QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
  return b;
}

// 0 means that the content's start is at the view's start, 1 that the ends meet. With a view of
// 100 and a content of 300 whose left edge is at -50, the result is 50 / 200 = 0.25. Values
// outside 0 to 1 come out while the content is pulled past an edge.
double NormalizedOf(const Bounds& b, int axis) {
  const double contentSize = Size(b.content, axis);
  const double viewSize = Size(b.view, axis);
  // Nothing is hidden here, so the division below would be by zero or by noise; the answer only
  // tells which side the content has slipped to.
  if (contentSize <= viewSize + 1e-6) return Min(b.view, axis) > Min(b.content, axis) ? 1.0 : 0.0;
  return (Min(b.view, axis) - Min(b.content, axis)) / (contentSize - viewSize);
}

}  // namespace

VarnelScrollRect::VarnelScrollRect(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, false);
  setClip(true);
  setAcceptedMouseButtons(Qt::LeftButton);
  setAcceptTouchEvents(true);
  // Lets a drag begin on top of a button or other child, which would otherwise receive the events
  // alone.
  setFiltersChildMouseEvents(true);
}

VarnelScrollRect::~VarnelScrollRect() {
  // The frame callback captures `this`, so it has to go before the object does.
  if (frameId_ && clock_) clock_->RemoveFrameCallback(frameId_);
}

// --- settings ---------------------------------------------------------------------------------

void VarnelScrollRect::setContent(QQuickItem* content) {
  if (content_ == content) return;
  // Old connections go first, or the former content would keep waking the frames. Clearing
  // reported_ below makes the next frame emit the position signals even if the new content's
  // numbers match the old ones.
  for (auto& c : contentWatch_) disconnect(c);
  contentWatch_.clear();
  content_ = content;
  WatchGeometry(content, contentWatch_);
  velocity_ = {};
  reported_ = false;
  emit contentChanged();
  EnsureFrames();
}

void VarnelScrollRect::setHorizontal(bool on) {
  if (horizontal_ == on) return;
  horizontal_ = on;
  emit settingsChanged();
  EnsureFrames();
}

void VarnelScrollRect::setVertical(bool on) {
  if (vertical_ == on) return;
  vertical_ = on;
  emit settingsChanged();
  EnsureFrames();
}

void VarnelScrollRect::setMovementType(MovementType type) {
  if (movementType_ == type) return;
  movementType_ = type;
  emit settingsChanged();
  EnsureFrames();
}

// 0 is accepted, because SpringStep puts a floor under the time; a negative or non-finite value
// keeps the old setting and logs a warning.
void VarnelScrollRect::setElasticity(qreal seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    Warn("setElasticity", QStringLiteral("refused %1").arg(seconds));
    return;
  }
  if (elasticity_ == seconds) return;
  elasticity_ = seconds;
  emit settingsChanged();
}

void VarnelScrollRect::setInertia(bool on) {
  if (inertia_ == on) return;
  inertia_ = on;
  emit settingsChanged();
}

// The rate is the share of the velocity left after one second, applied as rate ^ t: with 0.25,
// half a second of coasting leaves 0.25 ^ 0.5, half the speed.
void VarnelScrollRect::setDecelerationRate(qreal rate) {
  if (!std::isfinite(rate) || rate < 0) {
    Warn("setDecelerationRate", QStringLiteral("refused %1").arg(rate));
    return;
  }
  if (decelerationRate_ == rate) return;
  decelerationRate_ = rate;
  emit settingsChanged();
}

void VarnelScrollRect::setScrollSensitivity(qreal value) {
  if (!std::isfinite(value)) return;
  if (scrollSensitivity_ == value) return;
  scrollSensitivity_ = value;
  emit settingsChanged();
}

void VarnelScrollRect::setScrollFactor(qreal value) {
  if (!std::isfinite(value)) return;
  if (scrollFactor_ == value) return;
  scrollFactor_ = value;
  emit settingsChanged();
}

void VarnelScrollRect::setViewport(QQuickItem* viewport) {
  if (viewport_ == viewport) return;
  for (auto& c : viewWatch_) disconnect(c);
  viewWatch_.clear();
  viewport_ = viewport;
  WatchGeometry(viewport, viewWatch_);
  reported_ = false;
  emit viewportChanged();
  EnsureFrames();
}

void VarnelScrollRect::setHorizontalScrollbar(QQuickItem* bar) {
  if (hBar_ == bar) return;
  // The watch list holds the connections of both bars, so both are dropped and connected again
  // around the swap.
  ListenToScrollbars(false);
  hBar_ = bar;
  if (IsActive()) ListenToScrollbars(true);
  reported_ = false;
  emit scrollbarsChanged();
  EnsureFrames();
}

void VarnelScrollRect::setVerticalScrollbar(QQuickItem* bar) {
  if (vBar_ == bar) return;
  ListenToScrollbars(false);
  vBar_ = bar;
  if (IsActive()) ListenToScrollbars(true);
  reported_ = false;
  emit scrollbarsChanged();
  EnsureFrames();
}

void VarnelScrollRect::setHorizontalScrollbarVisibility(ScrollbarVisibility v) {
  if (hVisibility_ == v) return;
  hVisibility_ = v;
  emit scrollbarsChanged();
  EnsureFrames();
}

void VarnelScrollRect::setVerticalScrollbarVisibility(ScrollbarVisibility v) {
  if (vVisibility_ == v) return;
  vVisibility_ = v;
  emit scrollbarsChanged();
  EnsureFrames();
}

void VarnelScrollRect::setHorizontalScrollbarSpacing(qreal spacing) {
  if (hSpacing_ == spacing) return;
  hSpacing_ = spacing;
  emit scrollbarsChanged();
  EnsureFrames();
}

void VarnelScrollRect::setVerticalScrollbarSpacing(qreal spacing) {
  if (vSpacing_ == spacing) return;
  vSpacing_ = spacing;
  emit scrollbarsChanged();
  EnsureFrames();
}

void VarnelScrollRect::setContentPivot(QPointF pivot) {
  if (contentPivot_ == pivot) return;
  contentPivot_ = pivot;
  emit settingsChanged();
  EnsureFrames();
}

void VarnelScrollRect::setVelocity(QPointF velocity) {
  if (!std::isfinite(velocity.x()) || !std::isfinite(velocity.y())) {
    Warn("setVelocity", QStringLiteral("refused a velocity that is not a number"));
    return;
  }
  if (velocity_ == velocity) return;
  velocity_ = velocity;
  emit velocityChanged();
  EnsureFrames();
}

void VarnelScrollRect::StopMovement() {
  setVelocity({});
}

// --- bounds and positions ---------------------------------------------------------------------

QQuickItem* VarnelScrollRect::ViewItem() const {
  return viewport_ ? viewport_.data() : const_cast<VarnelScrollRect*>(this);
}

bool VarnelScrollRect::IsActive() const {
  return isEnabled() && isVisible();
}

// The content's pending polish runs first, since the expanded layout compares its size with the
// viewport's.
void VarnelScrollRect::EnsureLayout() {
  if (content_) content_->ensurePolished();
  UpdateExpandedLayout();
}

void VarnelScrollRect::UpdateBounds() {
  const Bounds b = MeasureBounds(ViewItem(), content_, contentPivot_);
  viewBounds_ = b.view;
  contentBounds_ = b.content;
}

// Gives the move that would close a gap between the view's edges and the content once it is
// shifted by `delta`. For a view of 0 to 100 and a content of 0 to 300, delta +20 leaves a gap of
// 20 at the start and gives -20. MeasureBounds has made the content at least as large as the view,
// so gaps at both ends do not occur together.
QPointF VarnelScrollRect::EdgeOffset(QPointF delta) const {
  QPointF offset;
  if (movementType_ == Unrestricted) return offset;
  // A hair of tolerance, so that a spring that is home (or float noise) reads as no offset.
  constexpr double kTolerance = kSettleDistance;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0 ? !horizontal_ : !vertical_) continue;
    const double min = Min(contentBounds_, axis) + At(delta, axis);
    const double max = Max(contentBounds_, axis) + At(delta, axis);
    const double minOffset = Min(viewBounds_, axis) - min;  // < 0: the content's near edge is inside
    const double maxOffset = Max(viewBounds_, axis) - max;  // > 0: the content's far edge is inside
    if (minOffset < -kTolerance) {
      At(offset, axis) = minOffset;
    } else if (maxOffset > kTolerance) {
      At(offset, axis) = maxOffset;
    }
  }
  return offset;
}

// Damps a pull past an edge: the result grows ever more slowly and stays below viewSize. When
// |overshoot| * kRubberBand equals viewSize, it is (1 - 1 / 2) * viewSize, half the view. The sign
// follows the overshoot.
double VarnelScrollRect::RubberDelta(double overshoot, double viewSize) {
  if (viewSize <= 0) return 0;
  const double sign = overshoot < 0 ? -1.0 : 1.0;
  return (1 - 1 / (std::abs(overshoot) * kRubberBand / viewSize + 1)) * viewSize * sign;
}

// The exact solution of a critically damped spring (x'' = -w^2 x - 2w x', w = 2 / smoothTime)
// over one step, so the result does not depend on the frame rate.
double VarnelScrollRect::SpringStep(double current, double target, double& speed, double smoothTime,
                                    double dt) {
  // The elasticity setter accepts 0; the floor keeps omega finite, and the spring then lands
  // practically at once.
  smoothTime = std::max(1e-4, smoothTime);
  const double omega = 2.0 / smoothTime;
  const double change = current - target;
  const double decay = std::exp(-omega * dt);
  const double drive = speed + omega * change;
  const double next = (change + drive * dt) * decay;
  // The derivative of the step above, kept for the next frame. It needs the old speed, so `drive`
  // and `next` are computed before the overwrite.
  speed = (speed - omega * drive * dt) * decay;
  return target + next;
}

bool VarnelScrollRect::ScrollingNeeded(int axis) const {
  // The slack keeps rounding noise from toggling a scrollbar when the content just fits.
  return Size(contentBounds_, axis) > Size(viewBounds_, axis) + 0.01;
}

// Moves made by drag, wheel and frame pass through here, so a disabled axis keeps its coordinate
// whatever was asked. Bounds are refreshed at once because OnFrame reads EdgeOffset again
// afterwards.
void VarnelScrollRect::SetContentPosition(QPointF position) {
  if (!content_) return;
  const QPointF current = content_->position();
  if (!horizontal_) position.rx() = current.x();
  if (!vertical_) position.ry() = current.y();
  const QPointF move = position - current;
  if (std::hypot(move.x(), move.y()) < 1e-5) return;
  content_->setPosition(position);
  UpdateBounds();
}

double VarnelScrollRect::NormalizedPosition(int axis) const {
  // Measures afresh instead of reading the cached boxes, which may be stale between frames.
  return NormalizedOf(MeasureBounds(ViewItem(), content_, contentPivot_), axis);
}

QPointF VarnelScrollRect::normalizedPosition() const {
  const Bounds b = MeasureBounds(ViewItem(), content_, contentPivot_);
  return {NormalizedOf(b, 0), NormalizedOf(b, 1)};
}

void VarnelScrollRect::setNormalizedPosition(QPointF value) {
  SetNormalizedPosition(value.x(), 0);
  SetNormalizedPosition(value.y(), 1);
}

// Works from bounds to position: with a view of 100, a content of 300 and value 0.25, 200 is
// hidden, the content's edge belongs at -50, and the position shifts by -50 minus the current
// edge. The difference is used because edge and position need not coincide, as with a scaled
// content. The value is not clamped, and the axis switches are not consulted.
void VarnelScrollRect::SetNormalizedPosition(double value, int axis) {
  if (!std::isfinite(value)) {
    Warn("SetNormalizedPosition", QStringLiteral("refused a position that is not a number"));
    return;
  }
  if (!content_) return;
  EnsureLayout();
  UpdateBounds();
  const double hidden = Size(contentBounds_, axis) - Size(viewBounds_, axis);
  const double contentMin = Min(viewBounds_, axis) - value * hidden;
  QPointF position = content_->position();
  const double target = At(position, axis) + contentMin - Min(contentBounds_, axis);
  // Small changes are dropped: a scrollbar echoing the position back moves nothing.
  if (std::abs(At(position, axis) - target) <= 0.01) return;
  At(position, axis) = target;
  content_->setPosition(position);
  if (At(velocity_, axis) != 0) {
    // Stops a fling on this axis, which would otherwise carry the content on from the place just
    // set.
    At(velocity_, axis) = 0;
    emit velocityChanged();
  }
  UpdateBounds();
  EnsureFrames();
}

// --- the frame --------------------------------------------------------------------------------

void VarnelScrollRect::EnsureFrames() {
  // frameId_ is nonzero while a callback is registered, so repeated calls add no second one.
  // Requests before completion are dropped; componentComplete repeats the call.
  if (frameId_ || !isComponentComplete() || !content_ || !IsActive()) return;
  clock_ = &engine::FrameClock::Main();
  frameId_ = clock_->AddFrameCallback([this] {
    const bool keep = OnFrame();
    if (!keep) frameId_ = 0;
    return keep;
  });
}

bool VarnelScrollRect::OnFrame() {
  if (!content_ || !IsActive() || !clock_) return false;
  EnsureLayout();
  UpdateBounds();
  UpdateScrollbarVisibility();
  const double t = clock_->UnscaledDelta();
  QPointF offset = EdgeOffset();
  const QPointF velocityBefore = velocity_;

  if (t > 0) {
    if (!dragging_ && (!offset.isNull() || !velocity_.isNull())) {
      QPointF position = content_->position();
      bool snapped = false;
      for (int axis = 0; axis < 2; ++axis) {
        double& v = At(velocity_, axis);
        // On an axis past its edge the spring replaces inertia and takes over its speed, so a
        // fling runs out over the edge and swings back without a jump.
        if (movementType_ == Elastic && At(offset, axis) != 0) {
          const double start = At(position, axis);
          const double target = start + At(offset, axis);
          double speed = v;
          double next = SpringStep(start, target, speed, elasticity_, t);
          if (std::abs(next - target) < kSettleDistance && std::abs(speed) < 1) {
            next = target;  // home: rest exactly on the edge
            speed = 0;
            snapped = true;
          }
          At(position, axis) = next;
          v = speed;
        } else if (inertia_) {
          v *= std::pow(decelerationRate_, t);
          // Exponential decay does not reach zero by itself; the cut lets the frames end.
          if (std::abs(v) < 1) v = 0;
          At(position, axis) += v * t;
        } else {
          v = 0;
        }
      }
      // A snap has zeroed the speed, but its last step onto the edge still has to be written.
      if (!velocity_.isNull() || snapped) {
        // The planned step is corrected before it is made, so a clamped content stops at the edge.
        if (movementType_ == Clamped) position += EdgeOffset(position - content_->position());
        SetContentPosition(position);
      }
    }
    if (dragging_ && inertia_) {
      // prevPosition_ still holds the position of the last report, so the difference is the drag
      // since then. Blending in t * 10 of the gap smooths jitter: a frame of 0.02 s takes a fifth
      // of it, one of 0.1 s or longer all of it. The result is the fling speed left when the drag
      // ends.
      const QPointF measured = (content_->position() - prevPosition_) / t;
      velocity_ += (measured - velocity_) * std::min(1.0, std::max(0.0, t * 10));
    }
  }
  if (velocity_ != velocityBefore) emit velocityChanged();

  bool changed = false;
  if (!reported_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      content_->position() != prevPosition_) {
    // The bars and the remembered values are updated before the signals go out, so a move made by
    // a handler differs from them and is reported in the next frame.
    UpdateScrollbars(EdgeOffset());
    reported_ = true;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = content_->position();
    changed = true;
    const QPointF value = normalizedPosition();
    emit normalizedPositionChanged();
    emit valueChanged(value);
    if (!content_) return false;  // a handler may have dropped the content
  }

  // A reported change asks for one more frame, to pick up what handlers altered; a frame with no
  // change, drag, speed or spring lets the loop end.
  const bool springing = movementType_ == Elastic && !EdgeOffset().isNull();
  return dragging_ || !velocity_.isNull() || springing || changed;
}

// --- scrollbars -------------------------------------------------------------------------------

void VarnelScrollRect::UpdateScrollbars(QPointF offset) {
  // Writing the properties can fire the bars' own change signals; the flag makes OnBarMoved ignore
  // them, so the view's own report is not taken for a user's move.
  updatingBars_ = true;
  const auto write = [this](QQuickItem* bar, int axis, double offsetOnAxis) {
    if (!bar) return;
    const double contentSize = Size(contentBounds_, axis);
    // Pulling past an edge shortens the handle: view 100 and content 400 give 0.25, and an
    // overshoot of 20 gives 80 / 400 = 0.2.
    const double size =
        contentSize > 0
            ? std::clamp((Size(viewBounds_, axis) - std::abs(offsetOnAxis)) / contentSize, 0.0, 1.0)
            : 1.0;
    const double value = NormalizedOf({viewBounds_, contentBounds_}, axis);
    // A Qt Quick Controls ScrollBar: `size` is the handle's share and `position` runs from 0 to
    // 1 - size.
    bar->setProperty("size", size);
    // A normalized 0.5 with size 0.25 is written as 0.5 * 0.75 = 0.375; OnBarMoved divides by the
    // same 0.75 to get 0.5 back.
    bar->setProperty("position", value * (1 - size));
  };
  write(hBar_, 0, offset.x());
  write(vBar_, 1, offset.y());
  updatingBars_ = false;
}

void VarnelScrollRect::UpdateScrollbarVisibility() {
  if (hBar_ && hVisibility_ != Permanent) hBar_->setVisible(ScrollingNeeded(0));
  if (vBar_ && vVisibility_ != Permanent) vBar_->setVisible(ScrollingNeeded(1));
}

// With AutoHideAndExpandViewport the viewport fills the component and gives a shown
// scrollbar its room on the side where the bar sits; the bars stretch along their axis.
void VarnelScrollRect::UpdateExpandedLayout() {
  const bool viewportIsChild = viewport_ && viewport_->parentItem() == this;
  const bool hExpand =
      hVisibility_ == AutoHideAndExpandViewport && hBar_ && viewportIsChild && hBar_->parentItem() == this;
  const bool vExpand =
      vVisibility_ == AutoHideAndExpandViewport && vBar_ && viewportIsChild && vBar_->parentItem() == this;
  if (!hExpand && !vExpand) return;

  // Each pass begins with the full area, so room given to a bar that is no longer needed returns
  // to the viewport.
  viewport_->setPosition({0, 0});
  viewport_->setSize(size());
  if (content_) content_->ensurePolished();
  UpdateBounds();

  const double vRoom = vBar_ ? vBar_->width() + vSpacing_ : 0;
  const double hRoom = hBar_ ? hBar_->height() + hSpacing_ : 0;
  // The side is read from the bar's centre against the component's, so placing the bar chooses it.
  const bool vOnLeft = vBar_ && vBar_->x() + vBar_->width() / 2 < width() / 2;
  const bool hOnTop = hBar_ && hBar_->y() + hBar_->height() / 2 < height() / 2;
  bool vShown = false, hShown = false;
  const auto shrinkForV = [&] {
    vShown = true;
    viewport_->setX(vOnLeft ? vRoom : 0);
    viewport_->setWidth(std::max(0.0, width() - vRoom));
    if (content_) content_->ensurePolished();
    UpdateBounds();
  };
  const auto shrinkForH = [&] {
    hShown = true;
    viewport_->setY(hOnTop ? hRoom : 0);
    viewport_->setHeight(std::max(0.0, height() - hRoom));
    if (content_) content_->ensurePolished();
    UpdateBounds();
  };
  // The order matters: a content 95 wide fits a component of 100, but once the vertical bar takes
  // 10 the viewport is 90 and the horizontal bar is needed too.
  if (vExpand && ScrollingNeeded(1)) shrinkForV();
  if (hExpand && ScrollingNeeded(0)) shrinkForH();
  // The horizontal bar took room: the content may now need the vertical one too.
  if (vExpand && !vShown && hShown && ScrollingNeeded(1)) shrinkForV();

  if (vExpand && hBar_ && hBar_->parentItem() == this) {
    const bool vVisible = vShown || vVisibility_ != AutoHideAndExpandViewport;
    hBar_->setX(vVisible && vOnLeft ? vRoom : 0);
    hBar_->setWidth(std::max(0.0, width() - (vVisible ? vRoom : 0)));
  }
  if (hExpand && vBar_ && vBar_->parentItem() == this) {
    const bool hVisible = hShown || hVisibility_ != AutoHideAndExpandViewport;
    vBar_->setY(hVisible && hOnTop ? hRoom : 0);
    vBar_->setHeight(std::max(0.0, height() - (hVisible ? hRoom : 0)));
  }
}

void VarnelScrollRect::ListenToScrollbars(bool on) {
  // Old connections are dropped on each call, so calling twice does not connect a bar twice.
  for (auto& c : barWatch_) disconnect(c);
  barWatch_.clear();
  if (!on) return;
  const auto listen = [this](QQuickItem* bar, const char* slot) {
    if (!bar) return;
    const QMetaObject* meta = bar->metaObject();
    const int index = meta->indexOfProperty("position");
    if (index < 0 || meta->indexOfProperty("size") < 0) {
      Warn("ListenToScrollbars", QStringLiteral("%1 has no position and size; use a ScrollBar")
                                     .arg(QString::fromLatin1(meta->className())));
      return;
    }
    const QMetaMethod signal = meta->property(index).notifySignal();
    const QMetaMethod handler = metaObject()->method(metaObject()->indexOfSlot(slot));
    if (signal.isValid() && handler.isValid()) barWatch_ << connect(bar, signal, this, handler);
  };
  // The slots are looked up by name at run time: a renamed slot is not caught by the compiler and
  // leaves the bar unconnected.
  listen(hBar_, "OnHorizontalBarMoved()");
  listen(vBar_, "OnVerticalBarMoved()");
}

void VarnelScrollRect::OnHorizontalBarMoved() {
  OnBarMoved(hBar_, 0);
}
void VarnelScrollRect::OnVerticalBarMoved() {
  OnBarMoved(vBar_, 1);
}

void VarnelScrollRect::OnBarMoved(QQuickItem* bar, int axis) {
  if (updatingBars_ || !bar || !IsActive()) return;
  const double size = bar->property("size").toDouble();
  const double position = bar->property("position").toDouble();
  // A handle of full size has no travel and 1 - size would be zero; the content then goes to its
  // start.
  SetNormalizedPosition(size < 1 ? position / (1 - size) : 0.0, axis);
}

// --- life cycle -------------------------------------------------------------------------------

void VarnelScrollRect::WatchGeometry(QQuickItem* item, QList<QMetaObject::Connection>& into) {
  // These signals only wake the frame loop; OnFrame compares the boxes with the last reported ones
  // and decides whether anything moved.
  if (!item) return;
  for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                      &QQuickItem::heightChanged, &QQuickItem::scaleChanged, &QQuickItem::rotationChanged}) {
    into << connect(item, signal, this, &VarnelScrollRect::OnGeometryMoved);
  }
}

void VarnelScrollRect::OnGeometryMoved() {
  EnsureFrames();
}

// Takes the view's first child that is neither viewport nor bar; a content set beforehand wins.
void VarnelScrollRect::PickDefaultContent() {
  if (content_) return;
  QQuickItem* holder = ViewItem();
  for (QQuickItem* child : holder->childItems()) {
    if (child == viewport_ || child == hBar_ || child == vBar_) continue;
    setContent(child);
    return;
  }
}

void VarnelScrollRect::componentComplete() {
  // Comes first because EnsureFrames does nothing until the component is complete; it needs a
  // content too, so that is picked before the call.
  QQuickItem::componentComplete();
  PickDefaultContent();
  active_ = IsActive();
  if (active_) ListenToScrollbars(true);
  EnsureFrames();
}

void VarnelScrollRect::itemChange(ItemChange change, const ItemChangeData& data) {
  QQuickItem::itemChange(change, data);
  switch (change) {
    case ItemVisibleHasChanged:
    case ItemEnabledHasChanged: {
      if (!isComponentComplete()) break;
      // Visibility and enabled state arrive as separate changes; comparing with active_ runs the
      // switch only when their combination flips.
      const bool active = IsActive();
      if (active == active_) break;
      active_ = active;
      if (!active) {
        Deactivate();
      } else {
        ListenToScrollbars(true);
        reported_ = false;  // layout and report are rebuilt
        EnsureFrames();
      }
      break;
    }
    case ItemChildAddedChange:
      if (isComponentComplete()) PickDefaultContent();
      break;
    default:
      break;
  }
}

void VarnelScrollRect::Deactivate() {
  ListenToScrollbars(false);
  // Ending a drag asks for frames, but EnsureFrames returns early because the item is already
  // inactive.
  CancelPointer();
  if (!velocity_.isNull()) {
    velocity_ = {};
    emit velocityChanged();
  }
  if (frameId_ && clock_) clock_->RemoveFrameCallback(frameId_);
  frameId_ = 0;
}

void VarnelScrollRect::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) EnsureFrames();
}

// --- pointer ----------------------------------------------------------------------------------

const QEventPoint* VarnelScrollRect::TrackedPoint(QPointerEvent* event) const {
  for (const QEventPoint& point : event->points()) {
    if (point.id() == pointId_) return &point;
  }
  return nullptr;
}

bool VarnelScrollRect::DragMayStart(QPointF scenePosition) const {
  const QPointF d = scenePosition - pressScenePosition_;
  const double threshold = QGuiApplication::styleHints()->startDragDistance();
  const double dx = std::abs(d.x()), dy = std::abs(d.y());
  // A one-axis view starts only on a move mostly along its axis, so that a vertical swipe over a
  // horizontal view reaches the vertical list inside it, and the other way round.
  if (horizontal_ && vertical_) return std::hypot(dx, dy) > threshold;
  // With a threshold of 10, a move of (12, 5) starts a horizontal drag, while (12, 15) does not,
  // being mostly vertical.
  if (horizontal_) return dx > threshold && dx >= dy;
  if (vertical_) return dy > threshold && dy >= dx;
  return false;
}

// Common path of direct events and of events filtered from children. The result is the accepted
// flag in the first case and, in the second, whether the child is kept from seeing the event.
// Hence a press on a child returns false, and the child works as usual until a drag takes the grab
// over.
bool VarnelScrollRect::HandlePointer(QPointerEvent* event, bool fromChild) {
  if (!IsActive() || !content_) {
    if (!fromChild) CancelPointer();
    return false;
  }
  const QEvent::Type type = event->type();
  const bool isTouch = type == QEvent::TouchBegin || type == QEvent::TouchUpdate || type == QEvent::TouchEnd;
  const auto press = [&](const QEventPoint& point) {
    pressed_ = true;
    pointId_ = point.id();
    pressScenePosition_ = point.scenePosition();
    if (!velocity_.isNull()) {
      velocity_ = {};  // a touch stops a fling
      emit velocityChanged();
    }
  };
  const auto move = [&](const QEventPoint& point) {
    if (!dragging_) {
      if (!DragMayStart(point.scenePosition())) return false;
      if (fromChild) {
        // Another view (or control) that insists on its grab keeps it.
        auto* grabber = qobject_cast<QQuickItem*>(event->exclusiveGrabber(point));
        if (grabber && grabber != this && (isTouch ? grabber->keepTouchGrab() : grabber->keepMouseGrab())) {
          // The view gives up this press altogether; later moves are ignored until a new one.
          pressed_ = false;
          pointId_ = -1;
          return false;
        }
      }
      // The drag is anchored here, past the threshold, and not at the press, so the content does
      // not jump by the threshold distance.
      BeginDragAt(point.scenePosition());
      event->setExclusiveGrabber(point, this);
    }
    DragTo(point.scenePosition());
    return true;
  };
  const auto release = [&](const QEventPoint& point) {
    // Only a release that ends a drag is consumed; after a mere tap the child still gets it and
    // can react as to a click.
    const bool wasDragging = dragging_;
    if (dragging_) EndDragAt(point.scenePosition());
    pressed_ = false;
    pointId_ = -1;
    return wasDragging;
  };

  switch (type) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      CancelPointer();  // a new press: whatever the last one left behind is over
      press(mouse->point(0));
      return !fromChild;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!pressed_ || mouse->point(0).id() != pointId_) return false;
      return move(mouse->point(0));
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!pressed_ || mouse->button() != Qt::LeftButton || mouse->point(0).id() != pointId_) return false;
      return release(mouse->point(0));
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
      // A tracked finger missing from the event was taken by someone else: start over.
      if (pressed_ && !dragging_ && !TrackedPoint(event)) CancelPointer();
      if (!pressed_) {
        for (const QEventPoint& point : event->points()) {
          if (point.state() == QEventPoint::Pressed) {
            press(point);
            return !fromChild;
          }
        }
        return false;
      }
      const QEventPoint* point = TrackedPoint(event);
      if (!point) return dragging_;  // other fingers of a drag belong to it
      if (point->state() == QEventPoint::Released) return release(*point);
      if (point->state() == QEventPoint::Updated) return move(*point);
      return dragging_ || !fromChild;
    }
    case QEvent::TouchCancel:
      CancelPointer();
      return false;
    default:
      return false;
  }
}

void VarnelScrollRect::BeginDragAt(QPointF scenePosition) {
  UpdateBounds();
  pointerStartLocal_ = ViewItem()->mapFromScene(scenePosition);
  contentStartPosition_ = content_->position();
  dragging_ = true;
  // Keeping the grab stops an enclosing flickable from taking the drag away.
  setKeepMouseGrab(true);
  setKeepTouchGrab(true);
  emit draggingChanged();
  emit beginDrag(scenePosition);
  EnsureFrames();
}

void VarnelScrollRect::DragTo(QPointF scenePosition) {
  if (!dragging_ || !content_) return;
  UpdateBounds();
  const QPointF local = ViewItem()->mapFromScene(scenePosition);
  // Computed from the start of the drag, not step by step, so earlier overshoot does not add up
  // and pulling back retraces the same path.
  QPointF position = contentStartPosition_ + (local - pointerStartLocal_) * scrollFactor_;
  const QPointF offset = EdgeOffset(position - content_->position());
  // First the full overshoot is taken back, placing the content on the edge; an elastic view then
  // returns the damped part. A pull 50 past the start gives offset -50, and subtracting the
  // negative RubberDelta moves the content out again by the damped amount.
  position += offset;
  if (movementType_ == Elastic) {
    if (offset.x() != 0) position.rx() -= RubberDelta(offset.x(), viewBounds_.width());
    if (offset.y() != 0) position.ry() -= RubberDelta(offset.y(), viewBounds_.height());
  }
  SetContentPosition(position);
}

void VarnelScrollRect::EndDragAt(QPointF scenePosition) {
  if (!dragging_) return;
  // Cleared before the signals, so a nested call returns at the top. velocity_ is left as it is:
  // the frames requested below turn it into the fling or spring the content home.
  dragging_ = false;
  setKeepMouseGrab(false);
  setKeepTouchGrab(false);
  emit draggingChanged();
  emit endDrag(scenePosition);
  EnsureFrames();
}

void VarnelScrollRect::CancelPointer() {
  // No release point is known here, so endDrag carries the press position.
  if (dragging_) EndDragAt(pressScenePosition_);
  pressed_ = false;
  pointId_ = -1;
}

void VarnelScrollRect::mousePressEvent(QMouseEvent* event) {
  event->setAccepted(HandlePointer(event, false));
}
void VarnelScrollRect::mouseMoveEvent(QMouseEvent* event) {
  event->setAccepted(HandlePointer(event, false));
}
void VarnelScrollRect::mouseReleaseEvent(QMouseEvent* event) {
  event->setAccepted(HandlePointer(event, false));
}
void VarnelScrollRect::mouseUngrabEvent() {
  // The grab has been taken away, so the drag ends here without waiting for a release.
  CancelPointer();
}
void VarnelScrollRect::touchEvent(QTouchEvent* event) {
  event->setAccepted(HandlePointer(event, false));
}
void VarnelScrollRect::touchUngrabEvent() {
  CancelPointer();
}

bool VarnelScrollRect::childMouseEventFilter(QQuickItem* /*item*/, QEvent* event) {
  if (!event->isPointerEvent()) return false;
  auto* pointer = static_cast<QPointerEvent*>(event);
  // Wheel events are let through, so a nested scroller may use them first.
  if (pointer->type() == QEvent::Wheel) return false;
  return HandlePointer(pointer, true);
}

// The wheel works in the layout's "up is positive" terms: its y is negated, a one-axis view
// takes the larger component, and the result goes back into the view's y-down space. So a
// notch away from the user moves a vertical list's content down (toward its start) and a
// horizontal one's to the left.
void VarnelScrollRect::wheelEvent(QWheelEvent* event) {
  if (!IsActive() || !content_ || (!horizontal_ && !vertical_)) {
    event->ignore();
    return;
  }
  EnsureLayout();
  UpdateBounds();
  // A pixel delta is used as it is; otherwise the angle counts, where 120 is one notch and becomes
  // kWheelNotch.
  const QPointF raw = !event->pixelDelta().isNull() ? QPointF(event->pixelDelta())
                                                    : QPointF(event->angleDelta()) / 120.0 * kWheelNotch;
  QPointF delta(raw.x(), -raw.y());
  if (vertical_ && !horizontal_) {
    // A sideways turn over a vertical view scrolls it too: raw (30, 0) ends as delta (0, 30), and
    // a sensitivity of 1 moves the content by -30 in y.
    if (std::abs(delta.x()) > std::abs(delta.y())) delta.ry() = delta.x();
    delta.rx() = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::abs(delta.y()) > std::abs(delta.x())) delta.rx() = delta.y();
    delta.ry() = 0;
  }
  const QPointF move(delta.x() * scrollSensitivity_, -delta.y() * scrollSensitivity_);
  QPointF position = content_->position() + move;
  // Only Clamped is corrected here; an elastic content may go past the edge, and the frame
  // requested below springs it back.
  if (movementType_ == Clamped) position += EdgeOffset(position - content_->position());
  SetContentPosition(position);
  event->accept();
  EnsureFrames();
}

}  // namespace dana::text
