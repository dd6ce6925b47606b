/*
 * Stores volumes either in a hash that lasts as long as its object or in the save manager, reached
 * through two lambdas.
 */
#include "ui/AudioVolumeStore.h"

#include "app/SaveManager.h"

namespace dana::ui {

std::optional<float> MemoryVolumeStore::LoadVolume(const QString& key) {
  auto it = values.constFind(key);
  if (it == values.constEnd()) return std::nullopt;
  return *it;
}

void MemoryVolumeStore::StoreVolume(const QString& key, float value) {
  values.insert(key, value);
}

std::unique_ptr<IVolumeStore> CreateSaveFileVolumeStore() {
  return std::make_unique<FunctionVolumeStore>(
      [](const QString& key) -> std::optional<float> {
        auto* save = app::SaveManager::Instance();
        // Asking HasKey first lets the caller tell a volume that was never stored from a stored 0.
        if (!save || !save->HasKey(key)) return std::nullopt;
        return save->Get<float>(key);
      },
      [](const QString& key, float value) {
        if (auto* save = app::SaveManager::Instance()) save->Set(key, value);
      });
}

}  // namespace dana::ui
