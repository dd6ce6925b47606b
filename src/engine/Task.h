#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "engine/FrameClock.h"

namespace dana::engine {

class Lifetime;

// A frame-driven coroutine:
//
//   Task Blink(Item* item) {
//     co_await Seconds(0.5);
//     item->Show();
//     co_await Until([&] { return item->loaded; });
//   }
//   lifetime.Start(Blink(item));
//
// A Task does nothing until it is started on a Lifetime (which owns it and cancels it
// when the Lifetime dies) or awaited by another task (which then owns it). Cancelling
// destroys the coroutine frame at its current wait: its locals are destroyed and it
// never resumes.
class [[nodiscard]] Task {
 public:
  struct promise_type {
    Lifetime* owner = nullptr;
    std::coroutine_handle<> continuation;
    // The started task at the top of an await chain; a child runs inside its root.
    promise_type* root = this;
    // Set when the owner died while this chain was running: it ends at its next wait.
    bool cancelled = false;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }

  // Awaiting a task runs it at once; the awaiting task continues when it finishes.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    handle_.promise().root = awaiting.promise().root;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  friend class Lifetime;
  explicit Task(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Owns started tasks. Destroying it (with its owner: a screen, a controller) cancels every
// task still running, so nothing resumes on a destroyed object.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  ~Lifetime() { CancelAll(); }

  // Runs the task up to its first wait now and keeps it until it finishes.
  void Start(Task task);
  void CancelAll();
  std::size_t RunningCount() const { return running_.size(); }

 private:
  friend struct Task::promise_type::FinalAwaiter;
  void Finished(Task::Handle h);
  std::unordered_set<void*> running_;
  bool cancelling_ = false;
};

namespace detail {

// Resumes a task frame and keeps track of which chains are running, so that a Lifetime
// destroyed from inside one of its own tasks does not destroy the running frame under
// itself: that chain is orphaned and destroyed once it has suspended.
void ResumeTask(std::coroutine_handle<Task::promise_type> h);
bool IsRunningRoot(const Task::promise_type* root);
void Orphan(Task::Handle root);

// Shared machinery of the waits: a frame callback that resumes the coroutine when
// `ready()` holds. The callback is removed when the wait ends or the frame is destroyed.
class FrameWait {
 public:
  explicit FrameWait(FrameClock& clock) : clock_(&clock) {}
  FrameWait(const FrameWait&) = delete;
  FrameWait& operator=(const FrameWait&) = delete;
  ~FrameWait() {
    if (id_) clock_->RemoveFrameCallback(id_);
  }

 protected:
  void Arm(std::coroutine_handle<Task::promise_type> h, std::function<bool()> ready) {
    if (h.promise().root->cancelled) return;  // an orphaned chain: never resumes again
    id_ = clock_->AddFrameCallback([this, h, ready = std::move(ready)] {
      if (!ready()) return true;
      id_ = 0;  // the clock removes the callback; this wait is over
      ResumeTask(h);
      return false;
    });
  }
  FrameClock* clock_;
  FrameClock::CallbackId id_ = 0;
};

}  // namespace detail

// Resumes on the next frame.
class NextFrame : detail::FrameWait {
 public:
  explicit NextFrame(FrameClock& clock = FrameClock::Main()) : FrameWait(clock) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) {
    Arm(h, [] { return true; });
  }
  void await_resume() const noexcept {}
};

// Resumes on the first frame at which `seconds` of game time (scaled) have passed.
class Seconds : detail::FrameWait {
 public:
  explicit Seconds(double seconds, FrameClock& clock = FrameClock::Main())
      : FrameWait(clock), seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) {
    const double end = clock_->Time() + seconds_;
    FrameClock* clock = clock_;
    Arm(h, [clock, end] { return clock->Time() >= end - 1e-9; });
  }
  void await_resume() const noexcept {}

 private:
  double seconds_;
};

// Like Seconds, in unscaled time (unaffected by the time scale).
class RealSeconds : detail::FrameWait {
 public:
  explicit RealSeconds(double seconds, FrameClock& clock = FrameClock::Main())
      : FrameWait(clock), seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) {
    const double end = clock_->UnscaledTime() + seconds_;
    FrameClock* clock = clock_;
    Arm(h, [clock, end] { return clock->UnscaledTime() >= end - 1e-9; });
  }
  void await_resume() const noexcept {}

 private:
  double seconds_;
};

namespace detail {
// GCC 12 destroys a lambda temporary that owns resources twice when it appears inside a
// co_await expression (`co_await Until([ptr] {...})` releases `ptr` twice). Predicates given
// as temporaries must therefore own nothing: capture by reference or trivially copyable
// values, or name the predicate first (`auto ready = [ptr] {...}; co_await Until(ready);`).
template <class F>
constexpr bool kSafeAwaitArgument =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
}  // namespace detail

// Tests the predicate now and then once per frame; resumes when it holds.
class Until : detail::FrameWait {
 public:
  template <class F>
  requires std::is_invocable_r_v < bool, std::remove_cvref_t<F>
  & > explicit Until(F&& predicate, FrameClock& clock = FrameClock::Main())
      : FrameWait(clock),
  predicate_(std::forward<F>(predicate)) {
    static_assert(detail::kSafeAwaitArgument<F>,
                  "a temporary predicate must own nothing (GCC 12 destroys it twice inside co_await): "
                  "capture by reference, or name the predicate first");
  }
  bool await_ready() const { return predicate_(); }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) { Arm(h, predicate_); }
  void await_resume() const noexcept {}

 private:
  std::function<bool()> predicate_;
};

// Waits while the predicate holds (same rule for temporaries as Until).
template <class F>
requires std::is_invocable_r_v < bool, std::remove_cvref_t<F>
& > Until While(F&& predicate, FrameClock& clock = FrameClock::Main()) {
  static_assert(detail::kSafeAwaitArgument<F>,
                "a temporary predicate must own nothing (GCC 12 destroys it twice inside co_await): "
                "capture by reference, or name the predicate first");
  // The negating wrapper is a named local here, outside any co_await expression.
  std::function<bool()> inner(std::forward<F>(predicate));
  std::function<bool()> negated = [inner = std::move(inner)] { return !inner(); };
  return Until(negated, clock);
}

}  // namespace dana::engine
