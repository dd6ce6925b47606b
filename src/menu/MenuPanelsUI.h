#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QQuickItem>

#include "engine/FrameClock.h"
#include "engine/Task.h"
#include "menu/BarButton.h"
#include "text/VarnelScrollRect.h"

namespace dana::menu {

// The menu's swipeable main panels and their bottom bar:
//
//   MenuPanelsUI {
//     panelsScrollView: panelsView      // a horizontal VarnelScrollRect; its content holds
//                                       // one panel per bar button, in the same order
//     selectedMenu: highlight           // any item with a `value` (0..1): the bar's highlight
//     barButtons: [ BarButton { title: "Shop"; button: shopButton }, ... ]
//     defaultBarButtonIndex: 2
//   }
//
// Two frames after the layout is complete the panels are sized, the bar buttons wired (with
// the menu-navigation sound) and the default button selected at once. From then on, on the
// main FrameClock: for `lerpDuration` seconds after a selection every button moves its
// flexible width and colour toward the selected or normal values, and whenever the user is
// not dragging the panels ease toward the selected one (the fraction frame time ×
// `panelLerpSpeed` of the way per frame); the highlight follows the scroll position. A drag
// that ends far enough from its start (a shorter distance for a quick swipe) selects the next
// or previous panel; otherwise the panels drift back. The frame work stops once everything
// rests and starts again on a selection, a drag or a scroll.
//
// Panel width: panel height × screen width ÷ safe-area height + `panelExtraWidth`. The scroll
// position of panel i is i ÷ (count − 1), so each panel's own window of the screen's width lies
// PanelViewOffset(i) from its left edge; the layout places the panel's contents there.
class MenuPanelsUI : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQmlListProperty<dana::menu::BarButton> barButtons READ barButtonsProperty CONSTANT)
  Q_PROPERTY(dana::text::VarnelScrollRect* panelsScrollView READ panelsScrollView WRITE setPanelsScrollView
                 NOTIFY settingsChanged)
  Q_PROPERTY(QQuickItem* selectedMenu MEMBER selectedMenu NOTIFY settingsChanged)
  Q_PROPERTY(int defaultBarButtonIndex MEMBER defaultBarButtonIndex NOTIFY settingsChanged)
  Q_PROPERTY(qreal normalFlexibleWidth MEMBER normalFlexibleWidth NOTIFY settingsChanged)
  Q_PROPERTY(qreal selectFlexibleWidth MEMBER selectFlexibleWidth NOTIFY settingsChanged)
  Q_PROPERTY(qreal lerpDuration MEMBER lerpDuration NOTIFY settingsChanged)
  Q_PROPERTY(qreal panelLerpSpeed MEMBER panelLerpSpeed NOTIFY settingsChanged)
  // Fractions of the screen width; seconds.
  Q_PROPERTY(qreal minDistanceToChangePanel MEMBER minDistanceToChangePanel NOTIFY settingsChanged)
  Q_PROPERTY(qreal fastSwipeMinDistance MEMBER fastSwipeMinDistance NOTIFY settingsChanged)
  Q_PROPERTY(qreal fastSwipeMaxTime MEMBER fastSwipeMaxTime NOTIFY settingsChanged)
  Q_PROPERTY(QColor normalColor MEMBER normalColor NOTIFY settingsChanged)
  Q_PROPERTY(QColor selectedColor MEMBER selectedColor NOTIFY settingsChanged)
  // Layout units added to each panel's width.
  Q_PROPERTY(qreal panelExtraWidth MEMBER panelExtraWidth NOTIFY settingsChanged)
  // 0: the window's height.
  Q_PROPERTY(qreal safeAreaHeight MEMBER safeAreaHeight NOTIFY settingsChanged)
  Q_PROPERTY(int selectedBarButtonIndex READ SelectedBarButtonIndex NOTIFY selectionChanged)
  Q_PROPERTY(qreal totalFlexibleWidth READ TotalFlexibleWidth NOTIFY layoutChanged)
  Q_PROPERTY(bool ready READ IsSetUp NOTIFY readyChanged)

 public:
  explicit MenuPanelsUI(QObject* parent = nullptr);
  ~MenuPanelsUI() override;

  int defaultBarButtonIndex = 0;
  double normalFlexibleWidth = 1;
  double selectFlexibleWidth = 1.2;
  double lerpDuration = 1;
  double panelLerpSpeed = 1;
  double minDistanceToChangePanel = 0.3;
  double fastSwipeMinDistance = 0.1;
  double fastSwipeMaxTime = 0.3;
  QColor normalColor = Qt::gray;
  QColor selectedColor = Qt::white;
  double panelExtraWidth = 380;
  double safeAreaHeight = 0;
  QQuickItem* selectedMenu = nullptr;

  Q_INVOKABLE void SelectPanel(int index);
  void SelectPanel(BarButton* barButton, bool forceMode, bool swiped, bool invokeEvents);
  Q_INVOKABLE void SelectDefaultIndex();
  Q_INVOKABLE bool IsDefaultIndexSelected() const;
  const QList<BarButton*>& BarButtons() const { return barButtons_; }
  // Drag begin and end, in scene coordinates (the scroll view reports its own drags).
  Q_INVOKABLE void OnBeginDrag(QPointF scenePosition);
  Q_INVOKABLE void OnEndDrag(QPointF scenePosition);
  // Where panel `index`'s window of the screen's width lies inside the panel.
  Q_INVOKABLE qreal PanelViewOffset(int index) const;

  int SelectedBarButtonIndex() const { return selectedIndex_; }
  double TotalFlexibleWidth() const;
  bool IsSetUp() const { return setUp_; }
  bool IsDragging() const { return isDragging_; }
  bool HasFrameWork() const { return frameId_ != 0; }
  // The current scroll position (0 to 1).
  double ScrollPosition() const;
  text::VarnelScrollRect* panelsScrollView() const { return scroll_; }
  void setPanelsScrollView(text::VarnelScrollRect* view);

  // The rules, on plain numbers.
  static double PanelWidth(double panelHeight, double screenWidth, double safeAreaHeight, double extraWidth);
  // The scroll position that shows panel `index` of `count`.
  static double ScrollTarget(int index, int count);
  // The index a drag from startX to endX (screen-width fractions) lasting `elapsed` seconds
  // selects: the next or previous one, or `current` when the drag is too short.
  static int SwipeTarget(int current, int count, double startX, double endX, double elapsed,
                         double minDistance, double fastMinDistance, double fastMaxTime);

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void settingsChanged();
  void selectionChanged();
  void layoutChanged();
  void readyChanged();

 private:
  engine::Task SetupLater();
  void Setup();
  void SizePanels();
  void ApplyForced();
  void EnsureFrames();
  bool OnFrame();
  void SetScrollPosition(double position);
  double ScreenWidth() const;
  QQmlListProperty<BarButton> barButtonsProperty() { return {this, &barButtons_}; }

  QList<BarButton*> barButtons_;
  QPointer<text::VarnelScrollRect> scroll_;
  QList<QMetaObject::Connection> scrollConnections_;
  QPointer<BarButton> selectedBarButton_;
  int selectedIndex_ = -1;
  double currentTimer_ = 0;
  bool isDragging_ = false;
  QPointF dragStartPos_;
  double startDragTime_ = 0;
  bool setUp_ = false;
  bool settingScroll_ = false;
  engine::Lifetime tasks_;
  QPointer<engine::FrameClock> clock_;
  engine::FrameClock::CallbackId frameId_ = 0;
};

}  // namespace dana::menu
