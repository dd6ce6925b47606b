#pragma once

#include <QObject>
#include <QString>

#include "engine/Singleton.h"

namespace dana::app {

// Frame rate and screen set-up, applied when the service starts: the main clock runs at
// `FPS` frames a second while it has work, only one touch is followed (InputGetter tracks the
// first finger) and the screen is kept awake where the platform lets an app do so.
class FPSManager : public QObject, public engine::Singleton<FPSManager> {
  Q_OBJECT
  Q_PROPERTY(int fps READ FPS WRITE SetFPS NOTIFY fpsChanged)

 public:
  static constexpr int kDefaultFps = 60;

  explicit FPSManager(QObject* parent = nullptr);

  int FPS() const { return fps_; }
  void SetFPS(int fps);

  // The "fps" of the build configuration (assets/config/build.json), or kDefaultFps when the
  // file or the value is missing or not a sensible rate.
  static int ConfiguredFps(const QString& buildJsonPath);

 signals:
  void fpsChanged();

 protected:
  void OnSingletonReady() override;

 private:
  void Apply();
  int fps_;
};

}  // namespace dana::app
