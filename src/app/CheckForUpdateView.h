#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>

#include "app/StartupResponse.h"
#include "ui/BasePopup.h"

namespace dana::app {

class CheckForUpdate;

// The update popup: the server's update message, the update button and, when the running
// version may still enter, the later button. It cannot be dismissed otherwise.
class CheckForUpdateView : public ui::BasePopup {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString descriptionText READ DescriptionText NOTIFY setUpDone)
  Q_PROPERTY(bool laterAllowed READ LaterAllowed NOTIFY setUpDone)
  Q_PROPERTY(QQuickItem* updateBtn READ UpdateBtn WRITE SetUpdateBtn NOTIFY buttonsChanged)
  Q_PROPERTY(QQuickItem* laterBtn READ LaterBtn WRITE SetLaterBtn NOTIFY buttonsChanged)

 public:
  explicit CheckForUpdateView(QQuickItem* parent = nullptr);

  void Setup(const StartupResponse& packet, CheckForUpdate* owner);

  QString DescriptionText() const { return descriptionText_; }
  bool LaterAllowed() const { return laterAllowed_; }
  const StartupResponse& Packet() const { return packet_; }
  QQuickItem* UpdateBtn() const { return updateBtn_; }
  void SetUpdateBtn(QQuickItem* button);
  QQuickItem* LaterBtn() const { return laterBtn_; }
  void SetLaterBtn(QQuickItem* button);

  // What the buttons do (also for tests).
  Q_INVOKABLE void PressUpdate();
  Q_INVOKABLE void PressLater();

 signals:
  void setUpDone();
  void buttonsChanged();

 private slots:
  void OnUpdateClicked() { PressUpdate(); }
  void OnLaterClicked() { PressLater(); }

 private:
  void Wire();

  StartupResponse packet_;
  QString descriptionText_;
  bool laterAllowed_ = false;
  QPointer<CheckForUpdate> owner_;
  QPointer<QQuickItem> updateBtn_;
  QPointer<QQuickItem> laterBtn_;
};

}  // namespace dana::app
