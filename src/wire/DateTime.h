#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace dana::wire {

// A point in time as an ISO 8601 text carries it: the clock time written in the text and,
// when the text has one, its offset from UTC ("Z" counts as offset 0). Nothing is converted
// on reading, so the offset a server wrote is kept and written back unchanged.
struct DateTime {
  // 100-ns ticks, the resolution of the texts the server writes (up to 7 fraction digits).
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  using ClockPoint = std::chrono::local_time<Ticks>;
  using UtcPoint = std::chrono::sys_time<Ticks>;

  ClockPoint clock{};                          // the clock time as written
  std::optional<std::chrono::minutes> offset;  // absent when the text had no offset

  // The clock time with its offset dropped: "10:00+03:30" gives 10:00.
  ClockPoint ClockTime() const { return clock; }
  // The same text without its offset.
  DateTime WithoutOffset() const { return DateTime{clock, std::nullopt}; }
  // The instant in UTC; a time without offset is taken as UTC.
  UtcPoint ToUtc() const;

  // Reads "YYYY-MM-DD[(T| )hh:mm[:ss[.fraction]]][Z|+hh:mm|-hh:mm|+hhmm|+hh]".
  // Returns nothing for any other text or an impossible date or time.
  static std::optional<DateTime> Parse(std::string_view text);
  // Writes "YYYY-MM-DDThh:mm:ss[.fraction][+hh:mm]", fraction digits without trailing zeros.
  std::string ToString() const;

  static DateTime FromClock(ClockPoint clock, std::optional<std::chrono::minutes> offset = std::nullopt) {
    return DateTime{clock, offset};
  }

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace dana::wire
