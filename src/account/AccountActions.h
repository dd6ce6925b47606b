#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "account/ChangePassword.h"
#include "account/ChooseName.h"
#include "account/RegisterPopup.h"

class QQmlEngine;
class QJSEngine;

namespace dana::account {

// What the account preview offers from QML: signing out, and the registration, password and
// first-name popups (opened on the window's popup layer, so they die with the scene).
class AccountActions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool isRegistered READ IsRegistered NOTIFY isRegisteredChanged)

 public:
  static AccountActions& Instance();
  static AccountActions* create(QQmlEngine*, QJSEngine*);

  // Forgets the stored sign-in (both tokens), closes the main hub and
  // restarts the boot, which then opens "Login".
  Q_INVOKABLE void SignOut();
  Q_INVOKABLE dana::account::RegisterPopup* OpenRegisterPopup();
  Q_INVOKABLE dana::account::ChangePassword* OpenChangePassword();
  Q_INVOKABLE dana::account::ChooseName* OpenChooseName();

  bool IsRegistered() const;
  // A number in Persian digits (for the account's level and balances).
  Q_INVOKABLE QString ToPersianNumber(qint64 value) const;

 signals:
  void isRegisteredChanged();

 private:
  AccountActions() = default;
};

}  // namespace dana::account
