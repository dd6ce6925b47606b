#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace dana::engine {

// Actions posted from any thread, run on the main thread once per frame in the order
// they were posted. The frame clock drains it at the start of each frame.
class MainThreadQueue {
 public:
  using Action = std::function<void()>;

  // Thread-safe. `wakeup` (if set) is called after the queue went from empty to non-empty,
  // so an idle frame loop can start again.
  void Post(Action action);

  // Main thread: runs the actions that were queued when the call began, in order.
  // Actions posted while draining run at the next drain. Returns how many ran.
  std::size_t Drain();

  std::size_t Pending() const;
  void SetWakeup(std::function<void()> wakeup);

 private:
  mutable std::mutex mutex_;
  std::deque<Action> actions_;
  std::function<void()> wakeup_;
};

}  // namespace dana::engine
