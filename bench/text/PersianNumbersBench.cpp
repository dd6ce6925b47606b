#include <benchmark/benchmark.h>

#include <string>

#include "text/PersianNumbers.h"

namespace {

// A label as the screens show it: a level and a coin balance.
void BM_ToPersianNumbers_UiLabel(benchmark::State& state) {
  const std::string label = "سطح 12 - 1,234 سکه";
  for (auto _ : state) {
    std::string out = dana::text::PersianNumbersUtils::ToPersianNumbers(label);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(label.size()));
}
BENCHMARK(BM_ToPersianNumbers_UiLabel);

// A plain count, short enough for the small-string buffer.
void BM_ToPersianNumbers_Count(benchmark::State& state) {
  const std::string count = "1234567";
  for (auto _ : state) {
    std::string out = dana::text::PersianNumbersUtils::ToPersianNumbers(count);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ToPersianNumbers_Count);

}  // namespace

BENCHMARK_MAIN();
