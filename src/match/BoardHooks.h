#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "match/MatchServices.h"

namespace dana::match {

// What the board's widgets ask of the match: the turn look, names for marks, sounds.
struct BoardHooks {
  std::function<bool()> isMyTurn;  // the local team is on turn (no notice)
  std::function<QString(std::int64_t)> nameOf;
  std::function<void(MatchSound)> playSound;

  bool IsMyTurn() const { return isMyTurn && isMyTurn(); }
  QString NameOf(std::int64_t id) const { return nameOf ? nameOf(id) : QString(); }
  void Play(MatchSound sound) const {
    if (playSound) playSound(sound);
  }
};

}  // namespace dana::match
