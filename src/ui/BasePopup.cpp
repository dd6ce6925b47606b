/*
 * Takes a popup from its first display to its deletion. Completion and later visibility changes
 * both lead to OnFirstShown, which acts once: it wires the close buttons and joins the back stack.
 * A click on a close button plays a sound and calls Close(), which runs the stored actions, emits
 * the signals, hides the popup and queues its deletion.
 */
#include "ui/BasePopup.h"

#include <QPointer>

#include "engine/FrameClock.h"
#include "ui/BackHistoryManager.h"
#include "ui/UiSound.h"
#include "wire/Log.h"

namespace dana::ui {

BasePopup::BasePopup(QQuickItem* parent) : QQuickItem(parent) {}

BasePopup::~BasePopup() {
  // For a popup that was never shown there is no entry, and the call changes nothing.
  if (BackHistoryManager* history = BackHistoryManager::Instance()) history->RemoveFromList(this);
}

void BasePopup::componentComplete() {
  QQuickItem::componentComplete();
  // itemChange ignores changes before completion, so a popup that is visible from the start is
  // picked up here.
  if (isVisible()) OnFirstShown();
}

void BasePopup::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemVisibleHasChanged && value.boolValue && isComponentComplete() && !closing_)
    OnFirstShown();
}

void BasePopup::OnFirstShown() {
  if (shown_) return;
  shown_ = true;
  UpdateClosable();
  if (BackHistoryManager* history = BackHistoryManager::Instance()) history->AddToHistory(this);
}

QQmlListProperty<PopupCloseButton> BasePopup::CloseBtnsProperty() {
  return {this, &closeBtns_};
}

bool BasePopup::ConnectClicked(QQuickItem* button, const char* slot) {
  if (!button) return false;
  if (button->metaObject()->indexOfSignal("clicked()") < 0) {
    wire::Log(wire::LogLevel::Warning, std::string("BasePopup:: ConnectClicked:: ") +
                                           button->metaObject()->className() + " has no clicked() signal");
    return false;
  }
  // UpdateClosable connects the same buttons repeatedly; without this, one click would call the
  // slot several times.
  disconnect(button, SIGNAL(clicked()), this, slot);
  return connect(button, SIGNAL(clicked()), this, slot);
}

void BasePopup::UpdateClosable() {
  for (PopupCloseButton* close : closeBtns_) {
    QQuickItem* button = close ? close->Btn() : nullptr;
    if (!button) continue;
    ConnectClicked(button, SLOT(OnCloseButtonClicked()));
    if (isClosable_) {
      // Both are restored, since an earlier pass may have hidden or disabled the button.
      button->setVisible(true);
      button->setEnabled(true);
    } else if (close->HideOnDisable()) {
      button->setVisible(false);
    } else {
      button->setEnabled(false);
    }
  }
}

void BasePopup::OnCloseButtonClicked() {
  bool outside = false;
  for (PopupCloseButton* close : closeBtns_) {
    if (close && close->Btn() == sender()) outside = close->HideOnDisable();
  }
  PlayUiSound(outside ? UiSound::ClosePanelOutside : UiSound::ClosePanel);
  Close();
}

void BasePopup::SetIsClosable(bool closable) {
  if (isClosable_ != closable) {
    isClosable_ = closable;
    emit isClosableChanged();
  }
  // Before the first show only the flag changes; OnFirstShown applies it to the buttons.
  if (shown_) UpdateClosable();
}

void BasePopup::SetAsClosable() {
  SetIsClosable(true);
}
void BasePopup::SetAsNotClosable() {
  SetIsClosable(false);
}

void BasePopup::AddActionsOnClose(std::function<void()> action) {
  if (action) onClose_.push_back(std::move(action));
}

void BasePopup::Close() {
  // The actions run once and are cleared first, so a second Close() runs none of them.
  auto actions = std::move(onClose_);
  onClose_.clear();
  for (auto& action : actions) action();
  // Tested after the actions, so one added while the popup is closing still runs on the next
  // Close(). If an action itself calls Close(), that inner call does the closing and this one ends
  // here.
  if (closing_) return;
  closing_ = true;
  emit closingChanged();
  emit closed();
  setVisible(false);
  // Destroyed at the end of the frame: Close() is usually called from one of the popup's
  // own button handlers, which must finish first.
  engine::FrameClock::Main().Queue().Post([self = QPointer<BasePopup>(this)] { delete self.data(); });
}

}  // namespace dana::ui
