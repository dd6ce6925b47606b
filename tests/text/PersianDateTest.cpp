/*
 * Checks conversion between Persian and Gregorian dates, parsing of date texts, month arithmetic
 * and the start of the next month, season and week. A table of Nowruz days is the reference for
 * the calendar tests: the distance between two neighbouring rows gives a year's length, and from
 * that follow its leap status and the length of Esfand. The later tests use hand-picked dates
 * instead, written as Gregorian moments with their Persian date in a comment or case name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "text/PersianDate.h"

namespace {

using namespace std::chrono;
using dana::text::LocalDateTime;
using dana::text::PersianDate;
using dana::text::PersianYmd;

// 1 Farvardin of each year on the official calendar: the day of the March equinox when it falls
// before noon Iran time (08:30 UTC), else the day after. Every one of these Nowruz days is in March.
struct Nowruz {
  int persianYear;
  int gregorianYear;
  unsigned marchDay;
};
// Rows must stay consecutive and in order, because the tests subtract each day from the next
// row's. The last row, 1481, only closes 1480: loops that need a year's length stop one row
// earlier.
const std::vector<Nowruz> kOfficialNowruz = {
    {1380, 2001, 21}, {1381, 2002, 21}, {1382, 2003, 21}, {1383, 2004, 20}, {1384, 2005, 21},
    {1385, 2006, 21}, {1386, 2007, 21}, {1387, 2008, 20}, {1388, 2009, 21}, {1389, 2010, 21},
    {1390, 2011, 21}, {1391, 2012, 20}, {1392, 2013, 21}, {1393, 2014, 21}, {1394, 2015, 21},
    {1395, 2016, 20}, {1396, 2017, 21}, {1397, 2018, 21}, {1398, 2019, 21}, {1399, 2020, 20},
    {1400, 2021, 21}, {1401, 2022, 21}, {1402, 2023, 21}, {1403, 2024, 20}, {1404, 2025, 21},
    {1405, 2026, 21}, {1406, 2027, 21}, {1407, 2028, 20}, {1408, 2029, 20}, {1409, 2030, 21},
    {1410, 2031, 21}, {1411, 2032, 20}, {1412, 2033, 20}, {1413, 2034, 21}, {1414, 2035, 21},
    {1415, 2036, 20}, {1416, 2037, 20}, {1417, 2038, 21}, {1418, 2039, 21}, {1419, 2040, 20},
    {1420, 2041, 20}, {1421, 2042, 21}, {1422, 2043, 21}, {1423, 2044, 20}, {1424, 2045, 20},
    {1425, 2046, 21}, {1426, 2047, 21}, {1427, 2048, 20}, {1428, 2049, 20}, {1429, 2050, 21},
    {1430, 2051, 21}, {1431, 2052, 20}, {1432, 2053, 20}, {1433, 2054, 21}, {1434, 2055, 21},
    {1435, 2056, 20}, {1436, 2057, 20}, {1437, 2058, 21}, {1438, 2059, 21}, {1439, 2060, 20},
    {1440, 2061, 20}, {1441, 2062, 20}, {1442, 2063, 21}, {1443, 2064, 20}, {1444, 2065, 20},
    {1445, 2066, 20}, {1446, 2067, 21}, {1447, 2068, 20}, {1448, 2069, 20}, {1449, 2070, 20},
    {1450, 2071, 21}, {1451, 2072, 20}, {1452, 2073, 20}, {1453, 2074, 20}, {1454, 2075, 21},
    {1455, 2076, 20}, {1456, 2077, 20}, {1457, 2078, 20}, {1458, 2079, 21}, {1459, 2080, 20},
    {1460, 2081, 20}, {1461, 2082, 20}, {1462, 2083, 21}, {1463, 2084, 20}, {1464, 2085, 20},
    {1465, 2086, 20}, {1466, 2087, 21}, {1467, 2088, 20}, {1468, 2089, 20}, {1469, 2090, 20},
    {1470, 2091, 21}, {1471, 2092, 20}, {1472, 2093, 20}, {1473, 2094, 20}, {1474, 2095, 20},
    {1475, 2096, 20}, {1476, 2097, 20}, {1477, 2098, 20}, {1478, 2099, 20}, {1479, 2100, 21},
    {1480, 2101, 21}, {1481, 2102, 21},
};

local_days NowruzDay(const Nowruz& n) {
  return local_days{year{n.gregorianYear} / March / n.marchDay};
}

// Builds a local moment from a Gregorian date; without a time it is midnight, which is what the
// parsing and period tests expect as a result.
LocalDateTime At(int y, unsigned m, unsigned d, int hour = 0, int minute = 0, int second = 0) {
  return local_days{year{y} / m / d} + hours{hour} + minutes{minute} + seconds{second};
}

// Month lengths of a common year; Esfand has 30 days in a leap year.
constexpr int kMonthLengths[12] = {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29};

TEST(PersianCalendar, NowruzFallsOnTheOfficialDay) {
  for (const auto& n : kOfficialNowruz) {
    SCOPED_TRACE(n.persianYear);
    // The same day is reached three ways: directly, as 1 Farvardin converted to Gregorian, and
    // back from the Gregorian day.
    EXPECT_EQ(PersianDate::Nowruz(n.persianYear), NowruzDay(n));
    EXPECT_EQ(PersianDate::ToGregorian({n.persianYear, 1, 1}), NowruzDay(n));
    EXPECT_EQ(PersianDate::ToPersian(NowruzDay(n)), (PersianYmd{n.persianYear, 1, 1}));
  }
}

TEST(PersianCalendar, LeapYearsAreThoseOf366Days) {
  for (std::size_t i = 0; i + 1 < kOfficialNowruz.size(); ++i) {
    const auto& n = kOfficialNowruz[i];
    SCOPED_TRACE(n.persianYear);
    // For 1403 this runs from 20 March 2024 to 21 March 2025, 366 days, so the year is leap; 1404
    // runs to 21 March 2026, 365 days.
    const auto length = (NowruzDay(kOfficialNowruz[i + 1]) - NowruzDay(n)).count();
    // Guards the table itself: a mistyped row that makes a year too short or too long stops the
    // test here instead of blaming the calendar code.
    ASSERT_TRUE(length == 365 || length == 366);
    EXPECT_EQ(PersianDate::IsLeapYear(n.persianYear), length == 366);
    EXPECT_EQ(PersianDate::DaysInMonth(n.persianYear, 12), length == 366 ? 30 : 29);
  }
}

TEST(PersianCalendar, YearsWhereSimpleRulesGoWrong) {
  // 1403 and not 1404 is leap (Nowruz 1404 on 21 March 2025); after 1403 comes a five-year gap.
  EXPECT_TRUE(PersianDate::IsLeapYear(1403));
  EXPECT_FALSE(PersianDate::IsLeapYear(1404));
  EXPECT_EQ(PersianDate::Nowruz(1404), local_days{2025y / March / 21});
  // A plain four-year step from 1403 would make this year leap.
  EXPECT_FALSE(PersianDate::IsLeapYear(1407));
  EXPECT_TRUE(PersianDate::IsLeapYear(1408));
  // Qt's Jalali calendar makes 1437 and 1470 leap instead of these two.
  EXPECT_TRUE(PersianDate::IsLeapYear(1436));
  EXPECT_FALSE(PersianDate::IsLeapYear(1437));
  // The start of 1437 shows that 1436 had 366 days: it began on 20 March 2057, and 365 days would
  // have ended it one day earlier.
  EXPECT_EQ(PersianDate::Nowruz(1437), local_days{2058y / March / 21});
  EXPECT_TRUE(PersianDate::IsLeapYear(1469));
  EXPECT_FALSE(PersianDate::IsLeapYear(1470));
  EXPECT_EQ(PersianDate::Nowruz(1470), local_days{2091y / March / 21});
}

// Every day of 1380-1480 both ways: the months have their lengths, in order, from Nowruz on, and
// the day after the end of each month does not exist.
TEST(PersianCalendar, EveryDayConvertsBothWays) {
  for (std::size_t i = 0; i + 1 < kOfficialNowruz.size(); ++i) {
    const auto& n = kOfficialNowruz[i];
    const bool leap = (NowruzDay(kOfficialNowruz[i + 1]) - NowruzDay(n)).count() == 366;
    // Set once per year and then advanced day by day through all twelve months, so a month of the
    // wrong length would shift every later comparison.
    local_days day = NowruzDay(n);
    for (int month = 1; month <= 12; ++month) {
      const int length = kMonthLengths[month - 1] + (month == 12 && leap ? 1 : 0);
      ASSERT_EQ(PersianDate::DaysInMonth(n.persianYear, month), length) << n.persianYear << "/" << month;
      for (int d = 1; d <= length; ++d, day += days{1}) {
        const PersianYmd persian{n.persianYear, month, d};
        ASSERT_EQ(PersianDate::ToGregorian(persian), day) << n.persianYear << "/" << month << "/" << d;
        // A time late in the day must still give the same date, so the time of day is cut off and
        // not rounded.
        ASSERT_EQ(PersianDate::ToPersian(day + hours{23} + minutes{59}), persian);
      }
      // The day after a month's end gives no date and does not roll over into the next month, for
      // example 1403/07/31 or 1404/12/30.
      EXPECT_EQ(PersianDate::ToGregorian({n.persianYear, month, length + 1}), std::nullopt);
    }
    // The twelve months must fill the year exactly: 6 * 31 + 5 * 30 + 29 = 365 days, or 366 with
    // the leap day.
    EXPECT_EQ(day, NowruzDay(kOfficialNowruz[i + 1]));
  }
}

TEST(PersianCalendar, KnownDates) {
  struct Case {
    PersianYmd persian;
    local_days gregorian;
  };
  // The first row lies before the range of the Nowruz table. The others sit at month and year
  // edges: 1 Mehr comes 186 days after Nowruz, so it is 22 September in 1403 but 23 September in
  // 1404, whose Nowruz is a day later.
  const Case cases[] = {
      {{1357, 11, 22}, local_days{1979y / February / 11}}, {{1402, 12, 29}, local_days{2024y / March / 19}},
      {{1403, 7, 1}, local_days{2024y / September / 22}},  {{1403, 9, 30}, local_days{2024y / December / 20}},
      {{1403, 10, 1}, local_days{2024y / December / 21}},  {{1403, 12, 30}, local_days{2025y / March / 20}},
      {{1404, 4, 1}, local_days{2025y / June / 22}},       {{1404, 7, 1}, local_days{2025y / September / 23}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.persian.Year << "/" << c.persian.Month << "/" << c.persian.Day);
    EXPECT_EQ(PersianDate::ToGregorian(c.persian), c.gregorian);
    EXPECT_EQ(PersianDate::ToPersian(c.gregorian), c.persian);
  }
}

TEST(PersianCalendar, YearMonthAndSeasonOfADate) {
  struct Case {
    LocalDateTime date;
    int year, month, season;
  };
  // The rows come in pairs around the four season changes, the last day of one season and the
  // first of the next. A season is three months, (month - 1) / 3 + 1 in whole numbers: month 6
  // gives 2 and month 7 gives 3.
  const Case cases[] = {
      {At(2025, 3, 20, 23, 59, 59), 1403, 12, 4},  // last second of 1403
      {At(2025, 3, 21), 1404, 1, 1},
      {At(2025, 6, 21, 12), 1404, 3, 1},  // 31 Khordad
      {At(2025, 6, 22), 1404, 4, 2},      // 1 Tir
      {At(2025, 9, 22, 18), 1404, 6, 2},  // 31 Shahrivar
      {At(2025, 9, 23), 1404, 7, 3},      // 1 Mehr
      {At(2025, 12, 21), 1404, 9, 3},     // 30 Azar
      {At(2025, 12, 22), 1404, 10, 4},    // 1 Dey
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "/" << c.month);
    EXPECT_EQ(PersianDate::GetPersianYear(c.date), c.year);
    EXPECT_EQ(PersianDate::GetPersianMonth(c.date), c.month);
    EXPECT_EQ(PersianDate::GetPersianSeason(c.date), c.season);
  }
}

TEST(PersianDateText, ParsesTheFixedLayout) {
  EXPECT_EQ(PersianDate::ToGregorianDateTime("1403/07/01"), At(2024, 9, 22));
  // Valid only because 1403 is leap; the same day in 1404 is among the rejected texts below.
  EXPECT_EQ(PersianDate::ToGregorianDateTime("1403/12/30"), At(2025, 3, 20));
  EXPECT_EQ(PersianDate::ToGregorianDateTime("1404/01/01"), At(2025, 3, 21));
}

TEST(PersianDateText, RejectsOtherTextsAndMissingDates) {
  // Two kinds of text must fail: dates that do not exist (day 31 in a 30-day month, month 13 or 0,
  // day 0, year 0) and texts off the fixed layout of four, two and two ASCII digits with slashes.
  // "+403" is there because a general number parser could accept the sign, and the last text
  // because its digits are Persian.
  const char* texts[] = {
      "",           "1404/12/30",  // Esfand 1404 has 29 days
      "1403/07/31", "1403/13/01",  "1403/00/10",  "1403/05/00", "0000/01/01", "1403-07-01", "140/07/01",
      "1403/7/1",   "1403/07/01 ", " 1403/07/01", "+403/07/01", "1403/0a/01", "۱۴۰۳/۰۷/۰۱",
  };
  for (const char* text : texts) EXPECT_EQ(PersianDate::ToGregorianDateTime(text), std::nullopt) << text;
}

TEST(PersianDateArithmetic, AddingMonthsKeepsTheTimeAndClampsTheDay) {
  struct Case {
    LocalDateTime from;
    int months;
    LocalDateTime expected;
  };
  // The month is moved first, then the day is cut to the length of the target month, and the time
  // of day is kept. Going back one month from Farvardin wraps to month 12 of the year before. In
  // the row with -12 the Persian day stays 15 Farvardin while the Gregorian one moves from 3 to 4
  // April, because Nowruz 1402 fell a day later than Nowruz 1403.
  const Case cases[] = {
      {At(2024, 9, 21, 8, 30), 1, At(2024, 10, 21, 8, 30)},  // 31 Shahrivar -> 30 Mehr 1403
      {At(2025, 3, 20, 17), 12, At(2026, 3, 20, 17)},        // 30 Esfand 1403 -> 29 Esfand 1404
      {At(2024, 4, 3), -1, At(2024, 3, 5)},                  // 15 Farvardin 1403 -> 15 Esfand 1402
      {At(2024, 4, 3), -12, At(2023, 4, 4)},                 // -> 15 Farvardin 1402
      {At(2024, 4, 3), 0, At(2024, 4, 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PersianDate::AddPersianMonths(c.from, c.months), c.expected) << c.months;
  }
}

// One row for the three period tests; the name is printed on failure, since the Gregorian moments
// do not show which Persian edge was meant.
struct PeriodCase {
  const char* name;
  LocalDateTime now;
  LocalDateTime expected;
};

TEST(PersianPeriods, NextMonthStartsAtMidnightOfTheFirstDay) {
  // The result is strictly later than the given moment: the last tick of 31 Shahrivar gives 1
  // Mehr, but 1 Mehr at 00:00 already gives 1 Aban, a whole month on.
  const PeriodCase cases[] = {
      {"1 Shahrivar 1403 00:00", At(2024, 8, 22), At(2024, 9, 22)},
      {"15 Shahrivar 1403 13:45", At(2024, 9, 5, 13, 45), At(2024, 9, 22)},
      {"31 Shahrivar 1403, last tick", At(2024, 9, 22) - LocalDateTime::duration{1}, At(2024, 9, 22)},
      {"1 Mehr 1403 00:00 is already the new month", At(2024, 9, 22), At(2024, 10, 22)},
      {"30 Esfand 1403 (leap)", At(2025, 3, 20, 12), At(2025, 3, 21)},
      {"29 Esfand 1404", At(2026, 3, 20, 23, 59), At(2026, 3, 21)},
      {"30 Bahman 1403", At(2025, 2, 18), At(2025, 2, 19)},
  };
  for (const auto& c : cases) EXPECT_EQ(PersianDate::NextPersianMonth(c.now), c.expected) << c.name;
}

TEST(PersianPeriods, NextSeasonStartsOnMonthOneFourSevenOrTen) {
  // The next season begins in month season * 3 + 1. For months 10 to 12 that is 13, which wraps to
  // month 1 of the following year, so 10 Bahman 1403 leads to 1 Farvardin 1404.
  const PeriodCase cases[] = {
      {"1 Farvardin 1403", At(2024, 3, 20), At(2024, 6, 21)},
      {"31 Khordad 1403", At(2024, 6, 20, 23), At(2024, 6, 21)},
      {"1 Tir 1403", At(2024, 6, 21), At(2024, 9, 22)},
      {"31 Shahrivar 1403", At(2024, 9, 21), At(2024, 9, 22)},
      {"15 Azar 1403", At(2024, 12, 5, 9), At(2024, 12, 21)},
      {"1 Dey 1403", At(2024, 12, 21), At(2025, 3, 21)},
      {"10 Bahman 1403 (month 11)", At(2025, 1, 29, 18), At(2025, 3, 21)},
      {"30 Esfand 1403 (month 12)", At(2025, 3, 20, 23, 59, 59), At(2025, 3, 21)},
      {"20 Bahman 1404 (month 11)", At(2026, 2, 9), At(2026, 3, 21)},
  };
  for (const auto& c : cases) EXPECT_EQ(PersianDate::NextPersianSeason(c.now), c.expected) << c.name;
}

// The distance is one to seven days and never zero: seven from a Saturday, even at 00:00, six from
// Sunday, three from Wednesday and one from Friday.
TEST(PersianPeriods, NextWeekStartsOnTheComingSaturday) {
  // 21 September 2024 was a Saturday.
  const PeriodCase cases[] = {
      {"Saturday 10:00: a week later, not today", At(2024, 9, 21, 10), At(2024, 9, 28)},
      {"Saturday 00:00", At(2024, 9, 21), At(2024, 9, 28)},
      {"Sunday", At(2024, 9, 22, 8), At(2024, 9, 28)},
      {"Wednesday", At(2024, 9, 25, 20), At(2024, 9, 28)},
      {"Friday 23:59", At(2024, 9, 27, 23, 59), At(2024, 9, 28)},
  };
  for (const auto& c : cases) EXPECT_EQ(PersianDate::NextPersianWeek(c.now), c.expected) << c.name;
  // The remaining time counts from the given moment and not from its midnight: seven days less the
  // ten hours already gone.
  EXPECT_EQ(PersianDate::NextPersianWeek(At(2024, 9, 21, 10)) - At(2024, 9, 21, 10), days{6} + hours{14});
  EXPECT_EQ(PersianDate::NextPersianWeek(At(2024, 9, 27, 23, 59)) - At(2024, 9, 27, 23, 59), minutes{1});
}

}  // namespace
