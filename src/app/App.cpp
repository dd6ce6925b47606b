/*
 * Builds the running client in dependency order and takes it down again. Start brings up the
 * logger, texts, clock, storage and services, then the optional in-process server and the network
 * client, and last the QML window and its first scene. The server address passes through one
 * field, which the command line or the local server fills and the network step then settles. The
 * destructor works back from QML to the clock, because the later parts use the earlier ones.
 */
#include "app/App.h"

#include <QFont>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cmath>

#include "Server.h"
#include "account/CryptographyService.h"
#include "app/AppInfo.h"
#include "app/AppQml.h"
#include "app/AppScreenshots.h"
#include "app/AppServices.h"
#include "app/Autoplay.h"
#include "app/BootSequence.h"
#include "app/InfoManager.h"
#include "app/InputGetter.h"
#include "app/LoggerManager.h"
#include "app/NetworkClient.h"
#include "app/PlayerPrefsManager.h"
#include "app/SaveManager.h"
#include "app/SceneLoader.h"
#include "engine/Assets.h"
#include "engine/FrameClock.h"
#include "engine/Strings.h"
#include "hubs/HubFactories.h"
#include "rest/ServiceHandlerHooks.h"
#include "wire/Log.h"

namespace dana::app {
namespace {

App*& CurrentSlot() {
  static App* app = nullptr;
  return app;
}

void LogInfo(const QString& text) {
  wire::Log(wire::LogLevel::Info, ("App:: " + text).toStdString());
}
void LogError(const QString& text) {
  wire::Log(wire::LogLevel::Error, ("App:: " + text).toStdString());
}

}  // namespace

App::App(AppOptions options, QObject* parent) : QObject(parent), options_(std::move(options)) {
  // The first App takes the process-wide slot. A later one leaves it alone, and the destructor
  // clears the slot only for its holder.
  if (!CurrentSlot()) CurrentSlot() = this;
}

App::~App() {
  subscriptions_.Clear();
  // The hooks object is not owned here and outlives this call, so its callbacks are emptied before
  // the objects they reach are destroyed.
  rest::ShellHooks& hooks = rest::Shell();
  hooks.openPopup = {};
  hooks.showInfo = {};
  hooks.restartGame = {};
  hooks.restartGameWithoutFade = {};
  hooks.localize = {};
  // QML first (scenes, popups and their tasks), then the services, then the clock they use.
  engine_.reset();
  // The network client drops its pipeline and closes both hubs before the server they
  // talk to stops.
  NetworkClient::DestroyInstance();
  // The services go before the preferences and the save file, since some of them keep values
  // there.
  DestroyServices();
  PlayerPrefsManager::DestroyInstance();
  SaveManager::DestroyInstance();
  if (localServer_) localServer_->Stop();
  localServer_.reset();
  LoggerManager::DestroyInstance();
  // The global pointer is cleared before the clock is freed, so it never dangles. There is no
  // clock if Start did not run or ended before making one.
  if (clock_) engine::FrameClock::SetMain(nullptr);
  clock_.reset();
  if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

App* App::Current() {
  return CurrentSlot();
}

App* App::create(QQmlEngine*, QJSEngine*) {
  App* app = Current();
  // An engine would otherwise take ownership of the singleton it gets here and delete it, although
  // the App itself owns the engine.
  if (app) QJSEngine::setObjectOwnership(app, QJSEngine::CppOwnership);
  return app;
}

QString App::Version() const {
  return ApplicationVersion();
}

void App::ApplyFonts() {
  // Persian text in Noto Sans Arabic; Latin letters the Arabic face lacks fall back to
  // DejaVu Sans. Both are found by family name through fontconfig.
  QFont font = QGuiApplication::font();
  font.setFamilies({QStringLiteral("Noto Sans Arabic"), QStringLiteral("DejaVu Sans")});
  QGuiApplication::setFont(font);
}

void App::StartLogger() {
  LoggerSettings settings;
  QString problem;
  settings.channels = LogChannels::FromBuildConfig(engine::AssetPath("config/build.json"), &problem);
  settings.dataDir = options_.ResolvedDataDir();
  LoggerManager* logger = LoggerManager::Register(new LoggerManager(settings));
  // The settings are read before a logger exists, so a problem found there is held and logged once
  // one is registered.
  if (!problem.isEmpty()) logger->LogWarning("App:: StartLogger:: " + problem);
  // The info manager is looked up when a message arrives, because the logger starts before the
  // services are created. Without one, no popup opens.
  logger->SetPopupOpener([](const QString& message, std::function<void()> onClick) {
    if (InfoManager* info = InfoManager::Instance())
      info->OpenPopup(message, std::move(onClick), true, std::nullopt);
  });
}

void App::WireShellHooks() {
  rest::ShellHooks& hooks = rest::Shell();
  // The popup and restart hooks find their service at call time instead of capturing a pointer, so
  // a call while there is no instance does nothing.
  hooks.openPopup = [](const QString& text, std::function<void()> onClick, bool closable,
                       std::optional<int> uniqueCode) {
    if (InfoManager* info = InfoManager::Instance())
      info->OpenPopup(text, std::move(onClick), closable, uniqueCode);
  };
  hooks.showInfo = [](const QString& text, std::function<void()> onClick, std::optional<bool> closable) {
    if (InfoManager* info = InfoManager::Instance()) info->ShowPopup(text, std::move(onClick), closable);
  };
  hooks.restartGame = [] {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->RestartGame();
  };
  hooks.restartGameWithoutFade = [] {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->RestartGameWithoutFade();
  };
  hooks.localize = [](const QString& table, const QString& key) { return engine::Strings::Get(table, key); };
}

bool App::StartLocalServer(const QString& profile) {
  const QString dir = options_.ResolvedDataDir() + "/server";
  // Construction and start can both throw. The half-made server is then dropped, so the destructor
  // has nothing to stop, and Start gives up.
  try {
    localServer_ = std::make_unique<server::Server>(
        server::LocalServerOptions(dir.toStdString(), profile.isEmpty() ? "default" : profile.toStdString()));
    localServer_->Start();
  } catch (const std::exception& e) {
    LogError("StartLocalServer:: the local server could not start: " + QString::fromStdString(e.what()));
    localServer_.reset();
    return false;
  }
  // The address is asked for only after the start, because the port is a free one chosen for this
  // run.
  serverUrl_ = QString::fromStdString(localServer_->BaseAddress());
  LogInfo("StartLocalServer:: local server at " + serverUrl_);
  return true;
}

void App::StartStorage() {
  const QString dataDir = options_.ResolvedDataDir();
  SaveManager::Register(new SaveManager(dataDir));
  PlayerPrefsManager::Register(new PlayerPrefsManager(dataDir + "/prefs.ini"));
  account::CryptographyService::SetDataFolder(dataDir);
}

void App::StartNetwork() {
  QString problem;
  NetworkClientSettings settings =
      NetworkClientSettings::FromBuildConfig(engine::AssetPath("config/build.json"), &problem);
  if (!problem.isEmpty()) LogError("StartNetwork:: " + problem);
  settings.ApplyCommandLine(QCoreApplication::arguments());
  if (!serverUrl_.isEmpty()) {
    settings.domain = serverUrl_;
    settings.isDevelop = false;
  }
  // Written back so that ServerUrl() reports the address really in use, also when it came from the
  // build file.
  serverUrl_ = settings.isDevelop ? settings.developDomain : settings.domain;
  NetworkClient* client = NetworkClient::Register(new NetworkClient(settings));
  hubs::InstallHubFactories(*client);
}

// On false, whatever was already built stays in place until the destructor takes it down. A local
// server that cannot start also ends here with false.
bool App::Start() {
  AppOptions::SetCurrent(options_);
  QGuiApplication::setLayoutDirection(RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  ApplyFonts();
  // Qt needs the graphics API chosen before the first Quick window is created, so this comes long
  // before the QML is loaded.
  if (options_.headless) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

  StartLogger();
  if (!engine::Strings::SetLocale(options_.locale))
    LogError("Start:: no texts for locale " + options_.locale);

  clock_ = std::make_unique<engine::FrameClock>(engine::FrameClock::Mode::Realtime);
  engine::FrameClock::SetMain(clock_.get());
  InputGetter::Install();
  StartStorage();
  InstallBootSequence(options_.ResolvedDataDir());
  CreateServices(nullptr);
  WireShellHooks();

  // Begins with --server, which may be empty. A successful --local overwrites it, so --local wins
  // when both are given.
  serverUrl_ = options_.server;
  if (options_.local && !StartLocalServer(*options_.local)) return false;
  StartNetwork();

  engine_ = std::make_unique<QQmlApplicationEngine>();
  PrepareQmlEngine(*engine_);
  engine_->load(QUrl(QString::fromLatin1(QmlModuleRoot()) + "AppWindow.qml"));
  // A failed load leaves no root objects, and a root that is not a Quick window casts to null.
  // Both count as having no window.
  const QList<QObject*> roots = engine_->rootObjects();
  window_ = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
  if (!window_) {
    LogError("Start:: the window could not be created");
    return false;
  }

  // Registered by CreateServices above, which is why it is used without a null check.
  SceneLoader* loader = SceneLoader::Instance();
  loader->SetEngine(engine_.get());
  if (!options_.screenshotDir.isEmpty()) {
    AppScreenshots::SetDirectory(options_.screenshotDir);
    AppScreenshots::SetWindow(window_);
    // Subscribed before the initial scene is loaded, so that the first scene is captured too. The
    // bag holds the subscription until the destructor clears it.
    subscriptions_ +=
        loader->OnSceneShown.Subscribe([](const QString& name) { AppScreenshots::Capture(name); });
  }
  // --autoplay follows the scenes from the first one on; it ends the process itself.
  if (options_.autoplay) new Autoplay(*loader, options_.local == QLatin1String("fast") ? 120 : 1800, this);
  loader->LoadInitialScene(options_.scene.isEmpty() ? QStringLiteral("Loading") : options_.scene);

  if (options_.quitAfter) {
    // Rounded to whole milliseconds: 2.5 seconds gives 2500, while 0.0004 gives 0 and quits as
    // soon as the event loop runs.
    const int ms = static_cast<int>(std::lround(*options_.quitAfter * 1000.0));
    QTimer::singleShot(ms, qApp, [] { QCoreApplication::quit(); });
  }
  return true;
}

}  // namespace dana::app
