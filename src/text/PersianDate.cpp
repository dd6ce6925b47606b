/*
 * Converts between day numbers counted from 1970-01-01 and Solar Hijri dates, in integer
 * arithmetic with no mutable shared state. NowruzDay finds the first day of a year from one anchor
 * date and a leap count, and FromDayNumber inverts it; conversions both ways rest on this pair.
 * Date-times are cut to whole days before they are converted. Month steps go through
 * AddPersianMonths, which the next-month and next-season functions call from the first of a month.
 */
#include "text/PersianDate.h"

#include <algorithm>
#include <array>

namespace dana::text {
namespace {

using std::chrono::days;
using std::chrono::local_days;

constexpr int64_t kCycleYears = 33;
constexpr int64_t kLeapsPerCycle = 8;
constexpr int64_t kCycleDays = kCycleYears * 365 + kLeapsPerCycle;
constexpr std::array<int64_t, kLeapsPerCycle> kLeapRemainders{1, 5, 9, 13, 17, 22, 26, 30};

// 1 Farvardin 1404 fell on 21 March 2025; every other year is counted from there.
constexpr int64_t kAnchorYear = 1404;
constexpr int64_t kAnchorNowruz =
    std::chrono::sys_days{std::chrono::year{2025} / std::chrono::March / 21}.time_since_epoch().count();

constexpr int64_t kFirstHalfDays = 6 * 31;

// Rounds toward negative infinity, where plain division rounds toward zero: FloorDiv(-1, 33) is
// -1, so the remainder taken from it stays within 0 to 32.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Leap years among 1..n (for n < 1 the matching negative count), so that
// LeapsThrough(n) - LeapsThrough(n - 1) is 1 exactly when n is a leap year.
constexpr int64_t LeapsThrough(int64_t n) {
  // For 1403 this gives 42 cycles and remainder 17, so 42 * 8 + 5 = 341; 1402 gives 340, which
  // makes 1403 a leap year.
  const int64_t cycles = FloorDiv(n, kCycleYears);
  const int64_t remainder = n - cycles * kCycleYears;
  int64_t count = cycles * kLeapsPerCycle;
  for (int64_t r : kLeapRemainders) count += r <= remainder;
  return count;
}

// Days since 1970-01-01 of 1 Farvardin of `year`.
constexpr int64_t NowruzDay(int64_t year) {
  // Leaps are counted through the year before, because a leap day ends its year and so moves only
  // the following Nowruz.
  return kAnchorNowruz + (year - kAnchorYear) * 365 + LeapsThrough(year - 1) - LeapsThrough(kAnchorYear - 1);
}

PersianYmd FromDayNumber(int64_t day) {
  // The mean year length gives only an estimate; the loops then settle it so that NowruzDay(year)
  // <= day < NowruzDay(year + 1).
  int64_t year = kAnchorYear + FloorDiv((day - kAnchorNowruz) * kCycleYears, kCycleDays);
  while (NowruzDay(year + 1) <= day) ++year;
  while (NowruzDay(year) > day) --year;
  const int64_t dayOfYear = day - NowruzDay(year);
  PersianYmd result;
  result.Year = static_cast<int32_t>(year);
  if (dayOfYear < kFirstHalfDays) {
    result.Month = static_cast<int32_t>(dayOfYear / 31 + 1);
    result.Day = static_cast<int32_t>(dayOfYear % 31 + 1);
  } else {
    // Day 365 of a leap year, counted from 0, leaves 179: month 7 + 5 = 12, day 29 + 1 = 30.
    const int64_t rest = dayOfYear - kFirstHalfDays;
    result.Month = static_cast<int32_t>(7 + rest / 30);
    result.Day = static_cast<int32_t>(rest % 30 + 1);
  }
  return result;
}

int64_t DayOfYearStart(int32_t month) {
  return month <= 6 ? (month - 1) * 31 : kFirstHalfDays + (month - 7) * 30;
}

// Floor, not truncation, keeps times before 1970 on their own day.
local_days StartOfDay(LocalDateTime dateTime) {
  return std::chrono::floor<days>(dateTime);
}

// Has no overflow check; the caller passes at most four characters. On failure `value` may hold a
// partial number.
bool ReadDigits(std::string_view text, int32_t& value) {
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

}  // namespace

bool PersianDate::IsLeapYear(int32_t year) {
  return LeapsThrough(year) != LeapsThrough(int64_t{year} - 1);
}

int32_t PersianDate::DaysInMonth(int32_t year, int32_t month) {
  if (month < 1 || month > 12) return 0;
  if (month <= 6) return 31;
  if (month <= 11) return 30;
  return IsLeapYear(year) ? 30 : 29;
}

local_days PersianDate::Nowruz(int32_t year) {
  return local_days{days{NowruzDay(year)}};
}

PersianYmd PersianDate::ToPersian(LocalDateTime dateTime) {
  return FromDayNumber(StartOfDay(dateTime).time_since_epoch().count());
}

std::optional<local_days> PersianDate::ToGregorian(PersianYmd date) {
  if (date.Year < 1 || date.Year > 9999) return std::nullopt;
  // Also rejects a bad month, for which DaysInMonth returns 0.
  if (date.Day < 1 || date.Day > DaysInMonth(date.Year, date.Month)) return std::nullopt;
  return local_days{days{NowruzDay(date.Year) + DayOfYearStart(date.Month) + date.Day - 1}};
}

LocalDateTime PersianDate::AddPersianMonths(LocalDateTime dateTime, int32_t months) {
  const local_days day = StartOfDay(dateTime);
  const auto timeOfDay = dateTime - day;
  const PersianYmd from = FromDayNumber(day.time_since_epoch().count());
  // Months are counted from 0 across years: Esfand 1403 plus 1 is 1403 * 12 + 11 + 1 = 16848,
  // which splits back into 1404, month 1.
  const int64_t monthIndex = int64_t{from.Year} * 12 + (from.Month - 1) + months;
  PersianYmd to;
  to.Year = static_cast<int32_t>(FloorDiv(monthIndex, 12));
  to.Month = static_cast<int32_t>(monthIndex - int64_t{to.Year} * 12 + 1);
  to.Day = std::min(from.Day, DaysInMonth(to.Year, to.Month));
  const int64_t target = NowruzDay(to.Year) + DayOfYearStart(to.Month) + to.Day - 1;
  return local_days{days{target}} + timeOfDay;
}

int32_t PersianDate::GetPersianYear(LocalDateTime date) {
  return ToPersian(date).Year;
}

int32_t PersianDate::GetPersianMonth(LocalDateTime date) {
  return ToPersian(date).Month;
}

int32_t PersianDate::GetPersianSeason(LocalDateTime date) {
  return (GetPersianMonth(date) - 1) / 3 + 1;
}

std::optional<LocalDateTime> PersianDate::ToGregorianDateTime(std::string_view text) {
  if (text.size() != 10 || text[4] != '/' || text[7] != '/') return std::nullopt;
  PersianYmd date;
  if (!ReadDigits(text.substr(0, 4), date.Year) || !ReadDigits(text.substr(5, 2), date.Month) ||
      !ReadDigits(text.substr(8, 2), date.Day)) {
    return std::nullopt;
  }
  const auto day = ToGregorian(date);
  if (!day) return std::nullopt;
  return LocalDateTime{*day};
}

LocalDateTime PersianDate::NextPersianMonth(LocalDateTime date) {
  const PersianYmd now = ToPersian(date);
  // Starting from day 1 drops the time of day and means the day is never shortened to fit the
  // target month.
  return AddPersianMonths(local_days{days{NowruzDay(now.Year) + DayOfYearStart(now.Month)}}, 1);
}

LocalDateTime PersianDate::NextPersianSeason(LocalDateTime date) {
  const PersianYmd now = ToPersian(date);
  // Month 5 gives 6, so the added month lands on 7; month 12 rolls into the next year.
  const int32_t lastMonthOfSeason = 3 * ((now.Month - 1) / 3 + 1);
  return AddPersianMonths(local_days{days{NowruzDay(now.Year) + DayOfYearStart(lastMonthOfSeason)}}, 1);
}

LocalDateTime PersianDate::NextPersianWeek(LocalDateTime date) {
  const local_days today = StartOfDay(date);
  const unsigned weekday = std::chrono::weekday{today}.c_encoding();  // Sunday 0 ... Saturday 6
  // Saturday gives 7 - 0 = 7 days, Sunday 6 and Friday 1, so the result is never today.
  return today + days{7 - (weekday + 1) % 7};
}

}  // namespace dana::text
