#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/PersianDisplay.h"
#include "text/PersianFixer.h"
#include "text/Utf16.h"

namespace {

using dana::text::PersianDisplay;
using dana::text::PersianFixer;
using dana::text::Utf8ToUtf16;

// Texts as the screens set them: a button, a balance with a digit run, a coloured price with a
// sprite, a status line with a Latin word, a name with a ZWNJ.
const std::vector<std::u16string>& UiStrings() {
  static const std::vector<std::u16string> strings = {
      Utf8ToUtf16("شروع بازی"),
      Utf8ToUtf16("سطح 12 - 1,234 سکه"),
      Utf8ToUtf16("<color=#FFD700>500</color> <sprite index=1> برای بازی بعدی"),
      Utf8ToUtf16("در حال اتصال به سرور Dana ..."),
      Utf8ToUtf16("می‌خواهید از بازی خارج شوید؟"),
  };
  return strings;
}

// About 1 KB of UTF-8: a news paragraph with digits, punctuation and a tag.
const std::u16string& Paragraph() {
  static const std::u16string paragraph = [] {
    const std::string sentence =
        "در فصل جدید مسابقه 250 سؤال تازه در 12 دسته اضافه شده است، و بازیکنان برتر هر هفته "
        "<color=#FFD700>1,000</color> سکه جایزه می‌گیرند. ";
    std::string text;
    while (text.size() < 1024) text += sentence;
    text.resize(text.rfind(' ', 1024));
    return Utf8ToUtf16(text);
  }();
  return paragraph;
}

void BM_Fix_UiString(benchmark::State& state) {
  const auto& strings = UiStrings();
  std::size_t i = 0;
  for (auto _ : state) {
    std::u16string out = PersianFixer::Fix(strings[i]);
    benchmark::DoNotOptimize(out);
    i = (i + 1) % strings.size();
  }
}
BENCHMARK(BM_Fix_UiString);

void BM_Fix_Paragraph1KB(benchmark::State& state) {
  const std::u16string& text = Paragraph();
  for (auto _ : state) {
    std::u16string out = PersianFixer::Fix(text);
    benchmark::DoNotOptimize(out);
  }
  state.counters["units"] = static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
}
BENCHMARK(BM_Fix_Paragraph1KB);

// What a Qt label does instead of shaping: the logical text for Qt's own shaper.
void BM_ForShapingRenderer_UiString(benchmark::State& state) {
  const auto& strings = UiStrings();
  std::size_t i = 0;
  for (auto _ : state) {
    std::u16string out = PersianDisplay::ForShapingRenderer(strings[i]);
    benchmark::DoNotOptimize(out);
    i = (i + 1) % strings.size();
  }
}
BENCHMARK(BM_ForShapingRenderer_UiString);

void BM_ForShapingRenderer_Paragraph1KB(benchmark::State& state) {
  const std::u16string& text = Paragraph();
  for (auto _ : state) {
    std::u16string out = PersianDisplay::ForShapingRenderer(text);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ForShapingRenderer_Paragraph1KB);

}  // namespace

BENCHMARK_MAIN();
