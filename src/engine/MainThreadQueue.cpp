/*
 * Holds posted actions under a mutex and runs them in batches, with both the wakeup and the
 * actions called outside the lock.
 */
#include "engine/MainThreadQueue.h"

#include <utility>

namespace dana::engine {

void MainThreadQueue::Post(Action action) {
  if (!action) return;
  std::function<void()> wakeup;
  {
    std::lock_guard lock(mutex_);
    const bool wasEmpty = actions_.empty();
    actions_.push_back(std::move(action));
    if (wasEmpty) wakeup = wakeup_;
  }
  if (wakeup) wakeup();
}

std::size_t MainThreadQueue::Drain() {
  std::deque<Action> batch;
  {
    std::lock_guard lock(mutex_);
    // Swapping the whole deque out lets an action call Post() without deadlock; what it posts
    // lands in the emptied actions_.
    batch.swap(actions_);
  }
  for (auto& action : batch) action();
  return batch.size();
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

void MainThreadQueue::SetWakeup(std::function<void()> wakeup) {
  std::lock_guard lock(mutex_);
  wakeup_ = std::move(wakeup);
}

}  // namespace dana::engine
