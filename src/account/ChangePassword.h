#pragma once

#include <QtQml/qqmlregistration.h>

#include "account/AccountPopup.h"

namespace dana::account {

// A registered user changes the password: current, new and confirmation (each at most 18
// characters; the button works only while all three hold at least 6).
class ChangePassword : public AccountPopup {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString currentPassword READ CurrentPassword WRITE SetCurrentPassword NOTIFY fieldsChanged)
  Q_PROPERTY(QString newPassword READ NewPassword WRITE SetNewPassword NOTIFY fieldsChanged)
  Q_PROPERTY(
      QString confirmNewPassword READ ConfirmNewPassword WRITE SetConfirmNewPassword NOTIFY fieldsChanged)
  Q_PROPERTY(bool canSubmit READ CanSubmit NOTIFY fieldsChanged)

 public:
  static constexpr int kMaxLength = 18;
  static constexpr int kMinLength = 6;

  explicit ChangePassword(QQuickItem* parent = nullptr) : AccountPopup(parent) {}

  Q_INVOKABLE void Submit();
  // The submit button's interactivity.
  bool CheckSubmitInteraction() const { return CanSubmit(); }
  bool CanSubmit() const;

  QString CurrentPassword() const { return current_; }
  void SetCurrentPassword(const QString& text);
  QString NewPassword() const { return new_; }
  void SetNewPassword(const QString& text);
  QString ConfirmNewPassword() const { return confirm_; }
  void SetConfirmNewPassword(const QString& text);

 signals:
  void fieldsChanged();
  void changed();  // the server accepted the new password

 protected:
  void componentComplete() override;

 private:
  void SetField(QString& field, const QString& text);
  QString current_, new_, confirm_;
};

}  // namespace dana::account
