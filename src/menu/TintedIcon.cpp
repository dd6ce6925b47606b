/*
 * Draws a picture in two cached stages: shape_ holds it rendered at device size, and cache_ holds
 * that shape filled with the colour. The setters only mark a stage as stale and ask for a repaint;
 * paint() then redoes what is needed. A new source or size redoes both stages, a new colour only
 * the second.
 */
#include "menu/TintedIcon.h"

#include <QFile>
#include <QPainter>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "engine/Assets.h"
#include "wire/Log.h"

namespace dana::menu {

TintedIcon::TintedIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

QUrl TintedIcon::IconUrl(const QString& name) {
  // Dots and slashes are refused, so a name cannot lead out of images/menu: "home" passes,
  // "../home" and "home.svg" do not.
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
  if (!plain.match(name).hasMatch()) {
    wire::Log(wire::LogLevel::Warning,
              "TintedIcon:: icon:: refused the picture name \"" + name.toStdString() + "\"");
    return {};
  }
  return QUrl::fromLocalFile(
      engine::AssetPath(QStringLiteral("images/menu/") + name + QStringLiteral(".svg")));
}

void TintedIcon::setIcon(const QString& name) {
  if (icon_ == name) return;
  icon_ = name;
  source_ = name.isEmpty() ? QUrl() : IconUrl(name);
  Invalidate();
  emit iconChanged();
}

void TintedIcon::setSource(const QUrl& source) {
  if (source_ == source) return;
  source_ = source;
  icon_.clear();
  Invalidate();
  emit iconChanged();
}

void TintedIcon::setColor(const QColor& color) {
  if (color_ == color) return;
  color_ = color;
  tintDirty_ = true;
  update();
  emit colorChanged();
}

void TintedIcon::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) Invalidate();
}

void TintedIcon::Invalidate() {
  dirty_ = true;
  update();
}

QImage TintedIcon::Render(const QUrl& source, QSize size, const QColor& color) {
  return Tint(RenderShape(source, size), color);
}

QImage TintedIcon::RenderShape(const QUrl& source, QSize size) {
  if (source.isEmpty() || size.isEmpty()) return {};
  // Qt's file classes want resources with a leading colon: qrc:/pics/a.png becomes :/pics/a.png.
  const QString path = source.isLocalFile()                      ? source.toLocalFile()
                       : source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source.path()
                                                                 : source.toString();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, and the margins around the picture must stay
  // transparent for Tint to leave them empty.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    QSvgRenderer svg(path);
    if (!svg.isValid()) return {};
    // Keep the picture's proportions, centred in the box.
    const QSizeF fitted = QSizeF(svg.defaultSize()).scaled(QSizeF(size), Qt::KeepAspectRatio);
    // A 24x12 picture in a 48x48 box is fitted to 48x24 and drawn at (0, 12).
    svg.render(
        &painter,
        QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted));
  } else {
    QImage picture(path);
    if (picture.isNull()) return {};
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(QPointF((size.width() - scaled.width()) / 2.0, (size.height() - scaled.height()) / 2.0),
                      scaled);
  }
  return image;
}

// `shape` is a copy, so the caller's picture keeps its own colours for the next tint. SourceIn
// replaces each pixel's colour and multiplies the alphas: opaque red over a half-transparent pixel
// gives half-transparent red. A fully transparent colour would erase everything, hence the early
// return.
QImage TintedIcon::Tint(QImage shape, const QColor& color) {
  if (shape.isNull() || color.alpha() == 0) return shape;
  QPainter painter(&shape);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(shape.rect(), color);
  return shape;
}

void TintedIcon::paint(QPainter* painter) {
  const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
  // The size test also catches a changed pixel ratio, which geometryChange does not report: a
  // 28x28 item needs 28x28 pixels at ratio 1 and 56x56 at ratio 2.
  if (dirty_ || shape_.size() != pixels) {
    shape_ = RenderShape(source_, pixels);
    dirty_ = false;
    tintDirty_ = true;
  }
  if (tintDirty_) {
    cache_ = Tint(shape_, color_);
    cache_.setDevicePixelRatio(ratio);
    tintDirty_ = false;
  }
  if (!cache_.isNull()) painter->drawImage(QRectF(0, 0, width(), height()), cache_);
}

}  // namespace dana::menu
