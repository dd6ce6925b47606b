/*
 * Turns a difficulty into a number of marks; a value outside the three named ones gives no marks.
 */
#include "match/DifficultyIndicator.h"

namespace dana::match {

void DifficultyIndicator::SetDifficulty(Difficulty difficulty, bool isActive) {
  Set(active_, isActive);
  switch (difficulty) {
    case Difficulty::Easy:
      return Set(marks_, 1);
    case Difficulty::Normal:
      return Set(marks_, 2);
    case Difficulty::Hard:
      return Set(marks_, 3);
  }
  Set(marks_, 0);
}

}  // namespace dana::match
