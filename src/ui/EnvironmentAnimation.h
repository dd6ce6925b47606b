#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QSet>
#include <QUrl>
#include <QVector2D>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/Task.h"
#include "ui/ElementView.h"

namespace dana::ui {

// The menu's moving scenery: three endless routines, started when the layout is complete, that
// run for as long as the scenery exists (on the main FrameClock):
// - clouds: the clouds already in the layout drift on to `startEndClouds.y`; then every
//   `delayBetweenCloudCreation` seconds a cloud made from a template drifts from
//   `startEndClouds.x` to `startEndClouds.y` at a height drawn from `minMaxHeight`;
// - far lane and near lane: a car from the car templates every random
//   [`...DelayMinMax.x`, `...DelayMinMax.y`] seconds, moving from `...StartEndPosX.x` to
//   `...StartEndPosX.y` at `...CarSpeed`, scaled by (`...Scale` × `xAxisScale...`,
//   `...Scale`), with its passing sound `play...SfxDelay` seconds after it appears.
// Templates are drawn at random without repeats until every one was used (one pool for the
// clouds, one pool shared by both lanes). Templates are components whose root is an
// ElementView. Speeds are signed: a piece moves toward +x for a positive speed, so a lane
// running to the left has a negative speed and an end below 0.
class EnvironmentAnimation : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQmlListProperty<QQmlComponent> cloudTemplates READ cloudTemplates)
  // The clouds already in the layout (ElementViews; other items are skipped).
  Q_PROPERTY(QQmlListProperty<QQuickItem> placedClouds READ placedClouds)
  Q_PROPERTY(QQuickItem* cloudsParent MEMBER cloudsParent NOTIFY settingsChanged)
  Q_PROPERTY(QVector2D minMaxHeight MEMBER minMaxHeight NOTIFY settingsChanged)
  Q_PROPERTY(QVector2D startEndClouds MEMBER startEndClouds NOTIFY settingsChanged)
  Q_PROPERTY(qreal cloudSpeed MEMBER cloudSpeed NOTIFY settingsChanged)
  Q_PROPERTY(qreal delayBetweenCloudCreation MEMBER delayBetweenCloudCreation NOTIFY settingsChanged)
  Q_PROPERTY(QQmlListProperty<QQmlComponent> carTemplates READ carTemplates)
  Q_PROPERTY(QQuickItem* farLaneParent MEMBER farLaneParent NOTIFY settingsChanged)
  Q_PROPERTY(QVector2D farLaneStartEndPosX MEMBER farLaneStartEndPosX NOTIFY settingsChanged)
  Q_PROPERTY(qreal farLaneCarSpeed MEMBER farLaneCarSpeed NOTIFY settingsChanged)
  Q_PROPERTY(QVector2D farLaneDelayMinMax MEMBER farLaneDelayMinMax NOTIFY settingsChanged)
  Q_PROPERTY(qreal farLaneScale MEMBER farLaneScale NOTIFY settingsChanged)
  Q_PROPERTY(qreal xAxisScaleFar MEMBER xAxisScaleFar NOTIFY settingsChanged)
  Q_PROPERTY(qreal playFarSfxDelay MEMBER playFarSfxDelay NOTIFY settingsChanged)
  Q_PROPERTY(QQuickItem* nearLaneParent MEMBER nearLaneParent NOTIFY settingsChanged)
  Q_PROPERTY(QVector2D nearLaneStartEndPosX MEMBER nearLaneStartEndPosX NOTIFY settingsChanged)
  Q_PROPERTY(qreal nearLaneCarSpeed MEMBER nearLaneCarSpeed NOTIFY settingsChanged)
  Q_PROPERTY(QVector2D nearLaneDelayMinMax MEMBER nearLaneDelayMinMax NOTIFY settingsChanged)
  Q_PROPERTY(qreal nearLaneScale MEMBER nearLaneScale NOTIFY settingsChanged)
  Q_PROPERTY(qreal xAxisScaleNear MEMBER xAxisScaleNear NOTIFY settingsChanged)
  Q_PROPERTY(qreal playNearSfxDelay MEMBER playNearSfxDelay NOTIFY settingsChanged)
  // Whether the routines start by themselves when the layout is complete.
  Q_PROPERTY(bool running MEMBER autoStart NOTIFY settingsChanged)

 public:
  enum class PassbySound { FarCar, CloseCar, CloseCar2 };
  using SoundPlayer = std::function<void(PassbySound)>;

  explicit EnvironmentAnimation(QObject* parent = nullptr);
  ~EnvironmentAnimation() override;

  // Settings (layout data), with their defaults.
  QList<QQmlComponent*> cloudTemplatesList;
  QList<QQuickItem*> placedCloudsList;
  QPointer<QQuickItem> cloudsParent;
  QVector2D minMaxHeight;
  QVector2D startEndClouds;
  double cloudSpeed = 1;
  double delayBetweenCloudCreation = 5;
  QList<QQmlComponent*> carTemplatesList;
  QPointer<QQuickItem> farLaneParent;
  QVector2D farLaneStartEndPosX;
  double farLaneCarSpeed = 1;
  QVector2D farLaneDelayMinMax;
  double farLaneScale = 1;
  double xAxisScaleFar = 1;
  double playFarSfxDelay = 0;
  QPointer<QQuickItem> nearLaneParent;
  QVector2D nearLaneStartEndPosX;
  double nearLaneCarSpeed = 1;
  QVector2D nearLaneDelayMinMax;
  double nearLaneScale = 1;
  double xAxisScaleNear = 1;
  double playNearSfxDelay = 0;
  bool autoStart = true;

  QQmlListProperty<QQmlComponent> cloudTemplates() { return {this, &cloudTemplatesList}; }
  QQmlListProperty<QQuickItem> placedClouds() { return {this, &placedCloudsList}; }
  QQmlListProperty<QQmlComponent> carTemplates() { return {this, &carTemplatesList}; }

  // The scenery picture `name` of assets/images/scenery ("cloud-1" -> .../cloud-1.svg), as a URL
  // for an Image; an empty URL (and a warning) for a name that is not a plain file name.
  Q_INVOKABLE QUrl image(const QString& name) const;

  // Launches the three routines (once). The layout's completion does it unless `running` is false.
  void Start();
  bool IsStarted() const { return started_; }
  std::size_t RunningRoutines() const { return lifetime_.RunningCount(); }

  // Where the passing sounds go; by default the AudioManager's car passing sounds.
  void SetSoundPlayer(SoundPlayer player) { soundPlayer_ = std::move(player); }
  void SetRandomSeed(std::uint32_t seed) { random_.seed(seed); }
  // Which templates each new piece came from, in order (cars of both lanes share one list).
  const std::vector<int>& CloudDraws() const { return cloudDraws_; }
  const std::vector<int>& CarDraws() const { return carDraws_; }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void settingsChanged();
  // A piece was made (a cloud, or a car of the far or near lane).
  void cloudCreated(dana::ui::ElementView* cloud);
  void carCreated(dana::ui::ElementView* car, bool nearLane);

 private:
  engine::Task Clouds();
  engine::Task Cars(bool nearLane);
  engine::Task PlayLater(PassbySound sound, double delay);
  // Draws a template index from `pool` (refilled with 0..count-1 when empty); -1 when count is 0.
  int Draw(std::vector<int>& pool, int count);
  double Uniform(double a, double b);
  ElementView* Create(QQmlComponent* component, QQuickItem* parent);
  void Play(PassbySound sound);

  QSet<const QQmlComponent*> badTemplates_;
  std::vector<int> cloudPool_, carPool_;
  std::vector<int> cloudDraws_, carDraws_;
  std::mt19937 random_;
  SoundPlayer soundPlayer_;
  bool started_ = false;
  engine::Lifetime lifetime_;
};

}  // namespace dana::ui
