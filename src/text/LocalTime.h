#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>

namespace dana::text {

// A wall-clock date and time without a time zone, as the calendar functions and the relative-time
// phrases work on them. 100-ns ticks, the resolution of the server's date texts and the same type as
// wire::DateTime::ClockPoint; the range (about 29,000 years) keeps every date a server may send.
// local_days, local_seconds and finer local times up to 100 ns convert to it implicitly.
using LocalTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using LocalDateTime = std::chrono::local_time<LocalTicks>;

// The machine's wall-clock reading of an instant (its configured time zone, daylight saving included).
LocalDateTime ToLocalDateTime(std::chrono::system_clock::time_point instant);

// The machine's wall clock now.
LocalDateTime LocalNow();

}  // namespace dana::text
