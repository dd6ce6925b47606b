#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeAudioBackend.h"
#include "engine/FrameClock.h"
#include "ui/AudioManager.h"
#include "ui/AudioVolumeStore.h"
#include "wire/Log.h"

namespace dana::ui::testing {

// An AudioManager instance on a manual clock, the recording backend and a volume store
// whose values outlive the manager (like the save file), with the warnings of the log.
class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    wire::SetLogSink([this](wire::LogLevel level, std::string_view line) {
      if (level == wire::LogLevel::Warning) warnings.emplace_back(line);
    });
  }
  void TearDown() override {
    AudioManager::DestroyInstance();
    wire::SetLogSink(nullptr);
  }

  AudioManager* StartWith(std::unique_ptr<IAudioBackend> backend) {
    return AudioManager::Register(new AudioManager(std::move(backend), MakeStore(), &clock));
  }
  AudioManager* Start() {
    auto fake = std::make_unique<FakeAudioBackend>();
    backend = fake.get();
    return StartWith(std::move(fake));
  }
  // Stops the service and starts a new one on the same stored values (an app restart).
  AudioManager* Restart() {
    AudioManager::DestroyInstance();
    return Start();
  }
  std::unique_ptr<IVolumeStore> MakeStore() {
    return std::make_unique<FunctionVolumeStore>(
        [this](const QString& key) -> std::optional<float> {
          auto it = saved.find(key);
          if (it == saved.end()) return std::nullopt;
          return it->second;
        },
        [this](const QString& key, float value) { saved[key] = value; });
  }

  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  FakeAudioBackend* backend = nullptr;
  std::map<QString, float> saved;
  std::vector<std::string> warnings;
};

}  // namespace dana::ui::testing
