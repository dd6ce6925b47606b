#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

#include "engine/Event.h"

namespace dana::ui {

// A panel that hides itself when the user taps outside it: when a touch begins it records
// whether the touch lies inside the panel; when the touch ends outside, the panel hides.
// It follows the touches only while it is shown.
class PopupWithInteractableBackground : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isHolding READ IsHolding NOTIFY stateChanged)
  Q_PROPERTY(bool thisObjectIsTouched READ ThisObjectIsTouched NOTIFY stateChanged)

 public:
  explicit PopupWithInteractableBackground(QQuickItem* parent = nullptr);

  bool IsHolding() const { return isHolding_; }
  bool ThisObjectIsTouched() const { return thisObjectIsTouched_; }

 signals:
  void stateChanged();
  // Hidden by a tap outside.
  void dismissed();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void Follow(bool follow);
  void OnTouchBegan(QPointF windowPosition);
  void OnTouchEnded();
  void ResetFlags();

  bool isHolding_ = false;
  bool thisObjectIsTouched_ = false;
  engine::SubscriptionBag touches_;
};

}  // namespace dana::ui
