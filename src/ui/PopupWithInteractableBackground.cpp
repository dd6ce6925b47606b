/*
 * Ties touch subscriptions to the panel's visibility and decides on release whether to close.
 * Showing the panel subscribes; a touch's beginning sets the two flags and its end reads them.
 * Hiding drops the subscriptions and clears the flags.
 */
#include "ui/PopupWithInteractableBackground.h"

#include "app/InputGetter.h"

namespace dana::ui {

PopupWithInteractableBackground::PopupWithInteractableBackground(QQuickItem* parent) : QQuickItem(parent) {}

void PopupWithInteractableBackground::componentComplete() {
  QQuickItem::componentComplete();
  Follow(isVisible());
}

void PopupWithInteractableBackground::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  // Changes before completion are skipped here; componentComplete() then applies the state reached
  // by that time.
  if (change == ItemVisibleHasChanged && isComponentComplete()) Follow(value.boolValue);
}

void PopupWithInteractableBackground::Follow(bool follow) {
  if (!follow) {
    touches_.Clear();
    ResetFlags();
    return;
  }
  // Subscribing again while already following would run the handlers twice per touch.
  if (touches_.Size() > 0) return;
  app::InputGetter::Install();
  touches_ += app::InputGetter::OnTouchBegan().Subscribe([this](QPointF p) { OnTouchBegan(p); });
  touches_ += app::InputGetter::OnTouchEnded().Subscribe([this] { OnTouchEnded(); });
}

void PopupWithInteractableBackground::OnTouchBegan(QPointF windowPosition) {
  isHolding_ = true;
  // The rectangle test also covers a press on the panel's own children.
  thisObjectIsTouched_ = contains(mapFromScene(windowPosition));
  emit stateChanged();
}

void PopupWithInteractableBackground::OnTouchEnded() {
  // The touch may have begun before the panel was following, for example the one that opened it;
  // its end must not close the panel.
  if (!isHolding_) return;
  if (!thisObjectIsTouched_) {
    setVisible(false);  // resets the flags through the visibility change
    emit dismissed();
    return;
  }
  ResetFlags();
}

void PopupWithInteractableBackground::ResetFlags() {
  if (!isHolding_ && !thisObjectIsTouched_) return;
  isHolding_ = false;
  thisObjectIsTouched_ = false;
  emit stateChanged();
}

}  // namespace dana::ui
