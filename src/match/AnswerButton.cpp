/*
 * Moves one answer choice through its states: Setup arms it with a text and an action, and the
 * SetAs methods then choose its look and whether a press counts.
 */
#include "match/AnswerButton.h"

namespace dana::match {

AnswerButton::AnswerButton(int index, const BoardHooks* hooks, QObject* parent)
    : MarkedButton(hooks, NameRule::Answer, parent), index_(index) {}

void AnswerButton::Setup(const QString& answer, std::function<void()> onClick, bool isMyTurn) {
  // Read before the move below, because a moved-from std::function is left in an unspecified
  // state.
  const bool newQuestion = static_cast<bool>(onClick);
  onClick_ = std::move(onClick);
  SetAsWaiting(isMyTurn);
  Set(answerText_, answer);
  if (newQuestion) ClearMarks();
  Set(interactable_, true);
}

void AnswerButton::click() {
  if (!interactable_) return;
  if (onClick_) onClick_();
  hooks_->Play(MatchSound::MatchButton);
}

void AnswerButton::SetAsWaiting(bool isMyTurn) {
  Set(interactable_, true);
  Set(look_, isMyTurn ? Look::Normal : Look::NormalNotTurn);
}

void AnswerButton::SetAsCorrect() {
  Set(interactable_, false);
  Set(look_, Look::Correct);
}

void AnswerButton::SetAsIncorrect() {
  Set(interactable_, false);
  Set(look_, Look::Wrong);
}

}  // namespace dana::match
