/*
 * Fills the menu scenery with drifting clouds and passing cars by running coroutines on one
 * Lifetime. Start() launches them; the cloud and car loops draw a template index, build a piece,
 * configure it and sleep until the next one. Both car lanes share a template pool, and the random
 * choices share one generator, so the order in which the routines run affects what a given seed
 * produces. A routine ends for good once it finds its template list empty.
 */
#include "ui/EnvironmentAnimation.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "engine/Assets.h"
#include "engine/QmlTemplates.h"
#include "ui/AudioManager.h"
#include "wire/Log.h"

namespace dana::ui {
namespace {

void Warn(const std::string& operation, const std::string& what) {
  wire::Log(wire::LogLevel::Warning, "EnvironmentAnimation:: " + operation + ":: " + what);
}

}  // namespace

EnvironmentAnimation::EnvironmentAnimation(QObject* parent)
    : QObject(parent), random_(std::random_device{}()) {
  soundPlayer_ = [](PassbySound sound) {
    // Looked up at every sound rather than kept, so a missing AudioManager just means silence for
    // that sound.
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    switch (sound) {
      case PassbySound::FarCar:
        audio->PlayFarCarPassbySFX();
        break;
      case PassbySound::CloseCar:
        audio->PlayCloseCarPassbySFX();
        break;
      case PassbySound::CloseCar2:
        audio->PlayCloseCarPassby2SFX();
        break;
    }
  };
}

EnvironmentAnimation::~EnvironmentAnimation() {
  // The coroutines use this object's members across their waits, so they are stopped before any
  // member is destroyed.
  lifetime_.CancelAll();
}

QUrl EnvironmentAnimation::image(const QString& name) const {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
  // The name becomes part of a file path: "cloud-1" matches, while "../x" is refused for its dots
  // and slash.
  if (!plain.match(name).hasMatch()) {
    Warn("image", "refused the picture name \"" + name.toStdString() + "\"");
    return {};
  }
  return QUrl::fromLocalFile(
      engine::AssetPath(QStringLiteral("images/scenery/") + name + QStringLiteral(".svg")));
}

void EnvironmentAnimation::componentComplete() {
  if (autoStart) Start();
}

void EnvironmentAnimation::Start() {
  // The flag is never reset, so a later call does not revive a routine that ended for lack of
  // templates or a parent.
  if (started_) return;
  started_ = true;
  lifetime_.Start(Clouds());
  lifetime_.Start(Cars(false));
  lifetime_.Start(Cars(true));
}

double EnvironmentAnimation::Uniform(double a, double b) {
  // The distribution needs finite, ordered bounds: swapped ones are put in order, and NaN or
  // infinity gives 0.
  if (!(std::isfinite(a) && std::isfinite(b))) return 0;
  if (a > b) std::swap(a, b);
  if (a == b) return a;
  return std::uniform_real_distribution<double>(a, b)(random_);
}

// With count 3, an empty pool becomes {0, 1, 2}; picking position 1 returns 1 and leaves {0, 2}
// for later draws. If the list shrinks to 3 while the pool holds {1, 4}, the 4 is dropped.
// Templates added to the list join at the next refill.
int EnvironmentAnimation::Draw(std::vector<int>& pool, int count) {
  // A pool from a longer list of templates than the current one starts over.
  pool.erase(std::remove_if(pool.begin(), pool.end(), [count](int i) { return i >= count; }), pool.end());
  if (count <= 0) return -1;
  if (pool.empty()) {
    for (int i = 0; i < count; ++i) pool.push_back(i);
  }
  const auto pick = std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random_);
  const int index = pool[pick];
  pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
  return index;
}

ElementView* EnvironmentAnimation::Create(QQmlComponent* component, QQuickItem* parent) {
  if (!component || !parent) return nullptr;
  std::string error;
  // Destroyed with the scenery at the latest.
  ElementView* view =
      engine::CreateFromTemplateAs<ElementView>(*component, this, parent, parent, "an ElementView", error);
  if (!view && !badTemplates_.contains(component)) {  // once per template, not once per piece
    badTemplates_.insert(component);
    Warn("Create", error);
  }
  return view;
}

void EnvironmentAnimation::Play(PassbySound sound) {
  if (soundPlayer_) soundPlayer_(sound);
}

// Both parameters are taken by value because they must outlive the caller's loop pass while this
// coroutine waits.
engine::Task EnvironmentAnimation::PlayLater(PassbySound sound, double delay) {
  co_await engine::Seconds(delay);
  Play(sound);
}

engine::Task EnvironmentAnimation::Clouds() {
  for (QQuickItem* item : placedCloudsList) {
    auto* cloud = qobject_cast<ElementView*>(item);
    if (!cloud) continue;
    cloud->Setup(cloudSpeed);
    // Starting from its own x keeps a placed cloud where the layout put it; just the end is new.
    cloud->SetPositionsX(cloud->x(), startEndClouds.y());
  }
  if (!cloudsParent && !cloudTemplatesList.isEmpty()) {
    Warn("Clouds", "no parent for the clouds");
    co_return;
  }
  for (;;) {
    const int index = Draw(cloudPool_, int(cloudTemplatesList.size()));
    if (index < 0) co_return;  // nothing to draw from
    // When creation fails the index stays used up and the wait below still runs, so a broken
    // template cannot spin the loop without suspending.
    if (ElementView* cloud = Create(cloudTemplatesList[index], cloudsParent)) {
      cloudDraws_.push_back(index);
      cloud->Setup(cloudSpeed);
      cloud->SetHeight(std::ceil(Uniform(minMaxHeight.x(), minMaxHeight.y())));
      cloud->SetPositionsX(startEndClouds.x(), startEndClouds.y());
      emit cloudCreated(cloud);
    }
    // With 0.0 as the first argument, std::max also turns a NaN delay into 0.
    co_await engine::Seconds(std::max(0.0, delayBetweenCloudCreation));
  }
}

engine::Task EnvironmentAnimation::Cars(bool nearLane) {
  QQuickItem* laneParent = nearLane ? nearLaneParent : farLaneParent;
  const char* laneName = nearLane ? "NearCars" : "FarCars";
  if (!laneParent) {
    if (!carTemplatesList.isEmpty()) Warn(laneName, "no parent for the lane");
    co_return;
  }
  bool warnedDirection = false;
  for (;;) {
    // The lane parent may have been destroyed during the wait, so its QPointer is read again on
    // every pass before use.
    laneParent = nearLane ? nearLaneParent : farLaneParent;
    if (!laneParent) co_return;
    const QVector2D& ends = nearLane ? nearLaneStartEndPosX : farLaneStartEndPosX;
    const double speed = nearLane ? nearLaneCarSpeed : farLaneCarSpeed;
    const double scale = nearLane ? nearLaneScale : farLaneScale;
    const double xScale = nearLane ? xAxisScaleNear : xAxisScaleFar;
    const QVector2D& delays = nearLane ? nearLaneDelayMinMax : farLaneDelayMinMax;
    const int index = Draw(carPool_, int(carTemplatesList.size()));
    if (index < 0) co_return;
    // For ends (-50, 900) and speed -3 the product is 950 * -3 = -2850: x falls and never reaches
    // 900. The car is still made; the flag limits the warning to one per lane.
    if ((ends.y() - ends.x()) * speed < 0 && !warnedDirection) {
      warnedDirection = true;
      Warn(laneName, "the speed leads away from the lane's end; the cars would never leave");
    }
    if (ElementView* car = Create(carTemplatesList[index], laneParent)) {
      carDraws_.push_back(index);
      // No co_await separates these calls, so the car has its place and end before this routine
      // yields to the clock.
      car->Setup(speed);
      car->SetHeight(0);
      car->SetPositionsX(ends.x(), ends.y());
      car->SetScale(scale * xScale, scale, scale);
      emit carCreated(car, nearLane);
      PassbySound sound = PassbySound::FarCar;
      if (nearLane) {
        sound = std::uniform_int_distribution<int>(0, 1)(random_) == 0 ? PassbySound::CloseCar
                                                                       : PassbySound::CloseCar2;
      }
      const double sfxDelay = nearLane ? playNearSfxDelay : playFarSfxDelay;
      if (sfxDelay > 0) {
        // A separate routine lets the lane go on to its next car while the sound waits, and
        // destroying the scenery cancels a pending sound.
        lifetime_.Start(PlayLater(sound, sfxDelay));
      } else {
        Play(sound);
      }
    }
    co_await engine::Seconds(std::max(0.0, Uniform(delays.x(), delays.y())));
  }
}

}  // namespace dana::ui
