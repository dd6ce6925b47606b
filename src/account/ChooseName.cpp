/*
 * Takes the typed display name to the installed submitter, or to the user service when none is
 * installed, and closes the prompt on success. The submitter slot is shared by all prompts, while
 * `submitting_` belongs to one prompt and blocks a second submit until the completion callback
 * runs. A submitter must therefore call its callback on failure as well, or the prompt stays
 * blocked.
 */
#include "account/ChooseName.h"

#include <QPointer>

#include "app/DataHolder.h"
#include "app/NetworkClient.h"
#include "rest/ServiceHandler.h"
#include "social/UserProfileService.h"

namespace dana::account {
namespace {

// A function-local static is built on first use, so a submitter can be installed at any point of
// start-up.
ChooseName::Submitter& SubmitterSlot() {
  static ChooseName::Submitter submitter;
  return submitter;
}

}  // namespace

void ChooseName::SetSubmitter(Submitter submitter) {
  SubmitterSlot() = std::move(submitter);
}

void ChooseName::SubmitThroughUserService(const QString& name, std::function<void(bool)> onComplete) {
  app::NetworkClient* client = app::NetworkClient::Instance();
  rest::ServiceHandler* pipeline = client ? client->ServiceHandler() : nullptr;
  // Covers a missing client as well as a missing pipeline. The callback still runs, which releases
  // the waiting prompt.
  if (!pipeline) {
    if (onComplete) onComplete(false);
    return;
  }
  const std::string value = name.toStdString();
  pipeline->UserProfileService().SetDisplayName(
      value, [value, onComplete = std::move(onComplete)](const rest::RequestResult<bool>& result) {
        if (result.Success()) {
          // The account is updated before `onComplete`, so the new name is in place when the
          // prompt closes.
          if (app::DataHolder* holder = app::DataHolder::Instance()) holder->UpdateDisplayName(value);
        } else if (app::NetworkClient* client = app::NetworkClient::Instance()) {
          client->ShowInfo(QString::fromStdString(result.Message.value_or(std::string())));
        }
        if (onComplete) onComplete(result.Success());
      });
}

void ChooseName::SetName(const QString& text) {
  const QString value = text.left(kMaxLength);
  if (name_ == value) return;
  name_ = value;
  emit nameChanged();
}

void ChooseName::EditingEnded() {
  // Going through SetName signals only if trimming changed the text. " A" becomes "A", which falls
  // below the minimum of 2 and turns canSubmit off.
  SetName(name_.trimmed());
}

void ChooseName::SubmitName() {
  if (!CanSubmit()) return;
  // Set before the submitter is called, because the callback may run at once, as it does without a
  // pipeline; setting it afterwards would leave the prompt blocked.
  submitting_ = true;
  emit submittingChanged();
  // The name is unchanged, but canSubmit depends on `submitting_` and notifies through this
  // signal.
  emit nameChanged();
  QPointer<ChooseName> self(this);
  auto onComplete = [self](bool success) {
    if (!self) return;
    self->submitting_ = false;
    emit self->submittingChanged();
    emit self->nameChanged();
    if (success) self->Close();
  };
  if (SubmitterSlot()) {
    SubmitterSlot()(name_, std::move(onComplete));
  } else {
    SubmitThroughUserService(name_, std::move(onComplete));
  }
}

}  // namespace dana::account
