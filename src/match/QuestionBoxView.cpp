/*
 * Fills the question box and drives its four answer buttons through a round. ShowQuestion loads
 * the texts, actions and timer; MarkAnswer and RemoveTwoChoices then adjust the buttons, and
 * FinalizeAnswers locks them and reveals the result. The reveal compares against
 * CorrectAnswerIndex, so a question carrying the correct index has to be shown before it.
 */
#include "match/QuestionBoxView.h"

#include <algorithm>

namespace dana::match {

QuestionBoxView::QuestionBoxView(const BoardHooks* hooks, QObject* parent)
    : BoardItem(parent),
      hooks_(hooks),
      timer_(new TimerView(this)),
      difficulty_(new DifficultyIndicator(this)) {
  for (int i = 0; i < 4; ++i) choices_[i] = new AnswerButton(i, hooks_, this);
}

void QuestionBoxView::ShowQuestion(const EventModel& data, const GameQuestionModel& gameQuestion, Action onA,
                                   Action onB, Action onC, Action onD, bool isMyTurn) {
  CurrentModel = data.ShowingQuestionEvent;
  _currentQuestion = gameQuestion;
  Set(shown_, true);
  Set(questionText_, QString::fromStdString(gameQuestion.QuestionText));
  // Without a correct index in the question, the earlier value stays.
  if (gameQuestion.CorrectChoiceIndex) CorrectAnswerIndex = *gameQuestion.CorrectChoiceIndex;
  // onA alone decides whether the timer starts, and it is tested here because it is moved from
  // below.
  if (onA) timer_->Setup(data.RemainingSeconds, data.TotalSeconds);
  const std::array<const std::string*, 4> answers{&gameQuestion.ChoiceA, &gameQuestion.ChoiceB,
                                                  &gameQuestion.ChoiceC, &gameQuestion.ChoiceD};
  std::array<Action, 4> actions{std::move(onA), std::move(onB), std::move(onC), std::move(onD)};
  for (int i = 0; i < 4; ++i) {
    choices_[i]->Setup(QString::fromStdString(*answers[i]), std::move(actions[i]), isMyTurn);
  }
  Set(categoryTitle_, QString::fromStdString(gameQuestion.CategoryName));
  difficulty_->SetDifficulty(gameQuestion.Difficulty, true);
  // The category id and the answering flag are derived from members assigned without Set, so their
  // bindings need this signal.
  emit changed();
}

void QuestionBoxView::MarkAnswer(std::int64_t userId, int index) {
  // Clearing all four first keeps a user on one answer at most; an index outside 0 to 3 then just
  // removes the mark.
  for (AnswerButton* b : choices_) b->Unmark(userId);
  if (AnswerButton* b = Choice(index)) b->Mark(userId);
}

void QuestionBoxView::RemoveTwoChoices(const std::vector<std::int32_t>& choices) {
  for (AnswerButton* b : choices_) {
    if (std::find(choices.begin(), choices.end(), b->Index()) != choices.end()) b->SetAsIncorrect();
  }
}

void QuestionBoxView::FinalizeAnswers(std::optional<std::int32_t> selectedIndex) {
  for (AnswerButton* b : choices_) b->SetInteraction(false);
  AnswerButton* correct = Choice(CorrectAnswerIndex);
  // A missing selection falls through to the last branch and counts as a timeout, with the correct
  // answer still revealed.
  if (selectedIndex && *selectedIndex != CorrectAnswerIndex) {
    if (AnswerButton* chosen = Choice(*selectedIndex)) chosen->SetAsIncorrect();
    if (correct) correct->SetAsCorrect();
    hooks_->Play(MatchSound::IncorrectAnswer);
  } else if (selectedIndex) {
    hooks_->Play(MatchSound::CorrectAnswer);
    if (correct) correct->SetAsCorrect();
  } else {
    hooks_->Play(MatchSound::TimeOut);
    if (correct) correct->SetAsCorrect();
  }
}

void QuestionBoxView::ReportQuestion() {
  hooks_->Play(MatchSound::Click);
  // The click sounds in any case, but the report needs a visible question and a handler.
  if (shown_ && _currentQuestion && onReport_) onReport_(_currentQuestion->Id);
}

}  // namespace dana::match
