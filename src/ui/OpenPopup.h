#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlComponent>

class QQuickItem;

namespace dana::ui {

// Lets a button open a popup from a template: Open() builds `popup`, OpenRegisterPanel()
// builds `registerMobilePopup` (the registration popup), each on the window's popup layer.
class OpenPopup : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlComponent* popup READ Popup WRITE SetPopup NOTIFY popupChanged)
  Q_PROPERTY(QQmlComponent* registerMobilePopup READ RegisterMobilePopup WRITE SetRegisterMobilePopup NOTIFY
                 registerMobilePopupChanged)

 public:
  explicit OpenPopup(QObject* parent = nullptr) : QObject(parent) {}

  // Return the new popup, or null when there is no template or it cannot be built.
  Q_INVOKABLE QQuickItem* Open();
  Q_INVOKABLE QQuickItem* OpenRegisterPanel();

  QQmlComponent* Popup() const { return popup_; }
  void SetPopup(QQmlComponent* component);
  QQmlComponent* RegisterMobilePopup() const { return registerMobilePopup_; }
  void SetRegisterMobilePopup(QQmlComponent* component);

 signals:
  void popupChanged();
  void registerMobilePopupChanged();

 private:
  QPointer<QQmlComponent> popup_, registerMobilePopup_;
};

}  // namespace dana::ui
