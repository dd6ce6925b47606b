#pragma once

#include <functional>

namespace dana::ui {

// The sounds the popup and panel widgets play on their buttons.
enum class UiSound {
  Click,              // an ordinary button
  ClosePanel,         // a close button
  ClosePanelOutside,  // a tap-outside area
  MenuNavigation,     // the menu's bottom bar
};

// Plays a widget sound through the audio service. The audio service installs the player
// when it starts; until then (and in tests) nothing is played.
void PlayUiSound(UiSound sound);

using UiSoundPlayer = std::function<void(UiSound)>;
// Replaces the player (an empty one plays nothing). Main thread only.
void SetUiSoundPlayer(UiSoundPlayer player);

}  // namespace dana::ui
