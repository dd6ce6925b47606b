#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>

#include "account/AccountPopup.h"

namespace dana::account {

// The first-run prompt for a display name (at most 18 characters, trimmed when editing ends,
// at least 2 to submit). The name goes through the display-name controller; the prompt closes
// when the controller reports success and stays otherwise (the controller shows why).
class ChooseName : public AccountPopup {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ Name WRITE SetName NOTIFY nameChanged)
  Q_PROPERTY(bool canSubmit READ CanSubmit NOTIFY nameChanged)
  Q_PROPERTY(bool submitting READ Submitting NOTIFY submittingChanged)

 public:
  static constexpr int kMaxLength = 18;
  static constexpr int kMinLength = 2;

  // SubmitNewDisplayName(name, onComplete(bool)) of the display-name controller.
  using Submitter = std::function<void(const QString& name, std::function<void(bool)> onComplete)>;
  // Installs the display-name controller's submit (empty: the plain one below).
  static void SetSubmitter(Submitter submitter);
  // The plain submit while no display-name controller is installed: the user service's
  // SetDisplayName; success updates the data holder's account, failure shows the message.
  static void SubmitThroughUserService(const QString& name, std::function<void(bool)> onComplete);

  explicit ChooseName(QQuickItem* parent = nullptr) : AccountPopup(parent) {}

  Q_INVOKABLE void SubmitName();
  // Editing ended: the field keeps its trimmed text.
  Q_INVOKABLE void EditingEnded();

  QString Name() const { return name_; }
  void SetName(const QString& text);
  bool CanSubmit() const { return name_.size() >= kMinLength && !submitting_; }
  bool Submitting() const { return submitting_; }

 signals:
  void nameChanged();
  void submittingChanged();

 private:
  QString name_;
  bool submitting_ = false;
};

}  // namespace dana::account
