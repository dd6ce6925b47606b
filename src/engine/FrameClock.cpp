#include "engine/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace dana::engine {
namespace {

FrameClock*& MainSlot() {
  static FrameClock* clock = nullptr;
  return clock;
}

FrameClock& FallbackClock() {
  static FrameClock clock(FrameClock::Mode::Manual);
  return clock;
}

}  // namespace

FrameClock::FrameClock(Mode mode, QObject* parent) : QObject(parent), mode_(mode) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(1000 / targetFps_);
  connect(&timer_, &QTimer::timeout, this, &FrameClock::OnTimer);
  wall_.start();
  if (mode_ == Mode::Realtime) {
    // Posting from any thread wakes the loop through a queued call on our thread.
    queue_.SetWakeup(
        [this] { QMetaObject::invokeMethod(this, &FrameClock::RequestFrame, Qt::QueuedConnection); });
  }
}

FrameClock::~FrameClock() {
  queue_.SetWakeup(nullptr);
  if (MainSlot() == this) MainSlot() = nullptr;
}

FrameClock& FrameClock::Main() {
  FrameClock* clock = MainSlot();
  return clock ? *clock : FallbackClock();
}

void FrameClock::SetMain(FrameClock* clock) {
  MainSlot() = (clock == &FallbackClock()) ? nullptr : clock;
}

void FrameClock::SetTargetFps(int fps) {
  targetFps_ = std::clamp(fps, 1, 240);
  timer_.setInterval(std::max(1, static_cast<int>(std::lround(1000.0 / targetFps_))));
}

FrameClock::CallbackId FrameClock::AddFrameCallback(FrameCallback callback) {
  auto entry = std::make_shared<Callback>(Callback{++nextId_, std::move(callback), true});
  callbacks_.push_back(entry);
  RequestFrame();
  return entry->id;
}

void FrameClock::RemoveFrameCallback(CallbackId id) {
  for (auto it = callbacks_.begin(); it != callbacks_.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->active = false;
      callbacks_.erase(it);
      return;
    }
  }
}

std::size_t FrameClock::CallbackCount() const {
  return callbacks_.size();
}

bool FrameClock::IsIdle() const {
  return callbacks_.empty() && queue_.Pending() == 0 && !frameRequested_;
}

void FrameClock::RequestFrame() {
  if (mode_ != Mode::Realtime) return;
  frameRequested_ = true;
  if (!timer_.isActive()) {
    lastFrameNs_ = -1;  // the first frame after idling reports one frame interval
    timer_.start();
  }
}

void FrameClock::OnTimer() {
  const qint64 now = wall_.nsecsElapsed();
  const double nominal = 1.0 / targetFps_;
  double elapsed = nominal;
  double advance = nominal;
  if (lastFrameNs_ >= 0) {
    advance = (now - lastFrameNs_) / 1e9;
    elapsed = std::min(advance, kMaxDelta);
  } else if (frameCount_ > 0) {
    // Waking after an idle stretch: time stays continuous, the delta stays small.
    advance = std::max(nominal, (now - idleSinceNs_) / 1e9);
  }
  lastFrameNs_ = now;
  frameRequested_ = false;
  RunFrame(elapsed, advance);
  StopIfIdle();
}

void FrameClock::StopIfIdle() {
  if (IsIdle()) {
    timer_.stop();
    idleSinceNs_ = wall_.nsecsElapsed();
  }
}

void FrameClock::Tick(double dt) {
  if (dt < 0) dt = 0;
  RunFrame(dt, dt);
}

void FrameClock::Advance(double seconds, double step) {
  if (step <= 0) step = 1.0 / 60.0;
  // Frames of `step`; a remainder below a microsecond is rounding noise, not a frame.
  while (seconds > 1e-9) {
    const double dt = std::min(step, seconds);
    Tick(dt);
    seconds -= dt;
  }
}

void FrameClock::RunFrame(double unscaledDt, double timeAdvance) {
  if (inFrame_) return;  // a nested Tick from inside a callback would reorder everything
  inFrame_ = true;
  unscaledDelta_ = unscaledDt;
  delta_ = unscaledDt * timeScale_;
  unscaledTime_ += timeAdvance;
  time_ += timeAdvance * timeScale_;
  ++frameCount_;

  queue_.Drain();

  // Callbacks added during this frame first run next frame; removed ones do not run.
  const std::size_t count = callbacks_.size();
  std::vector<std::shared_ptr<Callback>> snapshot(callbacks_.begin(), callbacks_.begin() + count);
  for (auto& cb : snapshot) {
    if (!cb->active) continue;
    if (!cb->fn()) RemoveFrameCallback(cb->id);
  }
  inFrame_ = false;
}

}  // namespace dana::engine
