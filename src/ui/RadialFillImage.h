#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>

namespace dana::ui {

// An image shown up to `fillAmount` (0..1) of a full turn, like a countdown ring or a radial
// wipe: the part drawn is the sector that starts at `fillOrigin` and runs clockwise (or not).
// Without a source it fills the same sector of its box with `color`. A TweenPreset of kind
// ImageFill animates `fillAmount`.
class RadialFillImage : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
  Q_PROPERTY(qreal fillAmount READ fillAmount WRITE setFillAmount NOTIFY fillAmountChanged)
  Q_PROPERTY(Origin fillOrigin READ fillOrigin WRITE setFillOrigin NOTIFY appearanceChanged)
  Q_PROPERTY(bool fillClockwise READ fillClockwise WRITE setFillClockwise NOTIFY appearanceChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY sourceChanged)

 public:
  enum Origin { Bottom = 0, Right = 1, Top = 2, Left = 3 };
  Q_ENUM(Origin)

  explicit RadialFillImage(QQuickItem* parent = nullptr);

  QUrl source() const { return source_; }
  void setSource(const QUrl& source);
  qreal fillAmount() const { return fillAmount_; }
  void setFillAmount(qreal amount);
  Origin fillOrigin() const { return origin_; }
  void setFillOrigin(Origin origin);
  bool fillClockwise() const { return clockwise_; }
  void setFillClockwise(bool clockwise);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  bool ready() const { return !image_.isNull(); }

  void paint(QPainter* painter) override;

 signals:
  void sourceChanged();
  void fillAmountChanged();
  void appearanceChanged();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void Load();

  QUrl source_;
  QImage image_;
  QSize loadedSize_;
  qreal fillAmount_ = 1;
  Origin origin_ = Top;
  bool clockwise_ = true;
  QColor color_ = Qt::white;
};

}  // namespace dana::ui
