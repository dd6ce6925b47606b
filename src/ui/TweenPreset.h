#pragma once

#include <QtQml/qqmlregistration.h>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QVector3D>

#include "engine/Easing.h"
#include "engine/FrameClock.h"
#include "engine/Tween.h"

namespace dana::ui {

// One configured tween on its element, played when the element starts or when its button is
// tapped, and backwards with Rewind():
//
//   Button {
//     TweenPreset { tweenKind: TweenPreset.Scale; effectType: TweenPreset.Punch
//                   punch: Qt.vector3d(0.2, 0.2, 0); duration: 0.4 }
//   }
//
// The element is the item the preset is declared in (or `target`); its button is the element
// itself when it has a `clicked` signal. The kinds:
// - Position: the element's x and y (its place in its parent); z is not used;
// - Rotation: the z angle, local or world (`spaceType`); x and y are not used;
// - Scale: the local scale (non-uniform scales work too);
// - Fade: the opacity of the element's opacity group: `opacityGroup` when set, else the element
//   itself (a Qt Quick item's opacity covers its children the way an opacity group does);
//   nothing happens when there is none (the element is not an item);
// - ImageFill: the `fillAmount` of the element's image (a RadialFillImage, or any item with a
//   `fillAmount`); nothing happens without one.
// Punch and shake apply to position, rotation and scale and ignore the end value. Moves,
// rotations, scales, punches and shakes use `ease` with `overshoot`; fades and fills the tween
// engine's default curve.
//
// All tweens run on the main FrameClock.
class TweenPreset : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(QQuickItem* opacityGroup READ opacityGroup WRITE setOpacityGroup NOTIFY targetChanged)
  Q_PROPERTY(TweenKind tweenKind MEMBER TweenKind_ NOTIFY settingsChanged)
  Q_PROPERTY(EffectType effectType MEMBER EffectType_ NOTIFY settingsChanged)
  Q_PROPERTY(SpaceType spaceType MEMBER SpaceType_ NOTIFY settingsChanged)
  Q_PROPERTY(QVector3D endValue MEMBER EndValue NOTIFY settingsChanged)
  Q_PROPERTY(qreal endValueFade MEMBER EndValueFade NOTIFY settingsChanged)
  Q_PROPERTY(qreal duration MEMBER Duration NOTIFY settingsChanged)
  // A curve name of the tween engine ("Linear", "OutBack", "InOutSine"...).
  Q_PROPERTY(QString ease READ easeName WRITE setEaseName NOTIFY settingsChanged)
  Q_PROPERTY(qreal overshoot MEMBER Overshoot NOTIFY settingsChanged)
  Q_PROPERTY(bool customInitial MEMBER CustomInitial NOTIFY settingsChanged)
  Q_PROPERTY(QVector3D initialValue MEMBER InitialValue NOTIFY settingsChanged)
  Q_PROPERTY(qreal initialValueFade MEMBER InitialValueFade NOTIFY settingsChanged)
  Q_PROPERTY(bool playOnClick MEMBER PlayOnClick NOTIFY settingsChanged)
  Q_PROPERTY(bool playOnStart MEMBER PlayOnStart NOTIFY settingsChanged)
  Q_PROPERTY(QVector3D punch MEMBER Punch_ NOTIFY settingsChanged)
  Q_PROPERTY(int punchVibrato MEMBER PunchVibrato NOTIFY settingsChanged)
  Q_PROPERTY(qreal punchElasticity MEMBER PunchElasticity NOTIFY settingsChanged)
  Q_PROPERTY(qreal shakeStrength MEMBER ShakeStrength NOTIFY settingsChanged)
  Q_PROPERTY(int shakeVibrato MEMBER ShakeVibrato NOTIFY settingsChanged)
  Q_PROPERTY(qreal shakeRandomness MEMBER ShakeRandomness NOTIFY settingsChanged)
  Q_PROPERTY(bool isPlaying READ IsPlaying NOTIFY stateChanged)
  Q_PROPERTY(bool isCompleted READ IsComplete NOTIFY stateChanged)

 public:
  enum TweenKind { Position = 0, Rotation = 1, Scale = 2, Fade = 3, ImageFill = 4 };
  Q_ENUM(TweenKind)
  enum EffectType { None = 0, Punch = 1, Shake = 2 };
  Q_ENUM(EffectType)
  enum SpaceType { Local = 0, Global = 1 };
  Q_ENUM(SpaceType)

  explicit TweenPreset(QObject* parent = nullptr);
  ~TweenPreset() override;

  // Settings (layout data).
  TweenKind TweenKind_ = Position;
  EffectType EffectType_ = None;
  SpaceType SpaceType_ = Local;
  QVector3D EndValue;
  double EndValueFade = 0;
  double Duration = 1;
  engine::Ease Ease_ = engine::Ease::Linear;
  double Overshoot = 1.7;
  bool CustomInitial = false;
  QVector3D InitialValue;
  double InitialValueFade = 0;
  bool PlayOnClick = true;
  bool PlayOnStart = false;
  QVector3D Punch_;
  int PunchVibrato = 10;
  double PunchElasticity = 1;
  double ShakeStrength = 1;
  int ShakeVibrato = 10;
  double ShakeRandomness = 10;

  QQuickItem* target() const { return target_; }
  void setTarget(QQuickItem* target);
  QQuickItem* opacityGroup() const { return opacityGroup_; }
  void setOpacityGroup(QQuickItem* group);
  QString easeName() const;
  void setEaseName(const QString& name);

  // From the start value to the end value (a punch or shake about the start).
  Q_INVOKABLE void Play();
  // From the end value back to the start value (a punch or shake about the end value).
  Q_INVOKABLE void Rewind();
  Q_INVOKABLE bool IsComplete() const { return isCompleted; }
  Q_INVOKABLE bool IsPlaying() const { return isPlaying; }

  // What "the element starts" does (run once, on the first frame the element is shown after
  // the layout is complete): Play when `playOnStart`, and join the button's tap when
  // `playOnClick`. The layout calls it by itself; tests and code-made presets may call it.
  void Start();
  bool IsStarted() const { return started_; }
  bool HasClickConnection() const { return static_cast<bool>(clickConnection_); }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void targetChanged();
  void settingsChanged();
  void stateChanged();
  // The tween of the last Play or Rewind has ended.
  void tweenCompleted();

 private slots:
  void OnClicked();
  void OnTargetVisibleChanged();

 private:
  enum class Direction { Forward, Backward };
  void Prepare();
  void Run(Direction direction);
  void KillTweens();
  // Writes a value of the kind (a 3-vector; fades and fills use x).
  void WriteValue(const QVector3D& value);
  engine::Tween MakeTween(const QVector3D& to);
  QQuickItem* Group() const;
  QQuickItem* Image() const;
  void ScheduleStart();
  void SetState(bool completed, bool playing);

  QPointer<QQuickItem> target_;
  QPointer<QQuickItem> opacityGroup_;
  bool explicitTarget_ = false;

  // Remembered at preparation.
  QVector3D startPosition, startRotation, startScale;
  double startValueFade = 0;
  QPointer<QQuickItem> _canvasGroup, _rect, _image;
  bool isCompleted = false;
  bool isPlaying = false;
  bool isInit = false;

  bool complete_ = false;
  bool started_ = false;
  engine::Tween tween_;
  QMetaObject::Connection clickConnection_, visibleConnection_;
  QPointer<engine::FrameClock> clock_;
  engine::FrameClock::CallbackId startCallback_ = 0;
};

}  // namespace dana::ui
