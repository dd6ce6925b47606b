#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

class QQmlComponent;

namespace dana::ui {

// The window's layer for popups created from templates: above the scene, below the fade
// cover. A popup is drawn here but belongs to the active scene, so it dies with that scene.
class PopupLayer : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit PopupLayer(QQuickItem* parent = nullptr);
  ~PopupLayer() override;

  // The layer of the window (the last one created); none before the window exists.
  static PopupLayer* Current();

  // Creates a popup from a template and shows it on the layer. Returns the new object, or
  // nullptr (the reason is logged) when the template cannot be built.
  QQuickItem* Create(const QUrl& templateUrl);
  Q_INVOKABLE QQuickItem* Create(QQmlComponent* component);

  template <class T>
  T* CreateAs(const QUrl& templateUrl) {
    QQuickItem* item = Create(templateUrl);
    if (!item) return nullptr;
    if (T* typed = qobject_cast<T*>(item)) return typed;
    Discard(item, templateUrl.toString());
    return nullptr;
  }

  // The URL of one of the Dana module's QML files ("InfoPopupTemplate.qml").
  static QUrl TemplateUrl(const QString& fileName);

 private:
  void Discard(QQuickItem* item, const QString& what);
  QHash<QUrl, QPointer<QQmlComponent>> components_;
};

}  // namespace dana::ui
