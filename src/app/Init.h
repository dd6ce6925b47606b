#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <functional>

#include "engine/Task.h"

namespace dana::app {

class CheckForUpdate;

// The boot of the "Loading" scene, one per boot scene. When the scene starts it places the
// long-lived services (a later boot's copies destroy themselves, the first ones stay), shows
// the version in Persian digits, shows the loading text after 0.5 s and runs the boot steps.
class Init : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString versionText READ VersionText NOTIFY versionTextChanged)
  Q_PROPERTY(bool loadingTextVisible READ LoadingTextVisible NOTIFY loadingTextVisibleChanged)
  Q_PROPERTY(dana::app::CheckForUpdate* checkforUpdate READ CheckforUpdate WRITE SetCheckforUpdate NOTIFY
                 checkforUpdateChanged)

 public:
  static constexpr double kLoadingTextDelay = 0.5;
  static constexpr double kFirstStepDelay = 0.5;

  // The steps of the boot after its first wait: connectivity check, start-up data, update
  // check, sign-in resume, game data and the choice of the next scene. They are added with the
  // network client; without them the boot ends here, on the loading screen.
  using BootSteps = engine::Task (*)(Init& init);
  static void SetBootSteps(BootSteps steps);

  explicit Init(QObject* parent = nullptr);
  ~Init() override;

  // Runs the boot; called by QML when the scene is complete (tests may call it directly).
  void Start();
  bool Started() const { return started_; }
  bool BootStepsDone() const { return bootStepsDone_; }

  QString VersionText() const { return versionText_; }
  bool LoadingTextVisible() const { return loadingTextVisible_; }
  // The boot's own tasks; they end with the scene.
  engine::Lifetime& Tasks() { return tasks_; }

  // The update checker of the boot scene (one of its own when the layout places none).
  CheckForUpdate* CheckforUpdate();
  void SetCheckforUpdate(CheckForUpdate* checker);

  // Requests the start-up data, stores it in the data holder (as the typed loaded-data entry
  // and as Startup), then calls `onComplete`. The result's success is not tested: a failed
  // call has shown the pipeline's popup and stores an empty record.
  void GetStartupData(std::function<void()> onComplete);

  void classBegin() override {}
  void componentComplete() override { Start(); }

 signals:
  void versionTextChanged();
  void loadingTextVisibleChanged();
  void checkforUpdateChanged();

 private:
  engine::Task ShowLoadingTextLater();
  engine::Task Boot();
  void SetLoadingTextVisible(bool visible);

  QString versionText_;
  bool loadingTextVisible_ = false;
  bool started_ = false;
  bool bootStepsDone_ = false;
  QPointer<CheckForUpdate> checkforUpdate_;
  engine::Lifetime tasks_;
};

}  // namespace dana::app
