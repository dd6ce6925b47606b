#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <optional>

#include "account/GuestAccountDetailsResponse.h"
#include "account/LoginView.h"

namespace dana::account {

// The sign-in flow of the "Login" scene: guest play bound to this device, mobile number and
// password, and password recovery by a one-time code. On success it loads the game data and
// opens the menu. The scene start forgets the stored sign-in.
class LoginController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(dana::account::LoginView* view READ View CONSTANT)
  Q_PROPERTY(bool waiting READ Waiting NOTIFY waitingChanged)
  Q_PROPERTY(bool hasGuestAccount READ HasGuestAccount NOTIFY guestAccountChanged)
  Q_PROPERTY(QString guestDisplayName READ GuestDisplayName NOTIFY guestAccountChanged)
  Q_PROPERTY(int guestLevel READ GuestLevel NOTIFY guestAccountChanged)

 public:
  explicit LoginController(QObject* parent = nullptr);
  ~LoginController() override;

  // The scene start: both stored tokens emptied, then the guest-account lookup.
  void Start();
  Q_INVOKABLE void GetGuestAccountDetails();

  Q_INVOKABLE void SetPhoneNumber(const QString& text) { _phoneNumber = text; }
  Q_INVOKABLE void SetPassword(const QString& text) { _password = text; }
  Q_INVOKABLE void SetVerifyCode(const QString& text) { _verifyCode = text; }
  Q_INVOKABLE void SetNewPassword(const QString& text) { _newPassword = text; }
  Q_INVOKABLE void SetConfirmNewPassword(const QString& text) { _confirmNewPassword = text; }

  Q_INVOKABLE void RequestLoginAsGuest();
  // Mobile sign-in from the main panel (guarded by `_waiting`).
  Q_INVOKABLE void SubmitPhoneNumber();
  // The main panel's way on with this server: a valid number opens the password panel.
  Q_INVOKABLE void ContinueToPassword();
  // Mobile sign-in from the password panel (not guarded).
  Q_INVOKABLE void SubmitMobileAndPassword();
  Q_INVOKABLE void ForgotPassword();
  Q_INVOKABLE void SubmitVerifyCode();
  Q_INVOKABLE void SubmitNewPassword();
  Q_INVOKABLE void WrongPhoneNumber();
  Q_INVOKABLE void GoBackToAccountSelection();
  // Loads the game data and opens the menu; a failure clears `_waiting`.
  void LoadMenu();

  LoginView* View() const { return _view; }
  bool Waiting() const { return _waiting; }
  const std::optional<GuestAccountDetailsResponse>& GuestAccountDetails() const {
    return guestAccountDetails;
  }
  bool HasGuestAccount() const { return guestAccountDetails.has_value(); }
  QString GuestDisplayName() const;
  int GuestLevel() const { return guestAccountDetails ? guestAccountDetails->Level : 0; }
  int LoginId() const { return _loginId; }
  QString ResetPasswordKey() const { return _resetPasswordKey; }

  void classBegin() override {}
  void componentComplete() override { Start(); }

 signals:
  void waitingChanged();
  void guestAccountChanged();

 private:
  void SetWaiting(bool waiting);
  void SendLogin(bool guarded);
  QString Error(const char* key) const;

  std::optional<GuestAccountDetailsResponse> guestAccountDetails;
  QString _phoneNumber, _password, _verifyCode, _newPassword, _confirmNewPassword;
  QString _resetPasswordKey;
  int _loginId = 0;
  std::int64_t _userId = 0;
  bool _waiting = false;
  bool started_ = false;
  LoginView* _view;
};

}  // namespace dana::account
