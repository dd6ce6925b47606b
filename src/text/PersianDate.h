#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/LocalTime.h"

namespace dana::text {

// A day of the Solar Hijri (Iranian) calendar.
struct PersianYmd {
  int32_t Year = 1;
  int32_t Month = 1;  // 1 (Farvardin) to 12 (Esfand)
  int32_t Day = 1;    // 1 to 31

  friend bool operator==(const PersianYmd&, const PersianYmd&) = default;
};

// The Solar Hijri calendar and the leaderboard periods built on it. The year begins at Nowruz;
// months 1-6 have 31 days, 7-11 have 30 and 12 has 29, or 30 in a leap year. Seasons are months
// 1-3, 4-6, 7-9 and 10-12. Every date-time is a local one; a period boundary is 00:00 of its first day.
//
// Leap years follow the 33-year cycle (years whose remainder by 33 is 1, 5, 9, 13, 17, 22, 26 or 30).
// The official calendar starts its year on the day of the March equinox when the equinox falls before
// noon Iran time, else on the next day; the cycle gives the same years from 1210 to 1633 AP (closest
// calls in this century: 1470 and 1474, with the equinox 11 and 16 minutes from noon). Outside that
// span it is a proleptic extension. Qt's Jalali calendar (QCalendar) differs from the official
// one in that span (it makes 1437 and 1470 leap instead of 1436 and 1469), so use these functions.
class PersianDate {
 public:
  static bool IsLeapYear(int32_t year);
  // 0 when `month` is not 1-12.
  static int32_t DaysInMonth(int32_t year, int32_t month);
  // 1 Farvardin of `year`.
  static std::chrono::local_days Nowruz(int32_t year);

  static PersianYmd ToPersian(LocalDateTime dateTime);
  // Empty when the year is not 1-9999 or the month or day does not exist in it.
  static std::optional<std::chrono::local_days> ToGregorian(PersianYmd date);
  // Moves by whole Persian months, keeping the time of day; a day past the end of the target month
  // becomes its last day (31 Shahrivar + 1 month = 30 Mehr).
  static LocalDateTime AddPersianMonths(LocalDateTime dateTime, int32_t months);

  static int32_t GetPersianYear(LocalDateTime date);
  // 1-12.
  static int32_t GetPersianMonth(LocalDateTime date);
  // 1-4.
  static int32_t GetPersianSeason(LocalDateTime date);

  // Parses "YYYY/MM/DD" (ASCII digits, exactly that layout) as a Persian date and gives 00:00 on it.
  // Empty for any other text or for a date that does not exist.
  static std::optional<LocalDateTime> ToGregorianDateTime(std::string_view text);

  // 00:00 on the first day of the Persian month after the one `date` is in.
  static LocalDateTime NextPersianMonth(LocalDateTime date);
  // 00:00 on the first day of the next season: 1 Tir, 1 Mehr, 1 Dey, or 1 Farvardin of the next year.
  static LocalDateTime NextPersianSeason(LocalDateTime date);
  // 00:00 on the coming Saturday, the first day of the Persian week; on a Saturday, the next one.
  static LocalDateTime NextPersianWeek(LocalDateTime date);
};

}  // namespace dana::text
