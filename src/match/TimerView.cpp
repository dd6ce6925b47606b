/*
 * Counts down to a fixed end time: Setup stores endsAt_, a frame callback runs Tick, and Tick
 * recomputes the remaining time until it reaches 0 and counting stops.
 */
#include "match/TimerView.h"

#include <cmath>

namespace dana::match {

TimerView::TimerView(QObject* parent, engine::FrameClock* clock)
    : BoardItem(parent), clock_(clock ? clock : &engine::FrameClock::Main()) {}

// The frame callback captures this, so it must be removed before the object goes.
TimerView::~TimerView() {
  SetCounting(false);
}

int TimerView::SecondsLeft() const {
  // Rounds up, so 2.1 shows 3 and 0 appears only when the time is over.
  return _remainingTime <= 0 ? 0 : static_cast<int>(std::ceil(_remainingTime));
}

void TimerView::Setup(double remaining, double total) {
  endsAt_ = clock_->Time() + remaining;
  Set(_remainingTime, remaining);
  Set(maximum_, total);
  SetCounting(true);
}

void TimerView::ExtraTime(double seconds) {
  endsAt_ = clock_->Time() + seconds;
  Set(_remainingTime, seconds);
  Set(maximum_, seconds);
}

void TimerView::UpdateTotalTime(double total) {
  Set(maximum_, total);
}

void TimerView::StopTimer() {
  SetCounting(false);
}

void TimerView::Tick() {
  Set(_remainingTime, endsAt_ - clock_->Time());
  if (_remainingTime <= 0) SetCounting(false);
}

void TimerView::SetCounting(bool counting) {
  // A frame_ of 0 means no callback is registered; a second Setup while counting keeps the one it
  // has.
  if (counting && !frame_) {
    frame_ = clock_->AddFrameCallback([this] {
      Tick();
      return _isCountingDown;
    });
  } else if (!counting && frame_) {
    clock_->RemoveFrameCallback(frame_);
    frame_ = 0;
  }
  Set(_isCountingDown, counting);
}

}  // namespace dana::match
