/*
 * Passes the button's sound to the audio manager, and stays silent without one.
 */
#include "ui/ClickSFX.h"

#include "ui/AudioManager.h"

namespace dana::ui {

void ClickSFX::PlaySound() {
  if (auto* audio = AudioManager::Instance()) audio->PlayClickSFX();
}

}  // namespace dana::ui
