#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "text/LocalTime.h"

namespace {

using namespace std::chrono;

// Runs the test under a fixed time zone and restores the process's own afterwards.
class FixedZone : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", "IRST-3:30", 1);  // Iran Standard Time, no daylight saving
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(FixedZone, LocalReadingAddsTheZoneOffset) {
  // Finer than 100 ns is cut off.
  const sys_time<nanoseconds> instant =
      sys_days{2025y / March / 20} + hours{20} + minutes{30} + nanoseconds{750};
  EXPECT_EQ(dana::text::ToLocalDateTime(instant), local_days{2025y / March / 21} + nanoseconds{700});
}

}  // namespace
