#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "game/Scheduler.h"

namespace dana::server::testing {

// A clock and scheduler the test moves by hand: Advance() runs every task that falls due on
// the way, in time order (the order of scheduling among equals), each at its own time.
class ManualScheduler final : public game::Scheduler {
 public:
  ManualScheduler() : now_(std::chrono::system_clock::now()) {}

  Clock GetClock() const override {
    return [this] {
      std::lock_guard lock(mutex_);
      return now_;
    };
  }

  void At(TimePoint at, Task task) override {
    std::lock_guard lock(mutex_);
    if (stopped_) return;
    tasks_.emplace(std::pair{at, next_++}, std::move(task));
  }

  void Stop() override {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    tasks_.clear();
  }

  // Takes tasks again after Stop() (a server started anew on the same clock).
  void Resume() {
    std::lock_guard lock(mutex_);
    stopped_ = false;
  }

  // Moves the clock forward by `by`, running what falls due.
  void Advance(std::chrono::duration<double> by) {
    TimePoint target;
    {
      std::lock_guard lock(mutex_);
      target = now_ + std::chrono::duration_cast<TimePoint::duration>(by);
    }
    AdvanceTo(target);
  }

  void AdvanceTo(TimePoint target) {
    for (;;) {
      Task task;
      {
        std::lock_guard lock(mutex_);
        if (tasks_.empty() || tasks_.begin()->first.first > target) {
          if (now_ < target) now_ = target;
          return;
        }
        auto first = tasks_.begin();
        if (now_ < first->first.first) now_ = first->first.first;
        task = std::move(first->second);
        tasks_.erase(first);
      }
      task();
    }
  }

  // Runs tasks until none is left within `limit` from now; false when tasks remain.
  bool RunAll(std::chrono::seconds limit = std::chrono::hours(1)) {
    AdvanceTo(Now() + limit);
    std::lock_guard lock(mutex_);
    return tasks_.empty();
  }

  // The time of the next task, if any.
  std::optional<TimePoint> NextDue() const {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return std::nullopt;
    return tasks_.begin()->first.first;
  }

  TimePoint Now() const {
    std::lock_guard lock(mutex_);
    return now_;
  }

 private:
  mutable std::mutex mutex_;
  TimePoint now_;
  bool stopped_ = false;
  uint64_t next_ = 0;
  std::map<std::pair<TimePoint, uint64_t>, Task> tasks_;
};

}  // namespace dana::server::testing
