// Start to menu with a stored sign-in, against a reference server in this process: the client
// is built and started (window, QML, services), the boot probes, loads the start-up data,
// refreshes the stored tokens, loads the game data and opens "Menu". Measured to the moment the
// menu is the active scene (under the cover) and to the moment it is on screen (cover gone).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>

#include "Server.h"
#include "account/AccountServices.h"
#include "account/AuthenticationService.h"
#include "app/App.h"
#include "app/SceneLoader.h"
#include "rest/ServiceHandler.h"

namespace {

bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

dana::app::AppOptions ClientOptions(const QString& dataDir, const std::string& server) {
  dana::app::AppOptions options;
  options.headless = true;
  options.dataDir = dataDir;
  options.server = QString::fromStdString(server);
  return options;
}

void BM_StartToMenuWithStoredSignIn(benchmark::State& state) {
  QTemporaryDir serverDir, clientDir;
  dana::server::ServerOptions serverOptions;
  serverOptions.port = 0;
  serverOptions.dataDir = serverDir.path().toStdString();
  serverOptions.settings = dana::server::ProfileSettings("fast");
  serverOptions.enableGame = false;
  dana::server::Server server(serverOptions);
  server.Start();

  // A guest signs in once; its tokens stay in the client's data folder.
  {
    dana::app::App app(ClientOptions(clientDir.path(), server.BaseAddress()));
    if (!app.Start() || !PumpUntil([] {
          auto* loader = dana::app::SceneLoader::Instance();
          return loader && loader->IsInScene("Login") && loader->LoadsInProgress() == 0;
        })) {
      state.SkipWithError("no sign-in scene");
      return;
    }
    bool signedIn = false;
    dana::account::AccountServices::Authentication()->LoginAsNewGuest(
        {}, [&](const auto& result) { signedIn = result.Success(); });
    if (!PumpUntil([&] { return signedIn; })) {
      state.SkipWithError("guest sign-in failed");
      return;
    }
  }

  double activeMs = 0, shownMs = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    auto app = std::make_unique<dana::app::App>(ClientOptions(clientDir.path(), server.BaseAddress()));
    if (!app->Start()) {
      state.SkipWithError("the client did not start");
      return;
    }
    auto* loader = dana::app::SceneLoader::Instance();
    qint64 active = -1, shown = -1;
    auto a = loader->OnSceneLoaded.Subscribe([&](const QString& name) {
      if (name == "Menu") active = timer.elapsed();
    });
    auto b = loader->OnSceneShown.Subscribe([&](const QString& name) {
      if (name == "Menu") shown = timer.elapsed();
    });
    if (!PumpUntil([&] { return shown >= 0; })) {
      state.SkipWithError("the menu was not reached");
      return;
    }
    state.SetIterationTime(shown / 1000.0);
    activeMs += active;
    shownMs += shown;
    state.PauseTiming();
    a.Reset();
    b.Reset();
    app.reset();
    state.ResumeTiming();
  }
  state.counters["menu_active_ms"] = activeMs / state.iterations();
  state.counters["menu_shown_ms"] = shownMs / state.iterations();
  server.Stop();
}
BENCHMARK(BM_StartToMenuWithStoredSignIn)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
