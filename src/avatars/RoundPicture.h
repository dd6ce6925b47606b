#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>

namespace dana::avatars {

// A picture (SVG or bitmap file) drawn inside a circle with a smooth edge: the avatar's shape.
// The rendered circle is kept until the source or the size changes.
class RoundPicture : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QUrl source READ Source WRITE SetSource NOTIFY sourceChanged)

 public:
  explicit RoundPicture(QQuickItem* parent = nullptr);

  QUrl Source() const { return source_; }
  void SetSource(const QUrl& source);

  void paint(QPainter* painter) override;

  // The picture at `size` pixels, cut to a circle (transparent outside); null when the file
  // cannot be read.
  static QImage Render(const QUrl& source, const QSize& size);

 signals:
  void sourceChanged();

 private:
  QUrl source_;
  QImage cache_;
};

}  // namespace dana::avatars
