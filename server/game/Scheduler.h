#pragma once

#include <functional>

#include "core/Clock.h"

namespace dana::server::game {

// Runs tasks at times of the server's clock. Matches, bots and the matchmaker keep every
// wait here, so a test that moves the clock by hand runs a whole match in no time.
//
// Tasks run on the scheduler's own threads (or on the thread that advances a manual one),
// never inside At(), and may run in parallel: each user of the scheduler guards its own
// state. A task may schedule further tasks. Tasks still pending at Stop() are dropped.
class Scheduler {
 public:
  using Task = std::function<void()>;

  virtual ~Scheduler() = default;
  virtual Clock GetClock() const = 0;
  // Runs `task` once the clock has reached `at` (at once when it has already).
  virtual void At(TimePoint at, Task task) = 0;
  // Runs no further task; returns once none is running. Safe to call twice.
  virtual void Stop() = 0;
};

}  // namespace dana::server::game
