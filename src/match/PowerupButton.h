#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <functional>

#include "match/BoardHooks.h"
#include "match/BoardItem.h"

namespace dana::match {

// One powerup of the bar: its price in Persian digits and whether it can be pressed.
class PowerupButton : public BoardItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(QString priceText READ PriceText NOTIFY changed)
  Q_PROPERTY(bool interactable READ Interactable NOTIFY changed)

 public:
  PowerupButton(const BoardHooks* hooks, QObject* parent = nullptr) : BoardItem(parent), hooks_(hooks) {}

  void Setup(int price, std::function<void()> onClick);
  void Enable() { Set(interactable_, true); }
  void Disable() { Set(interactable_, false); }
  // A press: the action, then the in-match button sound.
  Q_INVOKABLE void click();

  QString PriceText() const { return priceText_; }
  bool Interactable() const { return interactable_; }

 private:
  const BoardHooks* hooks_;
  std::function<void()> onClick_;
  QString priceText_;
  bool interactable_ = false;
};

}  // namespace dana::match
