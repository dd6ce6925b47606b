#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace dana::ui {

// Where AudioManager keeps the user's three volumes between runs.
class IVolumeStore {
 public:
  static constexpr char kMusicVolumeKey[] = "music_volume";
  static constexpr char kSfxVolumeKey[] = "sfx_volume";
  static constexpr char kGlobalVolumeKey[] = "global_volume";

  virtual ~IVolumeStore() = default;
  // The stored value, or nothing when the key was never written.
  virtual std::optional<float> LoadVolume(const QString& key) = 0;
  virtual void StoreVolume(const QString& key, float value) = 0;
};

// Keeps the volumes for this run only (tests, or before the save file is available).
class MemoryVolumeStore : public IVolumeStore {
 public:
  std::optional<float> LoadVolume(const QString& key) override;
  void StoreVolume(const QString& key, float value) override;
  QHash<QString, float> values;
};

// Over any key-value store, given as two functions.
class FunctionVolumeStore : public IVolumeStore {
 public:
  using Loader = std::function<std::optional<float>(const QString& key)>;
  using Storer = std::function<void(const QString& key, float value)>;
  FunctionVolumeStore(Loader load, Storer store) : load_(std::move(load)), store_(std::move(store)) {}
  std::optional<float> LoadVolume(const QString& key) override { return load_ ? load_(key) : std::nullopt; }
  void StoreVolume(const QString& key, float value) override {
    if (store_) store_(key, value);
  }

 private:
  Loader load_;
  Storer store_;
};

// The save file (SaveManager's instance at the time of each call); nothing is stored while
// there is no SaveManager.
std::unique_ptr<IVolumeStore> CreateSaveFileVolumeStore();

}  // namespace dana::ui
