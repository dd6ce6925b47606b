/*
 * Shifts an instant by the UTC offset that the C library reports for that very moment and keeps
 * the sum as zone-less ticks.
 */
#include "text/LocalTime.h"

#include <ctime>

namespace dana::text {

LocalDateTime ToLocalDateTime(std::chrono::system_clock::time_point instant) {
  using namespace std::chrono;
  const auto ticks = floor<LocalTicks>(instant);
  const std::time_t seconds = system_clock::to_time_t(floor<std::chrono::seconds>(ticks));
  std::tm parts{};
  long offset = 0;
  // If the lookup fails, the offset stays 0 and the result is the UTC reading.
  if (localtime_r(&seconds, &parts) != nullptr) offset = parts.tm_gmtoff;
  return LocalDateTime{ticks.time_since_epoch() + std::chrono::seconds{offset}};
}

LocalDateTime LocalNow() {
  return ToLocalDateTime(std::chrono::system_clock::now());
}

}  // namespace dana::text
