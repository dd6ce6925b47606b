/*
 * Declares a category button that keeps a copy of its model and exposes it to QML as read-only
 * properties. Almost all of them share one change signal, so a single change makes QML read them
 * again; the difficulty marks are a separate object with its own signal.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <functional>

#include "match/BoardHooks.h"
#include "match/CategoryModel.h"
#include "match/DifficultyIndicator.h"
#include "match/MarkedButton.h"

namespace dana::match {

// One category of the category panel, with the names of the players who marked it.
class CategoryButton : public MarkedButton {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int categoryId READ Id NOTIFY changed)
  Q_PROPERTY(QString title READ Title NOTIFY changed)
  Q_PROPERTY(int look READ LookNumber NOTIFY changed)
  Q_PROPERTY(bool interactable READ Interactable NOTIFY changed)
  Q_PROPERTY(QString playerOneName READ PlayerOneName NOTIFY changed)
  Q_PROPERTY(QString playerTwoName READ PlayerTwoName NOTIFY changed)
  Q_PROPERTY(dana::match::DifficultyIndicator* difficulty READ Difficulty CONSTANT)

 public:
  // The two Normal and the two SelectedAs values differ only by whether the local team is on turn
  // when the look is set.
  enum class Look { Normal, NormalNoTurn, SelectedBefore, SelectedAsTurn, SelectedAsNotTurn };
  Q_ENUM(Look)

  CategoryButton(const BoardHooks* hooks, QObject* parent = nullptr);

  // Leaves look and interaction as they are, so SetAsSelectable or SetAsSelectedBefore has to
  // follow.
  void Setup(const CategoryModel& model, std::function<void(int)> onClick);
  void SetAsSelectable();
  void SetAsSelectedBefore();
  void SetAsFinalize(bool isSelected);
  void SetInteractable(bool interactable) { Set(interactable_, interactable); }
  // A press: the action, then the in-match button sound.
  Q_INVOKABLE void click();

  int Id() const { return CurrentModel.Id; }
  QString Title() const { return title_; }
  Look CurrentLook() const { return look_; }
  int LookNumber() const { return static_cast<int>(look_); }
  bool Interactable() const { return interactable_; }
  QString PlayerOneName() const { return Names().first; }
  QString PlayerTwoName() const { return Names().second; }
  DifficultyIndicator* Difficulty() const { return difficulty_; }

  // Public and without a signal of its own: writing to it directly does not tell QML.
  CategoryModel CurrentModel;

 private:
  std::function<void(int)> onClick_;
  QString title_;
  Look look_ = Look::Normal;
  bool interactable_ = true;
  // Created with this button as its QObject parent, which deletes it.
  DifficultyIndicator* difficulty_;
};

}  // namespace dana::match
