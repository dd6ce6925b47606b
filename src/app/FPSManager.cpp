#include "app/FPSManager.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "engine/Assets.h"
#include "engine/FrameClock.h"
#include "wire/Log.h"

namespace dana::app {

FPSManager::FPSManager(QObject* parent)
    : QObject(parent), fps_(ConfiguredFps(engine::AssetPath("config/build.json"))) {}

int FPSManager::ConfiguredFps(const QString& buildJsonPath) {
  QFile file(buildJsonPath);
  if (!file.open(QIODevice::ReadOnly)) return kDefaultFps;
  const QJsonValue value = QJsonDocument::fromJson(file.readAll()).object().value("fps");
  const int fps = value.toInt(0);
  if (!value.isDouble() || fps < 1 || fps > 240) {
    if (!value.isUndefined()) {
      wire::Log(wire::LogLevel::Warning,
                "FPSManager:: ConfiguredFps:: \"fps\" is not a frame rate; using 60");
    }
    return kDefaultFps;
  }
  return fps;
}

void FPSManager::SetFPS(int fps) {
  if (fps < 1) fps = 1;
  if (fps_ == fps) return;
  fps_ = fps;
  if (Instance() == this) Apply();
  emit fpsChanged();
}

void FPSManager::OnSingletonReady() {
  // Keeping the screen awake is a window flag on Android (FLAG_KEEP_SCREEN_ON, set by the
  // Android activity); a desktop has nothing to switch.
  Apply();
}

void FPSManager::Apply() {
  engine::FrameClock::Main().SetTargetFps(fps_);
}

}  // namespace dana::app
