/*
 * Advances timed animations on a frame clock and fires their callbacks. On each frame a manager
 * adds the scaled time step to its unpaused top-level timelines and passes the sum to Goto(),
 * which finds the cycle, renders it and then raises callbacks. A timeline that reaches its full
 * length is killed. Dead ones leave the lists after the pass, so callbacks can add or kill tweens
 * during it. Managers sit in a registry keyed by clock address.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace dana::engine {
namespace detail {
namespace {

// Sums of frame times drift by rounding; a timeline this close to its end is at its end.
constexpr double kEpsilon = 1e-9;
// Bound on the step callbacks one update fires (a huge jump through a short loop).
constexpr long long kMaxStepCallbacks = 10000;

}  // namespace

// An endless timeline without length has nothing to repeat, so it ends right after its delay.
// Otherwise the delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
double TweenCore::FullDuration() const {
  if (Endless()) return duration > 0 ? std::numeric_limits<double>::infinity() : delay;
  return delay + std::max(0.0, duration) * loops;
}

Locus TweenCore::Locate(double p) const {
  if (p < 0 || p < delay) return {};
  const double local = p - delay;
  if (duration <= 0) return {false, Endless() ? 0 : loops - 1, 1.0};
  // The end belongs to the last cycle at u = 1, not to a new cycle at u = 0. With delay 1,
  // duration 2 and 3 loops, p = 4 gives cycle 1 at 0.5 and p = 7 gives cycle 2 at 1.
  if (!Endless() && local >= duration * loops - kEpsilon) return {false, loops - 1, 1.0};
  const double cycles = std::floor(local / duration);
  const double u = std::clamp((local - cycles * duration) / duration, 0.0, 1.0);
  return {false, static_cast<long long>(cycles), u};
}

long long TweenCore::CompletedCycles(double p) const {
  if (p < 0 || p < delay) return 0;
  if (duration <= 0) return Endless() ? 1 : loops;
  // The tolerance is a fraction of a cycle here; it keeps a position that rounding left just short
  // of a boundary from losing that cycle.
  const auto n = static_cast<long long>(std::floor((p - delay) / duration + kEpsilon));
  return Endless() ? n : std::min<long long>(n, loops);
}

double TweenCore::EaseValue(double u) const {
  return customEase ? customEase(u) : Evaluate(ease, u, easeParams);
}

void TweenCore::Goto(double p, bool callbacks) {
  if (killed) return;
  if (guarded && guard.isNull()) {
    Kill(false);  // the object died: never write into it
    return;
  }
  const double full = FullDuration();
  if (p > full - kEpsilon) p = full;
  const double prev = position;
  const long long completedBefore = completedAt;
  position = p;
  completedAt = CompletedCycles(p);
  const Locus now = Locate(p);
  if (now.before) {
    if (started) Render(now, prev);  // moved back before the start (inside a sequence)
    return;
  }
  if (!started) {
    started = true;
    Startup();
    if (callbacks && onStart) {
      onStart();
      if (killed) return;
    }
  }
  Render(now, prev);
  if (killed) return;
  if (callbacks && onUpdate) {
    onUpdate();
    if (killed) return;
  }
  // Moving backwards or staying put raises neither step nor completion callbacks. A forward jump
  // raises one step per boundary crossed: an endless cycle of 0.1 moved from 0 to 0.35 raises 3.
  if (!callbacks || !(p > prev)) return;
  const long long steps = std::min(completedAt - completedBefore, kMaxStepCallbacks);
  for (long long i = 0; i < steps && onStepComplete; ++i) {
    onStepComplete();
    if (killed) return;
  }
  // Testing prev makes completion fire on arrival and not again when Goto() repeats the end. A
  // timeline of length 0 still completes, since its position begins at -1.
  if (p >= full && prev < full && onComplete) onComplete();
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete && !parent) {
    // Closing the current cycle makes the length finite: with no delay, duration 2 and position 5,
    // two cycles are done, so loops becomes 3 and the end is 6.
    if (Endless())
      loops = static_cast<int>(std::max<long long>(1, CompletedCycles(std::max(position, 0.0)) + 1));
    elapsed = FullDuration();
    Goto(elapsed);
    if (killed) return;  // a callback killed it
  }
  killed = true;
  // Dropping the callbacks breaks cycles of handles captured in them.
  Callback kill = std::move(onKill);
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
  customEase = nullptr;
  OnKilled();
  if (kill) kill();
  // Comes last because, outside an update, the manager drops its reference here, and that may be
  // the last one to this object.
  if (manager) manager->Changed();
}

TweenManager::TweenManager(FrameClock& clock) : clock_(&clock) {}

TweenManager::~TweenManager() {
  if (!detached_ && callback_) clock_->RemoveFrameCallback(callback_);
  // Handles can outlive the manager, so their cores are marked dead and lose the pointer to it;
  // onKill is not called.
  for (auto* list : {&tweens_, &pending_}) {
    for (auto& t : *list) {
      t->manager = nullptr;
      t->killed = true;
    }
  }
}

namespace {

std::unordered_map<const FrameClock*, std::unique_ptr<TweenManager>>& Registry() {
  // Never destroyed: clocks that die at process exit still find it.
  static auto* map = new std::unordered_map<const FrameClock*, std::unique_ptr<TweenManager>>();
  return *map;
}

}  // namespace

TweenManager& TweenManager::For(FrameClock& clock) {
  auto& slot = Registry()[&clock];
  if (!slot) {
    slot = std::make_unique<TweenManager>(clock);
    const FrameClock* key = &clock;
    // The entry must go with the clock, or a later clock at the same address would get a manager
    // bound to the dead one. The lambda uses the pointer as a key and does not dereference it.
    QObject::connect(&clock, &QObject::destroyed, [key] {
      auto it = Registry().find(key);
      if (it == Registry().end()) return;
      it->second->Detach();  // the clock is half destroyed: do not touch it
      Registry().erase(it);
    });
  }
  return *slot;
}

std::vector<TweenManager*> TweenManager::All() {
  std::vector<TweenManager*> all;
  for (auto& [clock, manager] : Registry()) all.push_back(manager.get());
  return all;
}

void TweenManager::Detach() {
  detached_ = true;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
  tween->manager = this;
  (updating_ ? pending_ : tweens_).push_back(std::move(tween));
  SyncCallback();
}

void TweenManager::Changed() {
  if (updating_) return;  // Update() tidies up when it ends
  Compact();
  SyncCallback();
}

bool TweenManager::NeedsFrames() const {
  for (auto* list : {&tweens_, &pending_}) {
    for (auto& t : *list) {
      if (!t->killed && !t->parent && !t->paused) return true;
    }
  }
  return false;
}

std::size_t TweenManager::LiveCount() const {
  std::size_t n = 0;
  for (auto* list : {&tweens_, &pending_}) {
    for (auto& t : *list) n += (!t->killed && !t->parent) ? 1 : 0;
  }
  return n;
}

void TweenManager::ForEach(const std::function<void(const std::shared_ptr<TweenCore>&)>& fn) {
  std::vector<std::shared_ptr<TweenCore>> all;
  all.reserve(tweens_.size() + pending_.size());
  for (auto* list : {&tweens_, &pending_}) {
    for (auto& t : *list) {
      if (!t->killed && !t->parent) all.push_back(t);
    }
  }
  // The copy lets fn add or kill tweens; this second test skips those an earlier call killed.
  for (auto& t : all) {
    if (!t->killed) fn(t);
  }
}

void TweenManager::SyncCallback() {
  if (detached_) return;
  const bool need = NeedsFrames();
  if (need && !callback_) {
    callback_ = clock_->AddFrameCallback([this] { return Update(); });
  } else if (!need && callback_ && !updating_) {
    clock_->RemoveFrameCallback(callback_);
    callback_ = 0;
  }
}

void TweenManager::Compact() {
  // A timeline with a parent is dropped too: its sequence moves it, and staying here would advance
  // it twice.
  const auto dead = [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->parent; };
  std::erase_if(tweens_, dead);
  for (auto& t : pending_) {
    if (!dead(t)) tweens_.push_back(std::move(t));
  }
  pending_.clear();
}

bool TweenManager::Update() {
  updating_ = true;
  const double dt = clock_->Delta();
  const double unscaled = clock_->UnscaledDelta();
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    // tweens_ keeps its elements until Compact(), so the pointer stays valid through callbacks.
    TweenCore* t = tweens_[i].get();
    if (t->killed || t->parent || t->paused) continue;
    t->elapsed += (t->ignoreTimeScale ? unscaled : dt) * t->timeScale;
    const double full = t->FullDuration();
    if (t->elapsed >= full - kEpsilon) t->elapsed = full;
    t->Goto(t->elapsed);
    if (!t->killed && t->elapsed >= full) t->Kill(false);
  }
  updating_ = false;
  Compact();
  // The id is cleared along with the return so that a later Add() or Play() registers a new
  // callback.
  if (NeedsFrames()) return true;
  callback_ = 0;  // returning false removes the callback
  return false;
}

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    core_->customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease, double overshoot, double period) {
  if (core_) {
    core_->ease = ease;
    core_->easeParams = {overshoot, period};
    core_->customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(std::function<double(double)> curve) {
  if (core_) core_->customEase = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  if (core_) core_->delay = std::max(0.0, seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (core_) {
    // 0 becomes 1 and -5 becomes -1, so loops is either -1 or at least 1; Locate() relies on this
    // for its last cycle index.
    core_->loops = count < 0 ? -1 : std::max(1, count);
    core_->loopType = type;
  }
  return *this;
}

Tween& Tween::SetTimeScale(double scale) {
  if (core_) core_->timeScale = std::max(0.0, scale);
  return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
  if (core_) core_->ignoreTimeScale = ignore;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  if (core_) core_->target = target;
  return *this;
}

Tween& Tween::SetTarget(QObject* target) {
  if (core_) {
    core_->target = target;
    if (target) SetLink(target);
  }
  return *this;
}

Tween& Tween::SetLink(QObject* object) {
  if (core_) {
    core_->guard = object;
    // A null guard alone is ambiguous: this flag tells a link whose object died from no link at
    // all.
    core_->guarded = object != nullptr;
  }
  return *this;
}

// A killed tween takes no callbacks: Kill() cleared them to break handle cycles, and storing one
// now could form a cycle again. The four setters below follow the same rule.
Tween& Tween::OnStart(std::function<void()> fn) {
  if (IsActive()) core_->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (IsActive()) core_->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (IsActive()) core_->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (IsActive()) core_->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  if (IsActive()) core_->onKill = std::move(fn);
  return *this;
}

void Tween::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

void Tween::Complete() {
  Kill(true);
}

void Tween::Pause() {
  if (!IsActive() || core_->paused) return;
  core_->paused = true;
  // Lets the manager drop its frame callback if this was the last running tween. Play() brings it
  // back, and elapsed continues from where it stopped.
  if (core_->manager) core_->manager->Changed();
}

void Tween::Play() {
  if (!IsActive() || !core_->paused) return;
  core_->paused = false;
  if (core_->manager) core_->manager->Changed();
}

double Tween::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return includeLoops ? core_->FullDuration() : core_->duration;
}

}  // namespace dana::engine
