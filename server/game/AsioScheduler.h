#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "game/Scheduler.h"

namespace dana::server::game {

// The scheduler of a running server: Asio timers on a small pool of threads. A due time is
// turned into a wait on the steady clock when the task is scheduled, from the server's clock
// at that moment.
class AsioScheduler final : public Scheduler {
 public:
  AsioScheduler(Clock clock, int threads);
  ~AsioScheduler() override;

  Clock GetClock() const override { return clock_; }
  void At(TimePoint at, Task task) override;
  void Stop() override;

 private:
  struct Impl;
  Clock clock_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dana::server::game
