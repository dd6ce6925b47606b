#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QUrl>

namespace dana::menu {

// A one-colour picture: the shape of an SVG (or any image) filled with `color`, so that a style
// can recolour it the way it recolours a shape. `icon` names a picture of assets/images/menu
// ("home" -> .../home.svg); `source` takes any file or resource URL instead. A transparent
// `color` shows the picture's own colours.
//
//   TintedIcon { icon: "home"; width: 28; height: 28; color: Theme.primary }
class TintedIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
  Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY iconChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

 public:
  explicit TintedIcon(QQuickItem* parent = nullptr);

  QString icon() const { return icon_; }
  void setIcon(const QString& name);
  QUrl source() const { return source_; }
  void setSource(const QUrl& source);
  QColor color() const { return color_; }
  void setColor(const QColor& color);

  // The picture `name` of assets/images/menu, or an empty URL for a name that is not a plain
  // file name.
  static QUrl IconUrl(const QString& name);
  // The picture at `source` drawn at `size` (device pixels) and filled with `color`.
  static QImage Render(const QUrl& source, QSize size, const QColor& color);
  // The picture at `source` drawn at `size`, as it is; `Tint` fills its shape with `color`
  // (a transparent colour leaves it as it is).
  static QImage RenderShape(const QUrl& source, QSize size);
  static QImage Tint(QImage shape, const QColor& color);

  void paint(QPainter* painter) override;

 signals:
  void iconChanged();
  void colorChanged();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void Invalidate();

  QString icon_;
  QUrl source_;
  QColor color_ = Qt::transparent;
  // The drawn picture, read again only when the source or the size changes; a new colour
  // (the bar changes it on every frame of a selection) only fills it again.
  QImage shape_;
  QImage cache_;
  bool dirty_ = true;
  bool tintDirty_ = true;
};

}  // namespace dana::menu
