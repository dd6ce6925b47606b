/*
 * Pins down how DateTime turns text into a time and back. Parse gives an optional, empty for text
 * it refuses, and ToString writes one normal form whatever form was read. A time keeps its offset
 * apart from the clock reading, so the conversions can either ignore the offset or apply it.
 */
#include <gtest/gtest.h>

#include "wire/DateTime.h"

namespace {

using dana::wire::DateTime;
using namespace std::chrono;

TEST(DateTime, ReadsTheFormsServersWrite) {
  struct Case {
    const char* text;
    const char* written;
    std::optional<int> offsetMinutes;
  };
  // At most seven fraction digits survive, and the rest are cut, not rounded: .123456789 becomes
  // .1234567, where rounding would give .1234568. Trailing zeros go, so .500 becomes .5. Z turns
  // into +00:00 with offset 0, which differs from having no offset at all.
  const Case cases[] = {
      {"2024-03-01T10:00:00+03:30", "2024-03-01T10:00:00+03:30", 210},
      {"2024-03-01T10:00:00.1234567+03:30", "2024-03-01T10:00:00.1234567+03:30", 210},
      {"2024-03-01T10:00:00.123456789-05:00", "2024-03-01T10:00:00.1234567-05:00", -300},
      {"2024-03-01T10:00:00.500Z", "2024-03-01T10:00:00.5+00:00", 0},
      {"2024-03-01 10:00:00", "2024-03-01T10:00:00", std::nullopt},
      {"2024-03-01T10:00", "2024-03-01T10:00:00", std::nullopt},
      {"2024-03-01T10:00:00+0330", "2024-03-01T10:00:00+03:30", 210},
      {"2024-03-01", "2024-03-01T00:00:00", std::nullopt},
      {"0001-01-01T00:00:00", "0001-01-01T00:00:00", std::nullopt},
      {"2024-02-29T23:59:59", "2024-02-29T23:59:59", std::nullopt},
  };
  for (const auto& c : cases) {
    auto t = DateTime::Parse(c.text);
    ASSERT_TRUE(t.has_value()) << c.text;
    EXPECT_EQ(t->ToString(), c.written) << c.text;
    if (c.offsetMinutes) {
      ASSERT_TRUE(t->offset.has_value()) << c.text;
      EXPECT_EQ(t->offset->count(), *c.offsetMinutes) << c.text;
    } else {
      EXPECT_FALSE(t->offset.has_value()) << c.text;
    }
  }
}

TEST(DateTime, RefusesTextsThatAreNotTimes) {
  // 2023-02-29 is refused because 2023 is no leap year, while 2024-02-29 is accepted above.
  for (const char* text :
       {"", "now", "2024-13-01T00:00:00", "2023-02-29", "2024-03-01T24:00:00", "2024-03-01T10:60",
        "2024-03-01T10:00:00+", "2024-03-01T10:00:00+3:30", "2024-03-01T10:00:00.", "24-03-01",
        "2024-03-01T10:00:00 +03:30", "2024-03-01T10:00:00+03:30x"}) {
    EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
  }
}

TEST(DateTime, ClockTimeDropsTheOffsetAndUtcAppliesIt) {
  auto t = *DateTime::Parse("2024-03-01T10:00:00+03:30");
  auto clock = t.ClockTime();
  auto day = floor<days>(clock);
  EXPECT_EQ(year_month_day{day}, 2024y / March / 1d);
  EXPECT_EQ(clock - day, hours{10});
  auto utc = t.ToUtc();
  // 10:00 at +03:30 is 10:00 minus 3:30, so 06:30 in UTC on the same day.
  EXPECT_EQ(utc - floor<days>(utc), hours{6} + minutes{30});
  EXPECT_EQ(t.WithoutOffset(), *DateTime::Parse("2024-03-01T10:00:00"));
}

}  // namespace
