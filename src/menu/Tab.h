#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>

namespace dana::menu {

// One tab of a TabManager: its button and the panel it shows. `select` is raised when the
// user picks it, `selectSilenced` when it opens as the group's default, `deSelect` when
// another tab replaces it.
class Tab : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title MEMBER Title NOTIFY settingsChanged)
  Q_PROPERTY(QQuickItem* panel READ panel WRITE setPanel NOTIFY settingsChanged)
  Q_PROPERTY(QQuickItem* button READ button WRITE setButton NOTIFY settingsChanged)

 public:
  explicit Tab(QObject* parent = nullptr) : QObject(parent) {}

  QString Title;
  QQuickItem* panel() const { return panel_; }
  void setPanel(QQuickItem* panel) {
    if (panel_ == panel) return;
    panel_ = panel;
    emit settingsChanged();
  }
  QQuickItem* button() const { return button_; }
  void setButton(QQuickItem* button) {
    if (button_ == button) return;
    button_ = button;
    emit settingsChanged();
  }

 signals:
  void settingsChanged();
  void select();
  void selectSilenced();
  void deSelect();

 private:
  QPointer<QQuickItem> panel_;
  QPointer<QQuickItem> button_;
};

// How a tab button looks selected or not: the button's own image takes `color` and `sprite`
// (when set), every other image under it `subColor`, every text under it `textColor`.
class TabButtonStyle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QUrl sprite MEMBER Sprite NOTIFY settingsChanged)
  Q_PROPERTY(QColor color MEMBER Color NOTIFY settingsChanged)
  Q_PROPERTY(QColor subColor MEMBER SubColor NOTIFY settingsChanged)
  Q_PROPERTY(QColor textColor MEMBER TextColor NOTIFY settingsChanged)

 public:
  explicit TabButtonStyle(QObject* parent = nullptr) : QObject(parent) {}

  QUrl Sprite;
  QColor Color = Qt::white;
  QColor SubColor = Qt::white;
  QColor TextColor = Qt::black;

 signals:
  void settingsChanged();
};

// Marks an image or text under a tab button that keeps its own colour when a style is applied:
//   Text { text: "3"; color: "red"; TabButtonChildColorExclusion {} }
class TabButtonChildColorExclusion : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit TabButtonChildColorExclusion(QObject* parent = nullptr) : QObject(parent) {}

  // Whether `item` carries the marker.
  static bool Marks(const QObject* item) {
    return item && item->findChild<TabButtonChildColorExclusion*>(QString(), Qt::FindDirectChildrenOnly);
  }
};

}  // namespace dana::menu
