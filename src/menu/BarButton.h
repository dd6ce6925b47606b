#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>

namespace dana::menu {

// One button of the menu's bottom bar, paired with the panel of the same position. The bar's
// layout reads `flexibleWidth` (the button's share of the bar: its width is the bar's width
// times flexibleWidth over the sum of all buttons' flexibleWidth) and `color`; MenuPanelsUI
// moves both toward the selected or normal values.
class BarButton : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title MEMBER Title NOTIFY settingsChanged)
  Q_PROPERTY(QQuickItem* button READ button WRITE setButton NOTIFY settingsChanged)
  Q_PROPERTY(qreal flexibleWidth READ FlexibleWidth NOTIFY layoutChanged)
  Q_PROPERTY(QColor color READ Color NOTIFY layoutChanged)
  Q_PROPERTY(bool selected READ IsSelected NOTIFY selectedChanged)

 public:
  explicit BarButton(QObject* parent = nullptr) : QObject(parent) {}

  QString Title;
  QQuickItem* button() const { return button_; }
  void setButton(QQuickItem* button) {
    if (button_ == button) return;
    button_ = button;
    emit settingsChanged();
  }

  double FlexibleWidth() const { return flexibleWidth_; }
  QColor Color() const { return color_; }
  void SetLayout(double flexibleWidth, const QColor& color) {
    if (flexibleWidth_ == flexibleWidth && color_ == color) return;
    flexibleWidth_ = flexibleWidth;
    color_ = color;
    emit layoutChanged();
  }
  bool IsSelected() const { return selected_; }
  void SetSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    emit selectedChanged();
  }
  // The button's box in its parent when the bar was set up.
  QRectF Rect() const { return rect_; }
  void CacheRect() {
    if (button_) rect_ = QRectF(button_->position(), button_->size());
  }

 signals:
  void settingsChanged();
  void layoutChanged();
  void selectedChanged();
  void select();
  void deSelect();
  void swipe();

 private:
  QPointer<QQuickItem> button_;
  double flexibleWidth_ = 1;
  QColor color_ = Qt::white;
  bool selected_ = false;
  QRectF rect_;
};

}  // namespace dana::menu
