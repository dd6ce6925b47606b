#pragma once

#include <QtQml/qqmlregistration.h>

#include "account/AccountPopup.h"

namespace dana::account {

// Binds a mobile number and a password to the signed-in guest account: number, then the
// one-time code, then the password. Afterwards the account counts as registered and a new
// token pair is fetched. The data holder remembers across popups that a code was requested.
class RegisterPopup : public AccountPopup {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Panel panel READ CurrentPanel NOTIFY panelChanged)
  Q_PROPERTY(QString number READ Number WRITE SetNumber NOTIFY numberChanged)
  Q_PROPERTY(QString code READ Code WRITE SetCode NOTIFY codeChanged)
  Q_PROPERTY(QString password READ Password WRITE SetPassword NOTIFY passwordChanged)
  Q_PROPERTY(
      QString confirmPassword READ ConfirmPassword WRITE SetConfirmPassword NOTIFY confirmPasswordChanged)

 public:
  enum Panel { None, EnterNumber, EnterCode, SetPasswordPanel };
  Q_ENUM(Panel)

  explicit RegisterPopup(QQuickItem* parent = nullptr);

  Q_INVOKABLE void RequestRegister();
  Q_INVOKABLE void VerifyCode();
  Q_INVOKABLE void SubmitNewPassword();
  Q_INVOKABLE void OpenNumberPanel();
  Q_INVOKABLE void OpenSubmitCodePanel();
  Q_INVOKABLE void OpenSetPasswordPanel();
  Q_INVOKABLE void DisablePanels();
  Q_INVOKABLE void ShowError(const QString& text) { SetError(text); }
  static bool IsValidPhoneNumber(const QString& phoneNumber);

  Panel CurrentPanel() const { return panel_; }
  QString Number() const { return number_; }
  void SetNumber(const QString& text);
  QString Code() const { return code_; }
  void SetCode(const QString& text);
  QString Password() const { return password_; }
  void SetPassword(const QString& text);
  QString ConfirmPassword() const { return confirmPassword_; }
  void SetConfirmPassword(const QString& text);
  int LoginId() const { return loginId; }

 signals:
  void panelChanged();
  void numberChanged();
  void codeChanged();
  void passwordChanged();
  void confirmPasswordChanged();
  // Registration finished (the settings screen, when open, closes on this).
  void registered();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  // Each time it is shown: error cleared, the code panel if a code was requested, else the
  // number panel.
  void OnShown();
  void Show(Panel panel);

  Panel panel_ = None;
  QString number_, code_, password_, confirmPassword_;
  int loginId = 0;
  QString resetPasswordKey;
};

}  // namespace dana::account
