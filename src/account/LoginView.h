#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>

namespace dana::account {

class LoginController;

// The sign-in scene's panels, fields and error line. QML lays them out and binds to these
// properties; every change of a field (typed or set here) is passed to the controller, as a
// field's value-changed event would.
class LoginView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by its LoginController")
  Q_PROPERTY(Panel panel READ CurrentPanel NOTIFY panelChanged)
  Q_PROPERTY(QString errorText READ ErrorText NOTIFY errorTextChanged)
  Q_PROPERTY(QString phoneNumber READ PhoneNumber WRITE SetPhoneNumberField NOTIFY phoneNumberChanged)
  Q_PROPERTY(QString password READ Password WRITE SetPasswordField NOTIFY passwordChanged)
  Q_PROPERTY(QString previewPhoneNumber READ PreviewPhoneNumber NOTIFY previewPhoneNumberChanged)
  Q_PROPERTY(QString verifyCode READ VerifyCode WRITE SetVerifyCodeField NOTIFY verifyCodeChanged)
  Q_PROPERTY(QString newPassword READ NewPassword WRITE SetNewPassField NOTIFY newPasswordChanged)
  Q_PROPERTY(QString confirmNewPassword READ ConfirmNewPassword WRITE SetConfirmNewPassField NOTIFY
                 confirmNewPasswordChanged)
  Q_PROPERTY(QString privacyText READ PrivacyText WRITE SetPrivacyPolicy NOTIFY privacyTextChanged)

 public:
  // The five panels; None before the guest-account lookup has answered.
  enum Panel { None, AccountSelection, Main, EnterPassword, EnterCode, SetPassword };
  Q_ENUM(Panel)

  static constexpr int kVerifyCodeLength = 5;

  explicit LoginView(LoginController* controller);

  // The bindings of the scene start: the error line is cleared.
  void Start();

  Q_INVOKABLE void CloseAllPanels();
  Q_INVOKABLE void OpenAccountSelection();
  // Also empties the number and password fields and the controller's number.
  Q_INVOKABLE void OpenMain();
  Q_INVOKABLE void OpenEnterPassword();
  Q_INVOKABLE void OpenEnterCode(const QString& phoneNumber);
  Q_INVOKABLE void OpenResetPassword();
  // Shows `text` on every error element with a pulse (errorPulse); empty text clears.
  Q_INVOKABLE void SetError(const QString& text);
  Q_INVOKABLE void SetPrivacyPolicy(const QString& text);

  Panel CurrentPanel() const { return panel_; }
  QString ErrorText() const { return errorText_; }
  QString PhoneNumber() const { return phoneNumber_; }
  QString Password() const { return password_; }
  QString PreviewPhoneNumber() const { return previewPhoneNumber_; }
  QString VerifyCode() const { return verifyCode_; }
  QString NewPassword() const { return newPassword_; }
  QString ConfirmNewPassword() const { return confirmNewPassword_; }
  QString PrivacyText() const { return privacyText_; }

  void SetPhoneNumberField(const QString& text);
  void SetPasswordField(const QString& text);
  // Keeps at most kVerifyCodeLength characters.
  void SetVerifyCodeField(const QString& text);
  void SetNewPassField(const QString& text);
  void SetConfirmNewPassField(const QString& text);

 signals:
  void panelChanged();
  void errorTextChanged();
  // Each error element scales to 1.1 over 0.4 s and back to 1 over 0.4 s.
  void errorPulse();
  void phoneNumberChanged();
  void passwordChanged();
  void previewPhoneNumberChanged();
  void verifyCodeChanged();
  void newPasswordChanged();
  void confirmNewPasswordChanged();
  void privacyTextChanged();

 private:
  void Show(Panel panel);

  LoginController* controller_;
  Panel panel_ = None;
  QString errorText_;
  QString phoneNumber_, password_, previewPhoneNumber_, verifyCode_, newPassword_, confirmNewPassword_;
  QString privacyText_;
};

}  // namespace dana::account
