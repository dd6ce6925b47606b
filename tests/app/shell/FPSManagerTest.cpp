/*
 * Checks that the frame rate reaches the main clock only through the registered manager, and that
 * a rate read from a JSON file falls back to 60 when it is unusable.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/FPSManager.h"
#include "engine/FrameClock.h"

using dana::app::FPSManager;

namespace {

TEST(FPSManager, StartingSetsTheMainClockRate) {
  dana::engine::FrameClock clock(dana::engine::FrameClock::Mode::Manual);
  dana::engine::ScopedMainClock scoped(clock);
  auto* manager = new FPSManager;
  manager->SetFPS(30);
  EXPECT_EQ(clock.TargetFps(), 60);  // nothing happens before it is the instance
  FPSManager::Register(manager);
  // The 30 set before registration was kept and is applied now; later calls reach the clock
  // directly.
  EXPECT_EQ(clock.TargetFps(), 30);
  manager->SetFPS(45);
  EXPECT_EQ(clock.TargetFps(), 45);
  FPSManager::DestroyInstance();
}

TEST(FPSManager, ConfiguredRateFromTheBuildFile) {
  QTemporaryDir dir;
  // 120 is accepted and 1000 is not, so the upper limit lies between them.
  const struct {
    const char* json;
    int expected;
  } cases[] = {
      {R"({"fps": 30})", 30}, {R"({"fps": 0})", 60}, {R"({"fps": "fast"})", 60}, {R"({"fps": 1000})", 60},
      {R"({})", 60},          {R"(not json)", 60},   {R"({"fps": 120})", 120},
  };
  for (const auto& c : cases) {
    const QString path = dir.filePath("build.json");
    QFile file(path);
    // Every case rewrites the same file, so the previous content must be cut off.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.json);
    file.close();
    EXPECT_EQ(FPSManager::ConfiguredFps(path), c.expected) << c.json;
  }
  EXPECT_EQ(FPSManager::ConfiguredFps(dir.filePath("missing.json")), 60);
}

}  // namespace
