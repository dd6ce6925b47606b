/*
 * Paints a picture, or a plain color when no picture is loaded, through a pie-shaped clip. Setters
 * ignore equal values, then notify and request a repaint. The picture is decoded in Load(), when
 * the source or the item's size changes, so paint() just draws the stored result.
 */
#include "ui/RadialFillImage.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "wire/Log.h"

namespace dana::ui {

RadialFillImage::RadialFillImage(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void RadialFillImage::setSource(const QUrl& source) {
  if (source_ == source) return;
  source_ = source;
  // Loaded before the signal, because ready() also notifies through sourceChanged and must already
  // give the new answer.
  Load();
  emit sourceChanged();
  update();
}

void RadialFillImage::setFillAmount(qreal amount) {
  // NaN would pass through the clamp and differ from itself in the comparison below; infinities
  // are ignored too, not clamped.
  if (!std::isfinite(amount)) return;
  amount = std::clamp(amount, 0.0, 1.0);
  if (fillAmount_ == amount) return;
  fillAmount_ = amount;
  emit fillAmountChanged();
  update();
}

void RadialFillImage::setFillOrigin(Origin origin) {
  if (origin_ == origin) return;
  origin_ = origin;
  emit appearanceChanged();
  update();
}

void RadialFillImage::setFillClockwise(bool clockwise) {
  if (clockwise_ == clockwise) return;
  clockwise_ = clockwise;
  emit appearanceChanged();
  update();
}

void RadialFillImage::setColor(const QColor& color) {
  if (color_ == color) return;
  color_ = color;
  emit appearanceChanged();
  update();
}

void RadialFillImage::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  // The picture was decoded for the old size; a mere move keeps it.
  if (newGeometry.size() != oldGeometry.size() && !source_.isEmpty()) Load();
}

// Vector sources are rendered at the item's size, so they stay sharp.
void RadialFillImage::Load() {
  image_ = QImage();
  if (source_.isEmpty()) return;
  // QImageReader wants a file path, not a URL: qrc:/a.png becomes :/a.png.
  const QString path = source_.isLocalFile()                      ? source_.toLocalFile()
                       : source_.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source_.path()
                                                                  : source_.toString();
  QImageReader reader(path);
  const QSize want = QSizeF(width(), height()).toSize();
  // An item without a size yet decodes at the picture's own size; a later resize loads it again.
  if (want.width() > 0 && want.height() > 0) reader.setScaledSize(want);
  image_ = reader.read();
  if (image_.isNull()) {
    wire::Log(wire::LogLevel::Warning,
              "RadialFillImage:: Load:: " + path.toStdString() + ": " + reader.errorString().toStdString());
  }
}

void RadialFillImage::paint(QPainter* painter) {
  if (fillAmount_ <= 0) return;
  const QRectF box(0, 0, width(), height());
  // Qt's angles run counter-clockwise from 3 o'clock.
  static constexpr double kOriginAngle[] = {270, 0, 90, 180};
  const double start = kOriginAngle[origin_];
  // A negative sweep is clockwise: Top with an amount of 0.25 starts at 90 and sweeps -90,
  // covering 12 to 3 o'clock.
  const double sweep = (clockwise_ ? -360.0 : 360.0) * fillAmount_;
  QPainterPath sector;
  if (fillAmount_ < 1) {
    // A circle around the whole box, so the sector covers the corners too.
    const double r = std::hypot(box.width(), box.height()) / 2;
    // For a 60 by 80 box r is 50, exactly the distance from the center to a corner.
    const QRectF around(box.center().x() - r, box.center().y() - r, 2 * r, 2 * r);
    sector.moveTo(box.center());
    sector.arcTo(around, start, sweep);
    sector.closeSubpath();
    painter->setClipPath(sector);
  }
  if (!image_.isNull()) {
    painter->drawImage(box, image_);
  } else {
    painter->fillRect(box, color_);
  }
}

}  // namespace dana::ui
