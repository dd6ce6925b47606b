/*
 * Stores a powerup's price text and action, and ignores presses until Enable has made the button
 * interactable.
 */
#include "match/PowerupButton.h"

#include "match/TeamScoreView.h"

namespace dana::match {

void PowerupButton::Setup(int price, std::function<void()> onClick) {
  onClick_ = std::move(onClick);
  Set(priceText_, PersianNumber(price));
}

void PowerupButton::click() {
  if (!interactable_) return;
  if (onClick_) onClick_();
  hooks_->Play(MatchSound::MatchButton);
}

}  // namespace dana::match
