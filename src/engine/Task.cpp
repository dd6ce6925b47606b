#include "engine/Task.h"

#include <vector>

#include "wire/Log.h"

namespace dana::engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) return p.continuation;  // an awaiting task owns us and resumes now
  if (p.owner) p.owner->Finished(h);          // a started task: its Lifetime frees it
  return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    wire::Log(wire::LogLevel::Error, std::string("Task:: unhandled exception: ") + e.what());
  } catch (...) {
    wire::Log(wire::LogLevel::Error, "Task:: unhandled exception");
  }
}

namespace detail {
namespace {

thread_local std::vector<const Task::promise_type*> runningRoots;
thread_local std::vector<Task::Handle> orphans;

}  // namespace

bool IsRunningRoot(const Task::promise_type* root) {
  for (auto* r : runningRoots) {
    if (r == root) return true;
  }
  return false;
}

void Orphan(Task::Handle root) {
  root.promise().cancelled = true;
  root.promise().owner = nullptr;
  orphans.push_back(root);
}

void ResumeTask(std::coroutine_handle<Task::promise_type> h) {
  runningRoots.push_back(h.promise().root);
  h.resume();
  runningRoots.pop_back();
  // Orphans that are no longer running are suspended (at a wait or at their end): free them.
  for (std::size_t i = 0; i < orphans.size();) {
    if (IsRunningRoot(&orphans[i].promise())) {
      ++i;
      continue;
    }
    Task::Handle dead = orphans[i];
    orphans.erase(orphans.begin() + static_cast<std::ptrdiff_t>(i));
    dead.destroy();
  }
}

}  // namespace detail

void Lifetime::Start(Task task) {
  if (!task.Valid() || cancelling_) return;
  Task::Handle h = task.Release();
  h.promise().owner = this;
  running_.insert(h.address());
  detail::ResumeTask(h);  // may finish at once, which calls Finished()
}

void Lifetime::Finished(Task::Handle h) {
  if (running_.erase(h.address()) > 0) h.destroy();
}

void Lifetime::CancelAll() {
  cancelling_ = true;
  // Destroying a frame may destroy objects whose destructors touch this lifetime.
  while (!running_.empty()) {
    void* address = *running_.begin();
    running_.erase(running_.begin());
    auto h = Task::Handle::from_address(address);
    if (detail::IsRunningRoot(&h.promise())) {
      detail::Orphan(h);  // destroyed from inside this very task: free it once it suspends
    } else {
      h.destroy();
    }
  }
  cancelling_ = false;
}

}  // namespace dana::engine
