/*
 * Declares the view that joins a question's texts, timer, difficulty marks and answer buttons for
 * QML. The child objects are created once in the constructor and reused for later questions, which
 * is why their properties are constant while the texts notify through changed. The stored question
 * outlives its display, so visibility is tracked separately in shown_.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "match/AnswerButton.h"
#include "match/BoardHooks.h"
#include "match/BoardItem.h"
#include "match/DifficultyIndicator.h"
#include "match/EventModel.h"
#include "match/TimerView.h"

namespace dana::match {

// The question, its countdown, category title, difficulty marks and the four answers.
class QuestionBoxView : public BoardItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool shown READ Shown NOTIFY changed)
  Q_PROPERTY(QString questionText READ QuestionText NOTIFY changed)
  Q_PROPERTY(QString categoryTitle READ CategoryTitle NOTIFY changed)
  Q_PROPERTY(int categoryId READ CategoryId NOTIFY changed)
  Q_PROPERTY(bool answering READ Answering NOTIFY changed)
  Q_PROPERTY(QList<QObject*> choices READ Choices CONSTANT)
  Q_PROPERTY(dana::match::TimerView* timer READ Timer CONSTANT)
  Q_PROPERTY(dana::match::DifficultyIndicator* difficulty READ Difficulty CONSTANT)

 public:
  using Action = std::function<void()>;

  QuestionBoxView(const BoardHooks* hooks, QObject* parent = nullptr);

  // `onA`..`onD` given: the question phase (the timer starts); empty: the answer result.
  void ShowQuestion(const EventModel& data, const GameQuestionModel& gameQuestion, Action onA, Action onB,
                    Action onC, Action onD, bool isMyTurn);
  // Hides the box and nothing else: the question, the phase and the timer are left as they are.
  void HideQuestion() { Set(shown_, false); }
  // Moves the user's mark to the answer at this index, or removes it when the index is outside 0
  // to 3.
  void MarkAnswer(std::int64_t userId, int index);
  // Takes choice indices from 0 to 3; the matching buttons are shown as incorrect.
  void RemoveTwoChoices(const std::vector<std::int32_t>& choices);
  // Right and wrong shown, with the reveal's sound.
  void FinalizeAnswers(std::optional<std::int32_t> selectedIndex);
  void AddExtraTime(double seconds) { timer_->ExtraTime(seconds); }
  void SetDifficulty(Difficulty difficulty) { difficulty_->SetDifficulty(difficulty, true); }
  // The report button: the report popup for the question on show.
  Q_INVOKABLE void ReportQuestion();
  // The handler receives the id of the question on show; an empty one turns reporting off.
  void SetOnReport(std::function<void(std::int32_t)> onReport) { onReport_ = std::move(onReport); }

  bool Shown() const { return shown_; }
  QString QuestionText() const { return questionText_; }
  QString CategoryTitle() const { return categoryTitle_; }
  // 0 while no question has been shown.
  int CategoryId() const { return _currentQuestion ? _currentQuestion->CategoryId : 0; }
  bool Answering() const { return CurrentModel.has_value(); }
  QList<QObject*> Choices() const { return QList<QObject*>(choices_.begin(), choices_.end()); }
  // Null outside 0 to 3, so callers must check the result before using it.
  AnswerButton* Choice(int index) const { return index >= 0 && index < 4 ? choices_[index] : nullptr; }
  TimerView* Timer() const { return timer_; }
  DifficultyIndicator* Difficulty() const { return difficulty_; }
  const std::optional<GameQuestionModel>& CurrentQuestion() const { return _currentQuestion; }

  std::optional<ShowingQuestion> CurrentModel;  // the question phase on show, none during the result
  // Compared with the selected index in FinalizeAnswers; it starts at 0, which is also the index
  // of choice A.
  std::int32_t CorrectAnswerIndex = 0;

 private:
  // Not owned, and used without a null check when the answers are revealed.
  const BoardHooks* hooks_;
  bool shown_ = false;
  QString questionText_, categoryTitle_;
  // The position in the array equals the button's index, from A at 0 to D at 3.
  std::array<AnswerButton*, 4> choices_{};
  TimerView* timer_;
  DifficultyIndicator* difficulty_;
  std::optional<GameQuestionModel> _currentQuestion;
  std::function<void(std::int32_t)> onReport_;
};

}  // namespace dana::match
