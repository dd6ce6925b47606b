/*
 * Drives the change-password popup: the setters clip and keep three texts, and Submit checks them,
 * sends the request and handles the reply. Local check failures and server messages both go
 * through SetError. The reply arrives in a callback that may run after the popup has gone, so it
 * works through a guarded pointer.
 */
#include "account/ChangePassword.h"

#include <QPointer>

#include "account/AccountServices.h"
#include "account/AuthenticationService.h"
#include "app/InfoManager.h"

namespace dana::account {

void ChangePassword::componentComplete() {
  AccountPopup::componentComplete();
  SetError(QString());
}

bool ChangePassword::CanSubmit() const {
  // Exactly 6 characters pass, 5 do not. Whether the new password matches its confirmation is left
  // to Submit, which can tell the user about it.
  return current_.size() >= kMinLength && new_.size() >= kMinLength && confirm_.size() >= kMinLength;
}

// Clips before comparing, so a 19th character appended to a full field gives the same value and no
// signal. One signal serves all three texts and canSubmit.
void ChangePassword::SetField(QString& field, const QString& text) {
  const QString value = text.left(kMaxLength);
  if (field == value) return;
  field = value;
  emit fieldsChanged();
}

void ChangePassword::SetCurrentPassword(const QString& text) {
  SetField(current_, text);
}
void ChangePassword::SetNewPassword(const QString& text) {
  SetField(new_, text);
}
void ChangePassword::SetConfirmNewPassword(const QString& text) {
  SetField(confirm_, text);
}

// Reports only the first check that fails, in the order current, new, confirmation, mismatch. The
// old error is cleared first so that it does not outlast a corrected input.
void ChangePassword::Submit() {
  SetError(QString());
  if (current_.isEmpty()) {
    SetError(Text("Errors", "PASSWORD_IS_EMPTY"));
    return;
  }
  if (new_.isEmpty()) {
    SetError(Text("Errors", "NEW_PASS_EMPTY"));
    return;
  }
  if (confirm_.isEmpty()) {
    SetError(Text("Errors", "CONFIRM_NEW_PASS_EMPTY"));
    return;
  }
  // The untrimmed texts: a leading space counts here.
  if (confirm_ != new_) {
    SetError(Text("Errors", "PASS_CONFIRM_MISMATCH"));
    return;
  }
  IAuthenticationService* service = AccountServices::Authentication();
  if (!service) return;
  // Becomes null when the popup is destroyed before the reply comes.
  QPointer<ChangePassword> self(this);
  // The new password comes first in the record. Both members are strings, so swapped arguments
  // would still compile.
  service->ChangePassword(ChangePasswordDto{new_.trimmed().toStdString(), current_.trimmed().toStdString()},
                          [self](const rest::RequestResult<bool>& result) {
                            if (!self || !self->IsShownNow()) return;
                            if (!result.Success()) {
                              self->SetError(QString::fromStdString(result.Message.value_or(std::string())));
                              return;
                            }
                            // Emitted before Close, so directly connected handlers run ahead of
                            // the closing.
                            emit self->changed();
                            self->Close();
                            if (app::InfoManager* info = app::InfoManager::Instance())
                              info->ShowPopup(Text("ChangePassword_UI", "SUCCESS_MESSAGE"), {}, std::nullopt);
                          });
}

}  // namespace dana::account
