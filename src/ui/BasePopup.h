#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QQmlListProperty>
#include <QQuickItem>
#include <functional>
#include <vector>

#include "ui/IPopupView.h"
#include "ui/PopupCloseButton.h"

namespace dana::ui {

// A popup created from a template. When first shown it wires its close buttons and joins
// the back stack; Close() runs the close actions once and destroys it at the end of the
// frame; however it is destroyed (also with its scene) it leaves the back stack.
class BasePopup : public QQuickItem, public IPopupView {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isClosable READ IsClosable WRITE SetIsClosable NOTIFY isClosableChanged)
  Q_PROPERTY(QQmlListProperty<dana::ui::PopupCloseButton> closeBtns READ CloseBtnsProperty)
  Q_PROPERTY(bool closing READ IsClosing NOTIFY closingChanged)

 public:
  explicit BasePopup(QQuickItem* parent = nullptr);
  ~BasePopup() override;

  bool CanClose() const override { return isClosable_; }
  Q_INVOKABLE void Close() override;
  QObject* PopupObject() override { return this; }

  Q_INVOKABLE void SetAsClosable();
  Q_INVOKABLE void SetAsNotClosable();
  // Runs once, when the popup closes (not when it is only destroyed).
  void AddActionsOnClose(std::function<void()> action);

  bool IsClosable() const { return isClosable_; }
  void SetIsClosable(bool closable);
  bool IsClosing() const { return closing_; }
  bool WasShown() const { return shown_; }
  const QList<PopupCloseButton*>& CloseBtns() const { return closeBtns_; }

 signals:
  void isClosableChanged();
  void closingChanged();
  void closed();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  // Rewires and shows, hides or disables the close buttons for the current closable state.
  void UpdateClosable();
  // Connects `button`'s clicked() signal to `slot` of this object (replacing an earlier link).
  bool ConnectClicked(QQuickItem* button, const char* slot);

 private slots:
  void OnCloseButtonClicked();

 private:
  void OnFirstShown();
  QQmlListProperty<PopupCloseButton> CloseBtnsProperty();

  bool isClosable_ = true;
  bool shown_ = false;
  bool closing_ = false;
  QList<PopupCloseButton*> closeBtns_;
  std::vector<std::function<void()>> onClose_;
};

}  // namespace dana::ui
