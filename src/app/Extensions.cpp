/*
 * Turns the distance between two local times into a Persian "ago" phrase, and holds the
 * process-wide random generator with its mutex. The phrase comes from a ladder of upper bounds
 * tested from the smallest up, so each test relies on the earlier ones having failed. The
 * generator and its mutex are handed out separately, and a caller must hold the mutex for as long
 * as it draws numbers.
 */
#include "app/Extensions.h"

#include <chrono>
#include <cstdint>
#include <limits>

namespace dana::app {
namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

// |a - b|, saturated instead of overflowing for moments far apart.
text::LocalDateTime::duration Distance(text::LocalDateTime a, text::LocalDateTime b) {
  int64_t difference = 0;
  // The lowest int64 value is caught too, because it has no positive counterpart and negating it
  // below would overflow.
  if (__builtin_sub_overflow(a.time_since_epoch().count(), b.time_since_epoch().count(), &difference) ||
      difference == std::numeric_limits<int64_t>::min()) {
    return text::LocalDateTime::duration::max();
  }
  return text::LocalDateTime::duration{difference < 0 ? -difference : difference};
}

std::string Counted(int64_t count, const char* suffix) {
  return std::to_string(count) + suffix;
}

}  // namespace

std::string Extensions::ToPersianElapsedTimeString(text::LocalDateTime now, text::LocalDateTime moment) {
  // Part seconds are dropped, so 119.9 s still reads as one minute and 120 s is the first to be
  // counted, as 2.
  const int64_t s = std::chrono::floor<std::chrono::seconds>(Distance(now, moment)).count();
  const int64_t days = s / kDay;
  if (s < kMinute) return "لحظاتی پیش";
  if (s < 2 * kMinute) return "یک دقیقه پیش";
  if (s < kHour) return Counted(s / kMinute, " دقیقه پیش");
  if (s < 2 * kHour) return "یک ساعت پیش";
  if (s < kDay) return Counted(s / kHour, " ساعت پیش");
  if (s < 2 * kDay) return "دیروز";
  if (s < 30 * kDay) return Counted(days, " روز پیش");
  if (s < 360 * kDay) {
    // A month is 30 days here: 59 days give 1 and the fixed phrase, 60 give 2, and 359 give 11.
    const int64_t months = days / 30;
    return months < 2 ? "یک ماه پیش" : Counted(months, " ماه پیش");
  }
  // Years use 365 days although this branch begins at 360, so 360 to 364 days give 0; the test
  // below 2 turns both 0 and 1 into the one-year phrase.
  const int64_t years = days / 365;
  return years < 2 ? "یک سال پیش" : Counted(years, " سال پیش");
}

std::string Extensions::ToPersianElapsedTimeString(text::LocalDateTime moment) {
  return ToPersianElapsedTimeString(text::LocalNow(), moment);
}

std::mt19937_64& Extensions::SharedGenerator() {
  static std::mt19937_64 generator(
      static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
  return generator;
}

std::mutex& Extensions::SharedGeneratorMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace dana::app
