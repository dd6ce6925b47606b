// Cost of the shell when nothing happens: one frame of the realtime clock with the shell's
// services registered, and the CPU the whole client (window, boot scene) uses while idle.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/AppServices.h"
#include "engine/FrameClock.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void RunEventLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// One frame with nothing animating: time advances, the queue is drained (empty), no callbacks.
void BM_IdleFrame(benchmark::State& state) {
  dana::engine::FrameClock clock(dana::engine::FrameClock::Mode::Realtime);
  dana::engine::ScopedMainClock scoped(clock);
  dana::app::CreateServices(nullptr);
  for (auto _ : state) clock.Tick(1.0 / 60.0);
  state.counters["callbacks"] = static_cast<double>(clock.CallbackCount());
  dana::app::DestroyServices();
}
BENCHMARK(BM_IdleFrame);

// The client as `dana --headless --scene Loading` runs it: after the boot scene has settled
// (cover faded out, loading text shown), CPU time over 3 s of wall time.
void BM_IdleClientCpu(benchmark::State& state) {
  for (auto _ : state) {
    QTemporaryDir data;
    dana::app::AppOptions options;
    options.headless = true;
    options.dataDir = data.path();
    options.scene = "Loading";
    dana::app::App app(options);
    if (!app.Start()) {
      state.SkipWithError("the client did not start");
      return;
    }
    RunEventLoop(1500);  // boot scene: fade-out 0.5 s, loading text after 0.5 s
    const std::uint64_t framesBefore = app.Clock().FrameCount();
    const double before = CpuSeconds();
    RunEventLoop(3000);
    const double cpu = CpuSeconds() - before;
    state.counters["cpu_ms_per_s"] = cpu * 1000.0 / 3.0;
    state.counters["cpu_percent"] = cpu / 3.0 * 100.0;
    state.counters["clock_frames_idle"] = static_cast<double>(app.Clock().FrameCount() - framesBefore);
  }
}
BENCHMARK(BM_IdleClientCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
