/*
 * Offers the confirmation popup to C++ and QML alike: text and buttons are properties, while the
 * actions come as C++ functions or JavaScript values.
 */
#pragma once

#include <QJSValue>
#include <QPointer>
#include <functional>

#include "ui/BasePopup.h"

namespace dana::ui {

// A question with cancel and confirm: either button closes the popup, then runs its action.
class ConfirmPopup : public BasePopup {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString infoText READ InfoText WRITE SetInfoText NOTIFY infoTextChanged)
  Q_PROPERTY(QQuickItem* cancelBtn READ CancelBtn WRITE SetCancelBtn NOTIFY cancelBtnChanged)
  Q_PROPERTY(QQuickItem* confirmBtn READ ConfirmBtn WRITE SetConfirmBtn NOTIFY confirmBtnChanged)

 public:
  explicit ConfirmPopup(QQuickItem* parent = nullptr) : BasePopup(parent) {}

  // Replaces the text and both actions together, so call it before the user can click.
  void Setup(const QString& text, std::function<void()> onCancel, std::function<void()> onConfirm);
  // The QML form of Setup, told apart by its lower-case first letter; both callbacks may be left
  // out.
  Q_INVOKABLE void setup(const QString& text, const QJSValue& onCancel = QJSValue(),
                         const QJSValue& onConfirm = QJSValue());

  QString InfoText() const { return infoText_; }
  void SetInfoText(const QString& text);
  QQuickItem* CancelBtn() const { return cancelBtn_; }
  void SetCancelBtn(QQuickItem* button);
  QQuickItem* ConfirmBtn() const { return confirmBtn_; }
  void SetConfirmBtn(QQuickItem* button);

 signals:
  void infoTextChanged();
  void cancelBtnChanged();
  void confirmBtnChanged();

 private slots:
  void OnCancelClicked();
  void OnConfirmClicked();

 private:
  void Finish(const std::function<void()>& action);

  QString infoText_;
  // The buttons are not owned here; if one is destroyed first, its pointer becomes null.
  QPointer<QQuickItem> cancelBtn_, confirmBtn_;
  // Read at the time of the click, so a later Setup replaces them for buttons already connected.
  std::function<void()> onCancel_, onConfirm_;
};

}  // namespace dana::ui
