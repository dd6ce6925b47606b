#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/AudioButtonHook.h"

namespace dana::ui {

// Gives its button the click sound (AudioManager::PlayClickSFX).
class ClickSFX : public AudioButtonHook {
  Q_OBJECT
  QML_ELEMENT

 public:
  using AudioButtonHook::AudioButtonHook;

 protected:
  void PlaySound() override;
  const char* HookName() const override { return "ClickSFX"; }
};

}  // namespace dana::ui
