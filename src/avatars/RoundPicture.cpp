/*
 * Draws a picture cut to the ellipse that fills the item, a circle when the item is square. The
 * paint method has Render make an image at the device's pixel size and keeps it in cache_;
 * SetSource empties that cache, and a changed size is noticed on the next paint.
 */
#include "avatars/RoundPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSvgRenderer>
#include <QtMath>

namespace dana::avatars {

RoundPicture::RoundPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void RoundPicture::SetSource(const QUrl& source) {
  if (source_ == source) return;
  source_ = source;
  cache_ = {};
  update();
  emit sourceChanged();
}

QImage RoundPicture::Render(const QUrl& source, const QSize& size) {
  if (size.isEmpty() || source.isEmpty()) return {};
  // Qt's file classes name a resource by a leading colon, so "qrc:/a.svg" becomes ":/a.svg".
  const QString path = source.isLocalFile()                      ? source.toLocalFile()
                       : source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source.path()
                                                                 : source.toString();
  QImage picture(size, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    // The enclosing block ends this painter, so the drawing is finished before the picture serves
    // as a source below.
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
      QSvgRenderer svg(path);
      if (!svg.isValid()) return {};
      svg.render(&p, QRectF(QPointF(0, 0), size));
    } else {
      const QImage file(path);
      if (file.isNull()) return {};
      p.drawImage(QRectF(QPointF(0, 0), size), file);
    }
  }
  QImage round(size, QImage::Format_ARGB32_Premultiplied);
  round.fill(Qt::transparent);
  QPainter p(&round);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(QPointF(0, 0), size));
  // SourceIn scales the picture by the alpha already in the target, so the white ellipse acts
  // purely as a mask and its antialiased rim becomes the smooth edge.
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.drawImage(0, 0, picture);
  return round;
}

void RoundPicture::paint(QPainter* painter) {
  const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  // Rounded up so that a fractional size is fully covered: 33 wide at ratio 1.25 is 41.25, hence
  // 42 pixels.
  const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
  if (cache_.size() != pixels) {
    cache_ = Render(source_, pixels);
    cache_.setDevicePixelRatio(ratio);
  }
  if (cache_.isNull()) return;
  painter->drawImage(QRectF(0, 0, width(), height()), cache_);
}

}  // namespace dana::avatars
