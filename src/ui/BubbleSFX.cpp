/*
 * Passes the button's sound to the audio manager, and stays silent without one.
 */
#include "ui/BubbleSFX.h"

#include "ui/AudioManager.h"

namespace dana::ui {

void BubbleSFX::PlaySound() {
  if (auto* audio = AudioManager::Instance()) audio->PlayBubbleSFX();
}

}  // namespace dana::ui
