// Cost of the engine layer's per-frame work: an idle frame, frames with live tweens, and the
// text helpers that run when a label is bound.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <memory>
#include <vector>

#include "engine/FrameClock.h"
#include "engine/RichText.h"
#include "engine/Strings.h"
#include "engine/Tweens.h"

using namespace dana::engine;

namespace {

constexpr double kFrame = 1.0 / 60;

// One frame with nothing registered: what the loop costs when it has no work.
void BM_IdleFrame(benchmark::State& state) {
  FrameClock clock(FrameClock::Mode::Manual);
  for (auto _ : state) clock.Tick(kFrame);
}
BENCHMARK(BM_IdleFrame);

// One frame with N live double tweens (endless yoyo, so they stay live) writing through setters.
void BM_FrameWithFloatTweens(benchmark::State& state) {
  FrameClock clock(FrameClock::Mode::Manual);
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<double> values(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    double* v = &values[i];
    Tweens::To<double>([v] { return *v; }, [v](const double& x) { *v = x; }, 1.0, 1.0 + i * 0.01, clock)
        .SetEase(Ease::OutBack)
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) clock.Tick(kFrame);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  Tweens::KillAll();
}
BENCHMARK(BM_FrameWithFloatTweens)->Arg(100)->Arg(1000);

// One frame with N opacity tweens on QML items (property written by name through the meta-object).
void BM_FrameWithItemOpacityTweens(benchmark::State& state) {
  FrameClock clock(FrameClock::Mode::Manual);
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<QQuickItem>> items;
  for (std::size_t i = 0; i < n; ++i) {
    items.push_back(std::make_unique<QQuickItem>());
    Tweens::Fade(items.back().get(), 0.0, 1.0, clock).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) clock.Tick(kFrame);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
  Tweens::KillAll();
}
BENCHMARK(BM_FrameWithItemOpacityTweens)->Arg(100);

void BM_StringsGet(benchmark::State& state) {
  Strings::Get("Errors", "CONNECTION_FAILED");  // loads the table
  for (auto _ : state) benchmark::DoNotOptimize(Strings::Get("Errors", "CONNECTION_FAILED"));
}
BENCHMARK(BM_StringsGet);

// A UI-sized price line with a colour and an inline icon.
void BM_RichTextToStyled(benchmark::State& state) {
  const QString text =
      QStringLiteral("<color=#FFD700>قیمت این آیتم</color> <sprite index=0> ۲۵۰ & <b>تخفیف</b>");
  for (auto _ : state) benchmark::DoNotOptimize(RichText::ToStyled(text));
}
BENCHMARK(BM_RichTextToStyled);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
