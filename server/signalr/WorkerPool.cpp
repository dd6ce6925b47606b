/*
 * Runs jobs on a fixed set of threads and, on top of that, the jobs of a SerialQueue strictly one
 * after another. The pool's threads share one job list; a SerialQueue keeps its own list and has
 * at most one Drain in the pool at a time, which preserves its order. Jobs run with neither mutex
 * held, so they may post further jobs.
 */
#include "signalr/WorkerPool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "wire/Log.h"

namespace dana::server::signalr {
namespace {

void RunGuarded(const std::function<void()>& job) {
  try {
    job();
  } catch (const std::exception& e) {
    wire::Log(wire::LogLevel::Error, std::string("WorkerPool:: Run:: a job failed: ") + e.what());
  } catch (...) {
    wire::Log(wire::LogLevel::Error, "WorkerPool:: Run:: a job failed");
  }
}

}  // namespace

WorkerPool::~WorkerPool() {
  Stop();
}

void WorkerPool::Start(int threads) {
  std::lock_guard lock(mutex_);
  if (running_) return;
  running_ = true;
  stopping_ = false;
  for (int i = 0; i < std::max(threads, 1); ++i) threads_.emplace_back([this] { Run(); });
}

void WorkerPool::Stop() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    if (!running_) return;
    // running_ stays true until the threads have been joined, so jobs that run during the stop can
    // still post more. A job must not call Stop itself, since a thread cannot join itself.
    stopping_ = true;
    threads.swap(threads_);
  }
  wake_.notify_all();
  for (auto& t : threads) t.join();
  std::deque<std::function<void()>> late;  // queued by other threads while the last ones ended
  {
    std::lock_guard lock(mutex_);
    running_ = false;
    late.swap(jobs_);
  }
}

bool WorkerPool::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (!running_) return false;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

void WorkerPool::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to run
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    RunGuarded(job);
    job = nullptr;  // release what the job holds before taking the lock again
    lock.lock();
  }
}

bool SerialQueue::Post(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  // A Drain is already queued or running and will get to this job.
  if (scheduled_) return true;
  if (!pool_.Post([self = shared_from_this()] { self->Drain(); })) {
    jobs_.clear();
    return false;
  }
  scheduled_ = true;
  return true;
}

void SerialQueue::Drain() {
  // One job per turn, so that a busy connection does not keep a worker to itself.
  std::function<void()> job;
  {
    std::lock_guard lock(mutex_);
    if (jobs_.empty()) {
      scheduled_ = false;
      return;
    }
    job = std::move(jobs_.front());
    jobs_.pop_front();
  }
  RunGuarded(job);
  job = nullptr;
  std::lock_guard lock(mutex_);
  if (jobs_.empty()) {
    scheduled_ = false;
    return;
  }
  // Going to the back of the pool's list lets other jobs run in between. If the pool refuses, the
  // remaining jobs are dropped.
  if (!pool_.Post([self = shared_from_this()] { self->Drain(); })) {
    jobs_.clear();
    scheduled_ = false;
  }
}

}  // namespace dana::server::signalr
