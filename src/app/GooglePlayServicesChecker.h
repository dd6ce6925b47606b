#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QQmlParserStatus>

namespace dana::app {

// Starts push messaging when the boot scene starts: checks the service's dependencies
// (a warning line when it is not available, else the default instance is initialised), then
// asks for the device's push token and logs its arrival with the value masked. The token
// itself goes to the server from the profile screen.
class GooglePlayServicesChecker : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)

 public:
  explicit GooglePlayServicesChecker(QObject* parent = nullptr) : QObject(parent) {}

  // Runs the start-up (QML calls it when the element is complete).
  static void Start();

  void classBegin() override {}
  void componentComplete() override { Start(); }
};

// Asks for the notification permission when the user turns news or chat notifications on.
// Each outcome writes one log line; nothing else depends on it.
class NotificationPermission {
 public:
  static inline const QString kPermission = QStringLiteral("android.permission.POST_NOTIFICATIONS");
  static void Request();
};

}  // namespace dana::app
