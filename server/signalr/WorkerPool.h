#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dana::server::signalr {

// The threads that run hub method handlers, connection callbacks and token checks, off the
// network threads. Can be started again after Stop(). Thread-safe.
class WorkerPool {
 public:
  WorkerPool() = default;
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Start(int threads);
  // Runs every job queued so far (and the jobs they queue), then ends the threads.
  void Stop();

  // Queues a job; false (and the job is dropped) when the pool is not running. A job that
  // throws is logged and the pool carries on.
  bool Post(std::function<void()> job);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Runs its jobs on a WorkerPool one at a time, in the order they were queued: the calls of
// one connection. Thread-safe; create with std::make_shared.
class SerialQueue : public std::enable_shared_from_this<SerialQueue> {
 public:
  explicit SerialQueue(WorkerPool& pool) : pool_(pool) {}

  // False (and the job is dropped) when the pool is not running.
  bool Post(std::function<void()> job);

 private:
  void Drain();

  WorkerPool& pool_;
  std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
  bool scheduled_ = false;
};

}  // namespace dana::server::signalr
