#pragma once

#include <QtQml/qqmlregistration.h>

#include "match/BoardItem.h"
#include "match/GameEnums.h"

namespace dana::match {

// One to three difficulty marks, in an active or an inactive look.
class DifficultyIndicator : public BoardItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(int marks READ Marks NOTIFY changed)
  Q_PROPERTY(bool active READ Active NOTIFY changed)

 public:
  static constexpr int kMarkCount = 3;
  explicit DifficultyIndicator(QObject* parent = nullptr) : BoardItem(parent) {}

  void SetDifficulty(Difficulty difficulty, bool isActive);
  void SetAsDeactive() { Set(active_, false); }

  int Marks() const { return marks_; }
  bool Active() const { return active_; }

 private:
  int marks_ = 0;
  bool active_ = true;
};

}  // namespace dana::match
