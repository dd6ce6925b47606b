#pragma once

// Renders QML at phone size in an offscreen window and writes the picture where the
// DANA_SHOT_DIR environment variable says (nothing is written without it).

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QThread>
#include <functional>
#include <memory>

namespace dana::test {

class Snapshot {
 public:
  explicit Snapshot(QQmlEngine& engine) : window_(std::make_unique<QQuickWindow>()) {
    window_->resize(405, 720);
    engine_ = &engine;
  }

  // Builds `qml` (a root Item) into the window; returns the root or null with `error` set.
  QQuickItem* Show(const QByteArray& qml, QString* error = nullptr) {
    QQmlComponent component(engine_);
    component.setData(qml, QUrl(QStringLiteral("qrc:/tests/Snapshot.qml")));
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!root_) {
      if (error) *error = component.errorString();
      return nullptr;
    }
    root_->setParentItem(window_->contentItem());
    root_->setSize(QSizeF(405, 720));
    window_->show();
    return root_.get();
  }

  // Lets images load and the scene settle, then grabs the window.
  QImage Grab(int settleMs = 400) {
    for (int waited = 0; waited < settleMs; waited += 20) {
      QCoreApplication::processEvents();
      QThread::msleep(20);
    }
    return window_->grabWindow();
  }

  // Writes the picture as <DANA_SHOT_DIR>/<name>.png when that folder is set.
  static void Keep(const QImage& image, const QString& name) {
    const QString dir = qEnvironmentVariable("DANA_SHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
  }

  // Distinct colours in a region (a blank picture has one or two).
  static int DistinctColours(const QImage& image, const QRect& region) {
    QSet<QRgb> colours;
    for (int y = region.top(); y <= region.bottom(); y += 2) {
      for (int x = region.left(); x <= region.right(); x += 2) colours.insert(image.pixel(x, y));
    }
    return colours.size();
  }

  QQuickWindow& Window() { return *window_; }

  ~Snapshot() { root_.reset(); }

 private:
  QQmlEngine* engine_ = nullptr;
  std::unique_ptr<QQuickWindow> window_;
  std::unique_ptr<QQuickItem> root_;
};

}  // namespace dana::test
