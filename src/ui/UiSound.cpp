/*
 * Keeps one process-wide player function that PlayUiSound calls; while it is empty, a request is
 * dropped silently.
 */
#include "ui/UiSound.h"

namespace dana::ui {
namespace {

UiSoundPlayer& Player() {
  static UiSoundPlayer player;
  return player;
}

}  // namespace

void PlayUiSound(UiSound sound) {
  if (const UiSoundPlayer& player = Player()) player(sound);
}

void SetUiSoundPlayer(UiSoundPlayer player) {
  Player() = std::move(player);
}

}  // namespace dana::ui
