/*
 * Runs one configurable tween on a Qt Quick item, from layout completion to the completion signal.
 * componentComplete and setTarget lead to ScheduleStart, which waits until the target is visible
 * and then for a frame; Start runs once, plays if asked and connects the click. Play and Rewind
 * share Run, which captures the start values, kills running tweens, writes the first value and
 * builds a tween to the other end. Prepare must come first there, since it fills the cached items
 * and start values that the later steps read; setTarget and setOpacityGroup clear isInit so that a
 * change is captured again.
 */
#include "ui/TweenPreset.h"

#include <QMetaMethod>

#include "engine/Tweens.h"
#include "ui/TweenPresetElement.h"
#include "wire/Log.h"

namespace dana::ui {

using engine::Tween;
using engine::Tweens;

TweenPreset::TweenPreset(QObject* parent) : QObject(parent) {}

TweenPreset::~TweenPreset() {
  // The frame callback captures this, so a start that is still pending has to be withdrawn before
  // the preset is gone; clock_ is a QPointer and reads null if the clock went first.
  if (startCallback_ && clock_) clock_->RemoveFrameCallback(startCallback_);
  // The tween may outlive the preset; it must not call back into it.
  if (tween_) tween_.OnComplete({});
}

void TweenPreset::setTarget(QQuickItem* target) {
  // Set before the equality check, so that assigning null counts as a choice too:
  // componentComplete then leaves the target empty instead of falling back to the owner.
  explicitTarget_ = true;
  if (target_ == target) return;
  target_ = target;
  isInit = false;
  emit targetChanged();
  // Before componentComplete the target is only stored, as other properties may still be unset.
  if (complete_ && !started_) ScheduleStart();
}

void TweenPreset::setOpacityGroup(QQuickItem* group) {
  if (opacityGroup_ == group) return;
  opacityGroup_ = group;
  isInit = false;
  emit targetChanged();
}

QString TweenPreset::easeName() const {
  return QString::fromLatin1(engine::EaseName(Ease_).data());
}

void TweenPreset::setEaseName(const QString& name) {
  const auto ease = engine::EaseFromName(name.toStdString());
  if (!ease) {
    wire::Log(wire::LogLevel::Warning, "TweenPreset:: Ease:: Unknown curve \"" + name.toStdString() +
                                           "\"; keeping " + easeName().toStdString() + ".");
    return;
  }
  if (*ease == Ease_) return;
  Ease_ = *ease;
  emit settingsChanged();
}

// --- start ------------------------------------------------------------------------------------

void TweenPreset::componentComplete() {
  complete_ = true;
  if (!explicitTarget_) target_ = element::OwnerItem(this);
  ScheduleStart();
}

// The element starts on the first frame it is shown: by then its layout has placed it.
void TweenPreset::ScheduleStart() {
  if (started_ || !target_) return;
  disconnect(visibleConnection_);
  // isVisible also takes hidden ancestors into account, so the wait ends when the whole chain is
  // shown.
  if (!target_->isVisible()) {
    visibleConnection_ =
        connect(target_, &QQuickItem::visibleChanged, this, &TweenPreset::OnTargetVisibleChanged);
    return;
  }
  if (startCallback_) return;
  clock_ = &engine::FrameClock::Main();
  startCallback_ = clock_->AddFrameCallback([this] {
    // The id is cleared first so that Start does not try to remove the callback that is running.
    startCallback_ = 0;
    Start();
    return false;
  });
}

void TweenPreset::OnTargetVisibleChanged() {
  if (target_ && target_->isVisible()) ScheduleStart();
}

void TweenPreset::Start() {
  if (started_) return;
  started_ = true;
  disconnect(visibleConnection_);
  // Start can also be called directly, ahead of the frame; the pending callback is then not
  // needed.
  if (startCallback_ && clock_) clock_->RemoveFrameCallback(startCallback_);
  startCallback_ = 0;
  if (PlayOnStart) Play();
  if (PlayOnClick && target_) {
    // The signal is found at run time and connected through its meta-method, because its arguments
    // may differ between items; OnClicked takes none and so fits them. The slot is looked up by
    // its text signature, which has to change with the slot's name.
    const QMetaMethod clicked = element::ClickedSignal(target_);
    if (clicked.isValid()) {
      const QMetaMethod play = metaObject()->method(metaObject()->indexOfSlot("OnClicked()"));
      clickConnection_ = connect(target_, clicked, this, play);
    }
  }
}

void TweenPreset::OnClicked() {
  Play();
}

// --- playing ----------------------------------------------------------------------------------

QQuickItem* TweenPreset::Group() const {
  return opacityGroup_ ? opacityGroup_.data() : target_.data();
}

QQuickItem* TweenPreset::Image() const {
  if (!target_) return nullptr;
  return target_->metaObject()->indexOfProperty("fillAmount") >= 0 ? target_.data() : nullptr;
}

void TweenPreset::Prepare() {
  // The start values are captured once and reused, so a Play in mid-flight goes back to the
  // original start and not to the half-way value the item has then.
  if (isInit) return;
  isInit = true;
  _canvasGroup = Group();
  _rect = target_;
  _image = Image();
  if (target_) {
    // A positioner places its children when polished; the start is where the layout put it.
    if (QQuickItem* parent = target_->parentItem()) parent->ensurePolished();
    target_->ensurePolished();
    startPosition = QVector3D(float(target_->x()), float(target_->y()), 0);
    // Measured in the space that WriteValue and MakeTween use: an item at 15 degrees in a parent
    // at 30 starts at 45 when global, at 15 when local.
    const double angle = SpaceType_ == Global ? element::WorldRotation(target_) : target_->rotation();
    startRotation = QVector3D(0, 0, float(angle));
    startScale = element::LocalScale(target_);
  }
  if (CustomInitial) {
    switch (TweenKind_) {
      case Position:
        startPosition = InitialValue;
        break;
      case Rotation:
        startRotation = InitialValue;
        break;
      case Scale:
        startScale = InitialValue;
        break;
      default:
        break;
    }
  }
  // Fades and fills share startValueFade; the custom value is assigned last so that it wins over
  // the measured one.
  if (TweenKind_ == Fade && _canvasGroup) startValueFade = _canvasGroup->opacity();
  if (TweenKind_ == ImageFill && _image) startValueFade = _image->property("fillAmount").toDouble();
  if (CustomInitial && (TweenKind_ == Fade || TweenKind_ == ImageFill)) startValueFade = InitialValueFade;
}

void TweenPreset::Play() {
  Run(Direction::Forward);
}
void TweenPreset::Rewind() {
  Run(Direction::Backward);
}

void TweenPreset::KillTweens() {
  if (target_) Tweens::Kill(target_.data());
  if (_canvasGroup && _canvasGroup != target_) Tweens::Kill(_canvasGroup.data());
  if (_image && _image != target_) Tweens::Kill(_image.data());
  // The preset's own handle covers a tween still running on an earlier target or group, which the
  // kills by item no longer reach.
  if (tween_) tween_.Kill();
}

void TweenPreset::Run(Direction direction) {
  Prepare();
  KillTweens();
  const bool forward = direction == Direction::Forward;
  const bool hasSubject = (TweenKind_ == Fade)        ? static_cast<bool>(_canvasGroup)
                          : (TweenKind_ == ImageFill) ? static_cast<bool>(_image)
                                                      : static_cast<bool>(target_);
  if (!hasSubject) {
    // Nothing to animate: nothing plays, and so nothing will complete either.
    SetState(false, false);
    return;
  }
  QVector3D start;
  switch (TweenKind_) {
    case Position:
      start = startPosition;
      break;
    case Rotation:
      start = startRotation;
      break;
    case Scale:
      start = startScale;
      break;
    default:
      start = QVector3D(float(startValueFade), 0, 0);
      break;
  }
  const QVector3D end =
      (TweenKind_ == Fade || TweenKind_ == ImageFill) ? QVector3D(float(EndValueFade), 0, 0) : EndValue;
  // The item jumps to the first value at once and the tween runs to the other: for a fade from 1
  // to 0, Play writes 1 and tweens to 0, Rewind writes 0 and tweens to 1. A punch or shake ignores
  // the argument of MakeTween and swings about the value written here.
  WriteValue(forward ? start : end);
  tween_ = MakeTween(forward ? end : start);
  if (!tween_) {
    SetState(false, false);
    return;
  }
  QPointer<TweenPreset> self(this);
  tween_.OnComplete([self] {
    if (!self) return;
    // The state changes before the signal, so a tweenCompleted handler already reads isCompleted
    // as true and isPlaying as false.
    self->SetState(true, false);
    emit self->tweenCompleted();
  });
  SetState(false, forward ? true : isPlaying);
}

void TweenPreset::SetState(bool completed, bool playing) {
  if (isCompleted == completed && isPlaying == playing) return;
  isCompleted = completed;
  isPlaying = playing;
  emit stateChanged();
}

void TweenPreset::WriteValue(const QVector3D& value) {
  switch (TweenKind_) {
    case Position:
      if (target_) target_->setPosition(QPointF(value.x(), value.y()));
      break;
    case Rotation:
      if (!target_) break;
      if (SpaceType_ == Global) {
        element::SetWorldRotation(target_, value.z());
      } else {
        target_->setRotation(value.z());
      }
      break;
    case Scale:
      element::SetLocalScale(target_, value);
      break;
    case Fade:
      if (_canvasGroup) _canvasGroup->setOpacity(value.x());
      break;
    case ImageFill:
      if (_image) _image->setProperty("fillAmount", double(value.x()));
      break;
  }
}

Tween TweenPreset::MakeTween(const QVector3D& to) {
  QQuickItem* item = target_;
  // The getters and setters hold a guarded pointer: if the item is deleted while the tween lives,
  // the helpers get null, return neutral values (angle 0, scale 1) and write nothing.
  const QPointer<QQuickItem> guard(item);
  const auto scaleGetter = [guard] { return element::LocalScale(guard); };
  const auto scaleSetter = [guard](const QVector3D& v) { element::SetLocalScale(guard, v); };
  const QPointF punch2(Punch_.x(), Punch_.y());
  const QPointF shake2(ShakeStrength, ShakeStrength);
  Tween tween;
  switch (TweenKind_) {
    case Position:
      if (EffectType_ == Punch) {
        tween = Tweens::PunchPosition(item, punch2, Duration, PunchVibrato, PunchElasticity);
      } else if (EffectType_ == Shake) {
        tween = Tweens::ShakePosition(item, shake2, Duration, ShakeVibrato, ShakeRandomness, true);
      } else {
        tween = Tweens::Move(item, QPointF(to.x(), to.y()), Duration);
      }
      break;
    case Rotation:
      if (EffectType_ == Punch) {
        tween = Tweens::PunchRotation(item, Punch_.z(), Duration, PunchVibrato, PunchElasticity);
      } else if (EffectType_ == Shake) {
        tween = Tweens::ShakeRotation(item, ShakeStrength, Duration, ShakeVibrato, ShakeRandomness, true);
      } else if (SpaceType_ == Global) {
        // A generic tween knows only its getter and setter; SetTarget ties it to the item so that
        // KillTweens can find it by item.
        tween = Tweens::To<double>([guard] { return element::WorldRotation(guard); },
                                   [guard](const double& v) { element::SetWorldRotation(guard, v); },
                                   double(to.z()), Duration)
                    .SetTarget(static_cast<QObject*>(item));
      } else {
        tween = Tweens::Rotate(item, to.z(), Duration);
      }
      break;
    case Scale:
      if (EffectType_ == Punch) {
        tween = Tweens::Punch<QVector3D>(scaleGetter, scaleSetter, Punch_, Duration, PunchVibrato,
                                         PunchElasticity)
                    .SetTarget(static_cast<QObject*>(item));
      } else if (EffectType_ == Shake) {
        tween = Tweens::Shake<QVector3D>(
                    scaleGetter, scaleSetter,
                    QVector3D(float(ShakeStrength), float(ShakeStrength), float(ShakeStrength)), Duration,
                    ShakeVibrato, ShakeRandomness, true)
                    .SetTarget(static_cast<QObject*>(item));
      } else {
        tween = Tweens::To<QVector3D>(scaleGetter, scaleSetter, to, Duration)
                    .SetTarget(static_cast<QObject*>(item));
      }
      break;
    case Fade:
      // Returning here skips the SetEase call below, so ease and overshoot do not reach fades and
      // fills.
      return Tweens::Fade(_canvasGroup, to.x(), Duration);
    case ImageFill:
      return Tweens::Property<double>(_image, "fillAmount", to.x(), Duration);
  }
  if (tween) tween.SetEase(Ease_, Overshoot);
  return tween;
}

}  // namespace dana::ui
