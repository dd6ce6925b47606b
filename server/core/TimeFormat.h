#pragma once

#include "core/Clock.h"
#include "wire/DateTime.h"

namespace dana::server {

// A time as it goes on the wire: the Tehran clock time with its offset (+03:30; Iran keeps
// standard time all year), e.g. "2024-03-20T15:30:00.123+03:30".
inline wire::DateTime ToTehranDateTime(TimePoint t) {
  using namespace std::chrono;
  constexpr minutes kOffset{3 * 60 + 30};
  const auto ticks = time_point_cast<wire::DateTime::Ticks>(t);
  return wire::DateTime::FromClock(wire::DateTime::ClockPoint{ticks.time_since_epoch() + kOffset}, kOffset);
}

}  // namespace dana::server
