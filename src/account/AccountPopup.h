#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/BasePopup.h"

namespace dana::account {

// A popup of the account screens: a BasePopup with an error line that pulses when set.
class AccountPopup : public ui::BasePopup {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the base of the account popups")
  Q_PROPERTY(QString errorText READ ErrorText NOTIFY errorTextChanged)

 public:
  explicit AccountPopup(QQuickItem* parent = nullptr) : BasePopup(parent) {}

  QString ErrorText() const { return errorText_; }
  // Shows `text` on every error element with the pulse (scale to 1.1 over 0.4 s and back over
  // 0.4 s); empty text clears.
  Q_INVOKABLE void SetError(const QString& text) {
    if (errorText_ != text) {
      errorText_ = text;
      emit errorTextChanged();
    }
    emit errorPulse();
  }
  // Still on screen: results that arrive after the popup left are ignored.
  bool IsShownNow() const { return isVisible() && !IsClosing(); }

 signals:
  void errorTextChanged();
  void errorPulse();

 protected:
  static QString Text(const char* table, const char* key);

 private:
  QString errorText_;
};

}  // namespace dana::account
