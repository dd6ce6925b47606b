/*
 * Checks the wording of elapsed times and the behaviour of the list shuffle. The wording tests
 * pass fixed moments, except one that reads the local clock. The shuffle tests hand in a seeded
 * generator where draws or frequencies are counted, and use the overload without one where only
 * the surviving elements or a changed order matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "app/Extensions.h"

namespace {

using namespace std::chrono;
using dana::app::Extensions;
using dana::text::LocalDateTime;

const LocalDateTime kNow = local_days{2025y / May / 10} + hours{15} + minutes{20};

TEST(ElapsedTime, PhraseForEachDistance) {
  struct Case {
    LocalDateTime::duration ago;
    const char* text;
  };
  // Rows sit on both sides of the steps: 119 seconds is still one minute, 120 gives two. Months
  // count as 30 days and years as 365, so 359 days gives 11 months, while 360 must read as one
  // year although 360 / 365 is 0.
  const Case cases[] = {
      {seconds{0}, "لحظاتی پیش"},
      {seconds{59}, "لحظاتی پیش"},
      {seconds{60} - microseconds{1}, "لحظاتی پیش"},
      {seconds{60} - LocalDateTime::duration{1}, "لحظاتی پیش"},
      {seconds{60}, "یک دقیقه پیش"},
      {seconds{61}, "یک دقیقه پیش"},
      {seconds{119}, "یک دقیقه پیش"},
      {seconds{120}, "2 دقیقه پیش"},
      {minutes{59} + seconds{59}, "59 دقیقه پیش"},
      {hours{1}, "یک ساعت پیش"},
      {minutes{119}, "یک ساعت پیش"},
      {hours{2}, "2 ساعت پیش"},
      {hours{23} + minutes{59}, "23 ساعت پیش"},
      {hours{24}, "دیروز"},
      {hours{47}, "دیروز"},
      {hours{48}, "2 روز پیش"},
      {days{29} + hours{23}, "29 روز پیش"},
      {days{30}, "یک ماه پیش"},
      {days{45}, "یک ماه پیش"},
      {days{60}, "2 ماه پیش"},
      {days{75}, "2 ماه پیش"},
      {days{359}, "11 ماه پیش"},
      {days{360}, "یک سال پیش"},  // past the month range but under 365 days
      {days{400}, "یک سال پیش"},
      {days{730}, "2 سال پیش"},
      {days{3650}, "10 سال پیش"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Extensions::ToPersianElapsedTimeString(kNow, kNow - c.ago), c.text) << c.ago.count();
    // Only the size of the distance counts, so a future moment gets the same phrase.
    EXPECT_EQ(Extensions::ToPersianElapsedTimeString(kNow, kNow + c.ago), c.text)
        << "future " << c.ago.count();
  }
}

TEST(ElapsedTime, MomentsAsFarAsTheTypeGoesDoNotOverflow) {
  // The distance from min() to max() is more than the tick count can hold, so a plain subtraction
  // would overflow.
  EXPECT_NE(
      Extensions::ToPersianElapsedTimeString(LocalDateTime::max(), LocalDateTime::min()).find(" سال پیش"),
      std::string::npos);
  EXPECT_NE(
      Extensions::ToPersianElapsedTimeString(LocalDateTime::min(), LocalDateTime::max()).find(" سال پیش"),
      std::string::npos);
}

TEST(ElapsedTime, ConvenienceFormReadsTheLocalClock) {
  EXPECT_EQ(Extensions::ToPersianElapsedTimeString(dana::text::LocalNow() - minutes{5}), "5 دقیقه پیش");
  // The function reads the clock after the test does, so a future distance has shrunk by then.
  // Exactly three days would come out as 2; the extra hour prevents that.
  EXPECT_EQ(Extensions::ToPersianElapsedTimeString(dana::text::LocalNow() + days{3} + hours{1}), "3 روز پیش");
}

// A generator that counts how often it is drawn from.
struct CountingGenerator {
  using result_type = std::mt19937::result_type;
  static constexpr result_type min() { return std::mt19937::min(); }
  static constexpr result_type max() { return std::mt19937::max(); }
  result_type operator()() {
    ++draws;
    return engine();
  }
  std::mt19937 engine{12345};
  int draws = 0;
};

TEST(Shuffle, ShortListsDoNotTouchTheGenerator) {
  CountingGenerator rng;
  std::vector<int> empty;
  std::vector<int> one{7};
  Extensions::Shuffle(empty, rng);
  Extensions::Shuffle(one, rng);
  EXPECT_EQ(rng.draws, 0);
  EXPECT_EQ(one, std::vector<int>{7});
  Extensions::Shuffle(empty);
  Extensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

// Every ordering of three elements comes out about equally often, including the unchanged one
// (a pick from [0, n - 1) instead of [0, n) would never leave an element in place).
TEST(Shuffle, AllOrderingsAreEquallyLikely) {
  std::mt19937 rng(2024);
  std::map<std::array<int, 3>, int> seen;
  // Each of the 6 orderings is expected 10000 times and may miss by 1000, about eleven standard
  // deviations.
  constexpr int kRuns = 60000;
  for (int i = 0; i < kRuns; ++i) {
    std::array<int, 3> list{0, 1, 2};
    Extensions::Shuffle(list, rng);
    ++seen[list];
  }
  // The map holds only orderings that occurred, so a missing one shows here and not in the loop
  // below.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_NEAR(count, kRuns / 6, kRuns / 60) << order[0] << order[1] << order[2];
  }
}

TEST(Shuffle, WorksOnAnyRandomAccessList) {
  std::deque<std::string> words{"a", "b", "c", "d", "e", "f", "g", "h"};
  std::vector<int> numbers(50);
  for (int i = 0; i < 50; ++i) numbers[i] = i;
  const auto original = numbers;

  Extensions::Shuffle(words);
  // Only indexes 10 to 29 may move. Sorting them afterwards shows that no value was lost or
  // doubled.
  Extensions::Shuffle(std::span(numbers).subspan(10, 20));

  std::ranges::sort(words);
  EXPECT_EQ(words, (std::deque<std::string>{"a", "b", "c", "d", "e", "f", "g", "h"}));
  EXPECT_TRUE(std::equal(numbers.begin(), numbers.begin() + 10, original.begin()));
  EXPECT_TRUE(std::equal(numbers.begin() + 30, numbers.end(), original.begin() + 30));
  std::sort(numbers.begin() + 10, numbers.begin() + 30);
  EXPECT_EQ(numbers, original);
}

TEST(Shuffle, SharedGeneratorChangesTheOrder) {
  std::vector<int> list(20);
  for (int i = 0; i < 20; ++i) list[i] = i;
  const auto original = list;
  bool changed = false;
  // A fair shuffle can return the starting order, with a chance of 1 in 20!, hence up to five
  // tries.
  for (int i = 0; i < 5 && !changed; ++i) {
    Extensions::Shuffle(list);
    changed = list != original;
  }
  EXPECT_TRUE(changed);
}

}  // namespace
