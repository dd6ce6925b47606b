#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/AudioButtonHook.h"

namespace dana::ui {

// Gives its button the bubble sound (AudioManager::PlayBubbleSFX at full level).
class BubbleSFX : public AudioButtonHook {
  Q_OBJECT
  QML_ELEMENT

 public:
  using AudioButtonHook::AudioButtonHook;

 protected:
  void PlaySound() override;
  const char* HookName() const override { return "BubbleSFX"; }
};

}  // namespace dana::ui
