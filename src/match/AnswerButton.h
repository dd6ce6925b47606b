#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <functional>

#include "match/BoardHooks.h"
#include "match/MarkedButton.h"

namespace dana::match {

// One of the four answers of the question box, with the names of the players who marked it.
class AnswerButton : public MarkedButton {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int index READ Index CONSTANT)
  Q_PROPERTY(QString answerText READ AnswerText NOTIFY changed)
  Q_PROPERTY(int look READ LookNumber NOTIFY changed)
  Q_PROPERTY(bool interactable READ Interactable NOTIFY changed)
  Q_PROPERTY(QString playerOneText READ PlayerOneText NOTIFY changed)
  Q_PROPERTY(QString playerTwoText READ PlayerTwoText NOTIFY changed)

 public:
  enum class Look { Normal, NormalNotTurn, Correct, Wrong };
  Q_ENUM(Look)

  AnswerButton(int index, const BoardHooks* hooks, QObject* parent = nullptr);

  // `onClick` empty: the answer-result phase (no action, marks kept).
  void Setup(const QString& answer, std::function<void()> onClick, bool isMyTurn);
  void SetAsWaiting(bool isMyTurn);
  void SetAsCorrect();
  void SetAsIncorrect();
  void SetInteraction(bool interactable) { Set(interactable_, interactable); }
  // A press: the action (if any), then the in-match button sound.
  Q_INVOKABLE void click();

  int Index() const { return index_; }
  QString AnswerText() const { return answerText_; }
  Look CurrentLook() const { return look_; }
  int LookNumber() const { return static_cast<int>(look_); }
  bool Interactable() const { return interactable_; }
  QString PlayerOneText() const { return Names().first; }
  QString PlayerTwoText() const { return Names().second; }

 private:
  int index_;
  std::function<void()> onClick_;
  QString answerText_;
  Look look_ = Look::Normal;
  bool interactable_ = true;
};

}  // namespace dana::match
