#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <optional>

#include "engine/Event.h"
#include "engine/Singleton.h"
#include "engine/Task.h"

class QQmlComponent;
class QJSEngine;

namespace dana::app {

// Changes scenes under the full-screen fade cover. One scene is active at a time; it is a
// QML file shown in the window's scene host, and everything it owns dies with it.
//
// A faded change: the cover fades in over fadeDuration while the old scene is still seen,
// the new scene loads under the opaque cover, the cover fades out.
class SceneLoader : public QObject, public engine::Singleton<SceneLoader> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(double coverOpacity READ CoverOpacity NOTIFY coverOpacityChanged)
  Q_PROPERTY(QString activeScene READ ActiveSceneName NOTIFY activeSceneChanged)
  Q_PROPERTY(double fadeDuration READ FadeDuration WRITE SetFadeDuration NOTIFY fadeDurationChanged)
  Q_PROPERTY(QQuickItem* host READ Host WRITE SetHost NOTIFY hostChanged)

 public:
  static constexpr float kDefaultFadeDuration = 0.5f;

  // No default argument: QML must take the instance from create(), not build its own.
  explicit SceneLoader(QObject* parent);
  ~SceneLoader() override;
  static SceneLoader* create(QQmlEngine*, QJSEngine*);

  // "Loading", "Login", "Menu", "Matchmake", "Match".
  static const QStringList& SceneNames();
  // The QML file of a scene (qrc:/qt/qml/Dana/<Name>Scene.qml unless replaced).
  QUrl SceneUrl(const QString& name) const;
  void SetSceneUrl(const QString& name, const QUrl& url);

  // Starts the load sequence and returns at once. The fade-out lasts overrideDuration when
  // given, else fadeDuration. useFadeout has no effect: a load with useFade always ends with
  // the fade-out. Without useFade the sequence still waits fadeDuration before loading.
  // Loads may overlap; each runs its own sequence. An unknown scene name is refused.
  void LoadScene(const QString& levelName, bool useFade = true,
                 std::optional<float> overrideDuration = std::nullopt, bool useFadeout = true);
  // LoadScene for QML.
  Q_INVOKABLE void Load(const QString& levelName, bool useFade = true) { LoadScene(levelName, useFade); }
  Q_INVOKABLE void LoadMenu() { LoadScene("Menu"); }
  Q_INVOKABLE void RestartGame() { LoadScene("Loading"); }
  Q_INVOKABLE void RestartGameWithoutFade() { LoadScene("Loading", false); }
  // The process start: the scene loads at once under the opaque cover, which then fades out.
  void LoadInitialScene(const QString& levelName);

  Q_INVOKABLE bool IsInScene(const QString& sceneName) const { return activeSceneName_ == sceneName; }

  Q_INVOKABLE void FadeIn();
  Q_INVOKABLE void FadeOut(double overrideDuration);

  double CoverOpacity() const { return coverOpacity_; }
  bool IsCoverAnimating() const;
  QString ActiveSceneName() const { return activeSceneName_; }
  QObject* ActiveScene() const { return activeScene_; }
  double FadeDuration() const { return fadeDuration_; }
  void SetFadeDuration(double seconds);
  QQuickItem* Host() const { return host_; }
  void SetHost(QQuickItem* host);
  // The engine scenes are built with (else the host's).
  void SetEngine(QQmlEngine* engine) { engine_ = engine; }
  int LoadsInProgress() const { return static_cast<int>(sequences_.RunningCount()); }

  // The scene has become the active one (its objects exist, the cover may still be up).
  engine::Event<QString> OnSceneLoaded;
  // The scene is on screen: its fade-out has finished (or, without fade, it was just loaded).
  engine::Event<QString> OnSceneShown;

 signals:
  void coverOpacityChanged();
  void activeSceneChanged();
  void fadeDurationChanged();
  void hostChanged();
  void sceneLoaded(const QString& name);

 private:
  engine::Task Sequence(QString name, bool useFade, float fadeOutDuration, bool waitFirst);
  void AnimateCover(double from, double to, double duration);
  bool Activate(const QString& name, QQmlComponent& component);
  void SetCoverOpacity(double opacity);
  void FitToHost();
  QQmlEngine* Engine() const;

  double fadeDuration_ = kDefaultFadeDuration;
  double coverOpacity_ = 0;
  QString activeSceneName_;
  QPointer<QObject> activeScene_;
  QPointer<QQuickItem> host_;
  QPointer<QQmlEngine> engine_;
  QHash<QString, QUrl> sceneUrls_;
  engine::Lifetime sequences_;
};

}  // namespace dana::app
