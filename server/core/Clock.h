#pragma once

#include <chrono>
#include <functional>

namespace dana::server {

using TimePoint = std::chrono::system_clock::time_point;

// Source of the current time for every expiry and rate decision. The server uses the
// system clock; tests hand in one they can move forward.
using Clock = std::function<TimePoint()>;

inline Clock SystemClock() {
  return [] { return std::chrono::system_clock::now(); };
}

// Seconds since the Unix epoch, the form times are stored in.
inline int64_t ToUnixSeconds(TimePoint t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace dana::server
