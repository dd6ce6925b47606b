#pragma once

#include <QtQml/qqmlregistration.h>

#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>

#include "engine/FrameClock.h"

class QEventPoint;
class QPointerEvent;

namespace dana::text {

// The scroll view of the app's lists: a content item seen through a viewport, dragged with a
// finger (content moves `scrollFactor` times as far as the finger), with elastic or clamped
// edges, inertia after release, the mouse wheel, optional scrollbars that can hide themselves,
// and a normalised position per axis.
//
//   VarnelScrollRect {
//     width: 300; height: 500
//     verticalScrollbar: bar; verticalScrollbarVisibility: VarnelScrollRect.AutoHide
//     Column { width: parent.width; Repeater { ... } }   // the first child is the content
//     ScrollBar { id: bar; orientation: Qt.Vertical; x: parent.width - width; height: parent.height }
//   }
//
// Coordinates are the viewport's (y grows downward), so a vertical normalised position of 0
// is the top of the content and 1 its bottom; horizontally 0 is the left end.
//
// Every step of the motion (spring, inertia, velocity estimate, change reports) runs on the
// main FrameClock, and only while something moves: a resting list costs no frames.
//
// Drags start once the pointer has moved the platform's drag distance along a scrollable axis,
// also when the press landed on a child (a row's button): the view then takes the pointer
// and the child's press is cancelled. A dragging view keeps its grab, so of nested views the
// one that started first (for example a vertical list inside horizontal panels) keeps it.
class VarnelScrollRect : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* content READ content WRITE setContent NOTIFY contentChanged)
  Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal NOTIFY settingsChanged)
  Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY settingsChanged)
  Q_PROPERTY(MovementType movementType READ movementType WRITE setMovementType NOTIFY settingsChanged)
  Q_PROPERTY(qreal elasticity READ elasticity WRITE setElasticity NOTIFY settingsChanged)
  Q_PROPERTY(bool inertia READ inertia WRITE setInertia NOTIFY settingsChanged)
  Q_PROPERTY(qreal decelerationRate READ decelerationRate WRITE setDecelerationRate NOTIFY settingsChanged)
  Q_PROPERTY(qreal scrollSensitivity READ scrollSensitivity WRITE setScrollSensitivity NOTIFY settingsChanged)
  Q_PROPERTY(qreal scrollFactor READ scrollFactor WRITE setScrollFactor NOTIFY settingsChanged)
  Q_PROPERTY(QQuickItem* viewport READ viewport WRITE setViewport NOTIFY viewportChanged)
  Q_PROPERTY(QQuickItem* horizontalScrollbar READ horizontalScrollbar WRITE setHorizontalScrollbar NOTIFY
                 scrollbarsChanged)
  Q_PROPERTY(QQuickItem* verticalScrollbar READ verticalScrollbar WRITE setVerticalScrollbar NOTIFY
                 scrollbarsChanged)
  Q_PROPERTY(ScrollbarVisibility horizontalScrollbarVisibility READ horizontalScrollbarVisibility WRITE
                 setHorizontalScrollbarVisibility NOTIFY scrollbarsChanged)
  Q_PROPERTY(ScrollbarVisibility verticalScrollbarVisibility READ verticalScrollbarVisibility WRITE
                 setVerticalScrollbarVisibility NOTIFY scrollbarsChanged)
  Q_PROPERTY(qreal horizontalScrollbarSpacing READ horizontalScrollbarSpacing WRITE
                 setHorizontalScrollbarSpacing NOTIFY scrollbarsChanged)
  Q_PROPERTY(qreal verticalScrollbarSpacing READ verticalScrollbarSpacing WRITE setVerticalScrollbarSpacing
                 NOTIFY scrollbarsChanged)
  // Where the extra room goes when the content is smaller than the view: (0, 0) keeps the
  // content at the top left, (1, 1) at the bottom right, (0.5, 0.5) centred.
  Q_PROPERTY(QPointF contentPivot READ contentPivot WRITE setContentPivot NOTIFY settingsChanged)
  Q_PROPERTY(QPointF velocity READ velocity WRITE setVelocity NOTIFY velocityChanged)
  Q_PROPERTY(QPointF normalizedPosition READ normalizedPosition WRITE setNormalizedPosition NOTIFY
                 normalizedPositionChanged)
  Q_PROPERTY(qreal horizontalNormalizedPosition READ horizontalNormalizedPosition WRITE
                 setHorizontalNormalizedPosition NOTIFY normalizedPositionChanged)
  Q_PROPERTY(qreal verticalNormalizedPosition READ verticalNormalizedPosition WRITE
                 setVerticalNormalizedPosition NOTIFY normalizedPositionChanged)
  Q_PROPERTY(bool dragging READ isDragging NOTIFY draggingChanged)

 public:
  enum MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  Q_ENUM(MovementType)
  enum ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
  Q_ENUM(ScrollbarVisibility)

  // Units one wheel notch (120 eighths of a degree) moves the content, times scrollSensitivity.
  static constexpr double kWheelNotch = 20.0;
  // Share of the view the rubber band lets the content go for an overshoot as large as the view.
  static constexpr double kRubberBand = 0.55;
  // Below this the spring counts as home; it then rests exactly on the edge.
  static constexpr double kSettleDistance = 0.001;

  explicit VarnelScrollRect(QQuickItem* parent = nullptr);
  ~VarnelScrollRect() override;

  QQuickItem* content() const { return content_; }
  void setContent(QQuickItem* content);
  bool horizontal() const { return horizontal_; }
  void setHorizontal(bool on);
  bool vertical() const { return vertical_; }
  void setVertical(bool on);
  MovementType movementType() const { return movementType_; }
  void setMovementType(MovementType type);
  qreal elasticity() const { return elasticity_; }
  void setElasticity(qreal seconds);
  bool inertia() const { return inertia_; }
  void setInertia(bool on);
  qreal decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(qreal rate);
  qreal scrollSensitivity() const { return scrollSensitivity_; }
  void setScrollSensitivity(qreal value);
  qreal scrollFactor() const { return scrollFactor_; }
  void setScrollFactor(qreal value);
  QQuickItem* viewport() const { return viewport_; }
  void setViewport(QQuickItem* viewport);
  QQuickItem* horizontalScrollbar() const { return hBar_; }
  void setHorizontalScrollbar(QQuickItem* bar);
  QQuickItem* verticalScrollbar() const { return vBar_; }
  void setVerticalScrollbar(QQuickItem* bar);
  ScrollbarVisibility horizontalScrollbarVisibility() const { return hVisibility_; }
  void setHorizontalScrollbarVisibility(ScrollbarVisibility v);
  ScrollbarVisibility verticalScrollbarVisibility() const { return vVisibility_; }
  void setVerticalScrollbarVisibility(ScrollbarVisibility v);
  qreal horizontalScrollbarSpacing() const { return hSpacing_; }
  void setHorizontalScrollbarSpacing(qreal spacing);
  qreal verticalScrollbarSpacing() const { return vSpacing_; }
  void setVerticalScrollbarSpacing(qreal spacing);
  QPointF contentPivot() const { return contentPivot_; }
  void setContentPivot(QPointF pivot);

  QPointF velocity() const { return velocity_; }
  void setVelocity(QPointF velocity);
  bool isDragging() const { return dragging_; }

  QPointF normalizedPosition() const;
  void setNormalizedPosition(QPointF value);
  qreal horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void setHorizontalNormalizedPosition(qreal value) { SetNormalizedPosition(value, 0); }
  qreal verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void setVerticalNormalizedPosition(qreal value) { SetNormalizedPosition(value, 1); }

  // Ends the motion: the velocity becomes zero (an elastic overshoot still springs home).
  Q_INVOKABLE void StopMovement();

  // The visible window and the content's box around it, in the viewport's coordinates, as
  // of the last update. A content smaller than the view is widened to the view's size.
  QRectF ViewBounds() const { return viewBounds_; }
  QRectF ContentBounds() const { return contentBounds_; }
  // How far the content must move to sit inside the edges after a shift by `delta`
  // (always zero when Unrestricted).
  QPointF EdgeOffset(QPointF delta = {}) const;
  // What an overshoot `overshoot` over a view of size `viewSize` is shown as while dragging.
  static double RubberDelta(double overshoot, double viewSize);
  // One step of the critically damped spring that takes `current` to `target` with the
  // smoothing time `smoothTime`; `speed` is read and updated.
  static double SpringStep(double current, double target, double& speed, double smoothTime, double dt);
  // Whether the content is larger than the view along the axis (0 x, 1 y) by more than 0.01.
  bool ScrollingNeeded(int axis) const;
  // Whether the view has frame work registered (something is moving or a report is due).
  bool HasFrameWork() const { return frameId_ != 0; }

 signals:
  // Raised with the normalised position whenever the view, the content or its position changed.
  void valueChanged(QPointF normalizedPosition);
  // A drag began / ended (scene coordinates of the pointer).
  void beginDrag(QPointF scenePosition);
  void endDrag(QPointF scenePosition);
  void contentChanged();
  void viewportChanged();
  void scrollbarsChanged();
  void settingsChanged();
  void velocityChanged();
  void normalizedPositionChanged();
  void draggingChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void touchEvent(QTouchEvent* event) override;
  void touchUngrabEvent() override;
  void wheelEvent(QWheelEvent* event) override;
  bool childMouseEventFilter(QQuickItem* item, QEvent* event) override;

 private slots:
  void OnHorizontalBarMoved();
  void OnVerticalBarMoved();
  void OnGeometryMoved();

 private:
  QQuickItem* ViewItem() const;
  bool IsActive() const;
  void PickDefaultContent();
  void EnsureLayout();
  void UpdateBounds();
  void SetContentPosition(QPointF position);
  double NormalizedPosition(int axis) const;
  void SetNormalizedPosition(double value, int axis);
  bool OnFrame();
  void EnsureFrames();
  void UpdateScrollbars(QPointF offset);
  void UpdateScrollbarVisibility();
  void UpdateExpandedLayout();
  void ListenToScrollbars(bool on);
  void OnBarMoved(QQuickItem* bar, int axis);
  void WatchGeometry(QQuickItem* item, QList<QMetaObject::Connection>& into);
  void Deactivate();

  // Pointer handling shared by the view's own events and those it filters from its children.
  // Returns whether the event belongs to the view (a drag it runs).
  bool HandlePointer(QPointerEvent* event, bool fromChild);
  const QEventPoint* TrackedPoint(QPointerEvent* event) const;
  bool DragMayStart(QPointF scenePosition) const;
  void BeginDragAt(QPointF scenePosition);
  void DragTo(QPointF scenePosition);
  void EndDragAt(QPointF scenePosition);
  void CancelPointer();

  QPointer<QQuickItem> content_;
  QPointer<QQuickItem> viewport_;
  QPointer<QQuickItem> hBar_, vBar_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = Elastic;
  qreal elasticity_ = 0.1;
  bool inertia_ = true;
  qreal decelerationRate_ = 0.135;
  qreal scrollSensitivity_ = 1;
  qreal scrollFactor_ = 2;
  ScrollbarVisibility hVisibility_ = Permanent, vVisibility_ = Permanent;
  qreal hSpacing_ = 0, vSpacing_ = 0;
  QPointF contentPivot_{0, 0};

  QPointF velocity_;
  bool dragging_ = false;
  bool pressed_ = false;
  int pointId_ = -1;
  QPointF pressScenePosition_;
  QPointF pointerStartLocal_;
  QPointF contentStartPosition_;
  QRectF viewBounds_, contentBounds_;
  QRectF prevViewBounds_, prevContentBounds_;
  QPointF prevPosition_;
  bool reported_ = false;  // a first report is always made
  bool updatingBars_ = false;
  bool active_ = true;

  QList<QMetaObject::Connection> contentWatch_, viewWatch_, barWatch_;
  QPointer<engine::FrameClock> clock_;
  engine::FrameClock::CallbackId frameId_ = 0;
};

}  // namespace dana::text
