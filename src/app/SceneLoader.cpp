/*
 * Runs scene changes as coroutines. LoadScene checks the name and starts Sequence, which covers
 * the screen, compiles the QML file, lets Activate swap the old scene for the new one and uncovers
 * it. The cover is one opacity number driven by tweens that carry this object as their target,
 * which is how they are stopped and how Sequence knows the fade is over. Scene, host and engine
 * are held in QPointers, which turn null when the object is destroyed elsewhere.
 */
#include "app/SceneLoader.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <algorithm>
#include <memory>

#include "app/AppQml.h"
#include "engine/Tweens.h"
#include "wire/Log.h"

namespace dana::app {
namespace {

void LogError(const QString& text) {
  wire::Log(wire::LogLevel::Error, ("SceneLoader:: " + text).toStdString());
}

}  // namespace

SceneLoader::SceneLoader(QObject* parent) : QObject(parent) {}

SceneLoader::~SceneLoader() {
  // Running sequences and tween callbacks use `this`, so both must be stopped before the members
  // go.
  sequences_.CancelAll();
  engine::Tweens::Kill(this);
}

SceneLoader* SceneLoader::create(QQmlEngine*, QJSEngine*) {
  SceneLoader* instance = Create(nullptr);
  // Keeps the QML engine from deleting the singleton when the engine goes away.
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

const QStringList& SceneLoader::SceneNames() {
  static const QStringList names = {"Loading", "Login", "Menu", "Matchmake", "Match"};
  return names;
}

QUrl SceneLoader::SceneUrl(const QString& name) const {
  // A replacement is looked up first, so SetSceneUrl can also add a name outside the list. Without
  // one, "Menu" gives the module root followed by "MenuScene.qml"; the load functions take an
  // empty result as an unknown scene.
  if (auto it = sceneUrls_.find(name); it != sceneUrls_.end()) return *it;
  if (!SceneNames().contains(name)) return {};
  return QUrl(QString::fromLatin1(QmlModuleRoot()) + name + "Scene.qml");
}

void SceneLoader::SetSceneUrl(const QString& name, const QUrl& url) {
  sceneUrls_[name] = url;
}

void SceneLoader::SetFadeDuration(double seconds) {
  // Written as a negation so that NaN, which fails the comparison, becomes 0 like a negative
  // number.
  if (!(seconds >= 0)) seconds = 0;
  if (fadeDuration_ == seconds) return;
  fadeDuration_ = seconds;
  emit fadeDurationChanged();
}

void SceneLoader::SetHost(QQuickItem* host) {
  if (host_ == host) return;
  if (host_) disconnect(host_, nullptr, this, nullptr);
  host_ = host;
  if (host_) {
    connect(host_, &QQuickItem::widthChanged, this, &SceneLoader::FitToHost);
    connect(host_, &QQuickItem::heightChanged, this, &SceneLoader::FitToHost);
    if (auto* item = qobject_cast<QQuickItem*>(activeScene_.data())) {
      item->setParentItem(host_);
      FitToHost();
    }
  }
  emit hostChanged();
}

QQmlEngine* SceneLoader::Engine() const {
  if (engine_) return engine_;
  return host_ ? qmlEngine(host_) : nullptr;
}

void SceneLoader::LoadScene(const QString& levelName, bool useFade, std::optional<float> overrideDuration,
                            bool useFadeout) {
  (void)useFadeout;  // a faded load always fades out again
  if (SceneUrl(levelName).isEmpty()) {
    LogError("LoadScene:: unknown scene \"" + levelName + "\"");
    return;
  }
  const float fadeOut = overrideDuration.value_or(static_cast<float>(fadeDuration_));
  sequences_.Start(Sequence(levelName, useFade, fadeOut, true));
}

void SceneLoader::LoadInitialScene(const QString& levelName) {
  if (SceneUrl(levelName).isEmpty()) {
    LogError("LoadInitialScene:: unknown scene \"" + levelName + "\"");
    return;
  }
  // A tween still running would overwrite the opaque cover at its next step.
  engine::Tweens::Kill(this);
  SetCoverOpacity(1);
  sequences_.Start(Sequence(levelName, true, static_cast<float>(fadeDuration_), false));
}

// The name is taken by value because the coroutine outlives the caller's string. With the default
// 0.5 s, a faded load takes 0.5 s to cover, the compile time, then 0.5 s to uncover; a failed
// build still uncovers the screen but skips OnSceneShown.
engine::Task SceneLoader::Sequence(QString name, bool useFade, float fadeOutDuration, bool waitFirst) {
  if (waitFirst) {
    if (useFade) FadeIn();
    co_await engine::Seconds(fadeDuration_);
  }
  QQmlEngine* engine = Engine();
  if (!engine) {
    LogError("LoadScene:: no QML engine to build \"" + name + "\" with");
    if (useFade) FadeOut(fadeOutDuration);
    co_return;
  }
  // Compiled on the engine's loader thread; tested once per frame.
  auto component = std::make_unique<QQmlComponent>(engine, SceneUrl(name), QQmlComponent::Asynchronous);
  co_await engine::While([c = component.get()] { return c->isLoading(); });
  const bool activated = Activate(name, *component);
  component.reset();
  if (useFade) {
    FadeOut(fadeOutDuration);
    co_await engine::While([this] { return IsCoverAnimating(); });
  }
  if (activated) OnSceneShown(name);
}

bool SceneLoader::Activate(const QString& name, QQmlComponent& component) {
  // Checked before the old scene is deleted: a file that does not compile leaves the current scene
  // in place.
  if (!component.isReady()) {
    LogError("LoadScene:: \"" + name + "\" cannot be built: " + component.errorString());
    return false;
  }
  // The old scene goes first, with everything it owns (controllers, their tasks, popups).
  if (activeScene_) delete activeScene_.data();

  QQmlEngine* engine = component.engine();
  // Creation is split so that parent, size and active name are set before completeCreate finishes
  // the bindings and runs Component.onCompleted.
  QObject* scene = component.beginCreate(engine->rootContext());
  if (!scene) {
    LogError("LoadScene:: \"" + name + "\" cannot be built: " + component.errorString());
    // The old scene is already gone here, so the name is cleared and the change announced.
    activeSceneName_.clear();
    emit activeSceneChanged();
    return false;
  }
  scene->setParent(host_ ? static_cast<QObject*>(host_.data()) : this);
  if (auto* item = qobject_cast<QQuickItem*>(scene); item && host_) item->setParentItem(host_);
  activeScene_ = scene;
  activeSceneName_ = name;
  FitToHost();
  component.completeCreate();
  emit activeSceneChanged();
  OnSceneLoaded(name);
  emit sceneLoaded(name);
  return true;
}

void SceneLoader::FitToHost() {
  auto* item = qobject_cast<QQuickItem*>(activeScene_.data());
  if (!item || !host_) return;
  item->setPosition({0, 0});
  item->setSize(host_->size());
}

void SceneLoader::FadeIn() {
  AnimateCover(0, 1, fadeDuration_);
}

void SceneLoader::FadeOut(double overrideDuration) {
  AnimateCover(1, 0, overrideDuration);
}

void SceneLoader::AnimateCover(double from, double to, double duration) {
  // Every running animation of the cover stops; the new one starts from `from` at once.
  engine::Tweens::Kill(this);
  SetCoverOpacity(from);
  engine::Tweens::FromTo<double>(
      from, to, [this](const double& v) { SetCoverOpacity(v); }, duration)
      .SetTarget(this);
}

bool SceneLoader::IsCoverAnimating() const {
  return engine::Tweens::IsTweening(this);
}

void SceneLoader::SetCoverOpacity(double opacity) {
  // Unchanged values stay silent, so bindings on the opacity are not evaluated again for nothing.
  if (coverOpacity_ == opacity) return;
  coverOpacity_ = opacity;
  emit coverOpacityChanged();
}

}  // namespace dana::app
