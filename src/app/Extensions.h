#pragma once

#include <cstddef>
#include <iterator>
#include <mutex>
#include <random>
#include <ranges>
#include <string>

#include "text/LocalTime.h"

namespace dana::app {

// Small shared utilities: the list shuffle and the Persian relative-time phrase.
class Extensions {
 public:
  // Shuffles `list` in place (Fisher-Yates from the end: while n > 1, pick k uniformly in [0, n),
  // decrease n, swap the elements at k and n). Lists of 0 or 1 element are left alone and the
  // generator is not touched.
  template <std::ranges::random_access_range List, std::uniform_random_bit_generator Generator>
  static void Shuffle(List&& list, Generator& rng) {
    auto n = static_cast<std::ptrdiff_t>(std::ranges::distance(list));
    if (n < 2) return;
    const auto first = std::ranges::begin(list);
    while (n > 1) {
      std::uniform_int_distribution<std::ptrdiff_t> pick(0, n - 1);
      const std::ptrdiff_t k = pick(rng);
      --n;
      std::ranges::iter_swap(first + k, first + n);
    }
  }

  // Same, with the process-wide generator (created on first use, seeded from the clock); safe to
  // call from any thread.
  template <std::ranges::random_access_range List>
  static void Shuffle(List&& list) {
    if (std::ranges::distance(list) < 2) return;
    std::lock_guard lock(SharedGeneratorMutex());
    Shuffle(list, SharedGenerator());
  }

  // How long ago `moment` was, seen from `now`, as a Persian phrase ("یک دقیقه پیش", "3 روز پیش"...).
  // Numbers are in Latin digits; a moment in the future reads as the same distance in the past.
  static std::string ToPersianElapsedTimeString(text::LocalDateTime now, text::LocalDateTime moment);

  // Same, seen from the machine's wall clock.
  static std::string ToPersianElapsedTimeString(text::LocalDateTime moment);

 private:
  static std::mt19937_64& SharedGenerator();
  static std::mutex& SharedGeneratorMutex();
};

}  // namespace dana::app
