/*
 * Moves one category through its states: Setup loads the model, then the SetAs methods choose look
 * and interaction, asking the hooks whose turn it is at that moment.
 */
#include "match/CategoryButton.h"

namespace dana::match {

CategoryButton::CategoryButton(const BoardHooks* hooks, QObject* parent)
    : MarkedButton(hooks, NameRule::Category, parent), difficulty_(new DifficultyIndicator(this)) {}

void CategoryButton::Setup(const CategoryModel& model, std::function<void(int)> onClick) {
  CurrentModel = model;
  onClick_ = std::move(onClick);
  Set(title_, QString::fromStdString(model.Name));
  difficulty_->SetDifficulty(model.Difficulty, true);
  ClearMarks();
  // CurrentModel is assigned directly rather than through Set(), so categoryId would not notify
  // without this.
  emit changed();
}

void CategoryButton::click() {
  if (!interactable_) return;
  if (onClick_) onClick_(CurrentModel.Id);
  hooks_->Play(MatchSound::MatchButton);
}

void CategoryButton::SetAsSelectable() {
  Set(interactable_, true);
  Set(look_, hooks_->IsMyTurn() ? Look::Normal : Look::NormalNoTurn);
}

void CategoryButton::SetAsSelectedBefore() {
  Set(interactable_, false);
  Set(look_, Look::SelectedBefore);
  difficulty_->SetDifficulty(CurrentModel.Difficulty, false);
}

void CategoryButton::SetAsFinalize(bool isSelected) {
  // A category that was not chosen keeps the look it had and only stops taking presses.
  if (isSelected) Set(look_, hooks_->IsMyTurn() ? Look::SelectedAsTurn : Look::SelectedAsNotTurn);
  Set(interactable_, false);
}

}  // namespace dana::match
