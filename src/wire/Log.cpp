/*
 * Holds the process-wide log sink behind a mutex. Log copies the shared pointer under the lock and
 * calls the sink after releasing it, so a sink may itself log, and one being replaced survives
 * running calls.
 */
#include "wire/Log.h"

#include <memory>
#include <mutex>

namespace dana::wire {
namespace {

std::mutex& SinkMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<LogSink>& SinkSlot() {
  static std::shared_ptr<LogSink> sink;
  return sink;
}

}  // namespace

void SetLogSink(LogSink sink) {
  auto next = sink ? std::make_shared<LogSink>(std::move(sink)) : nullptr;
  std::lock_guard lock(SinkMutex());
  SinkSlot() = std::move(next);
}

void Log(LogLevel level, std::string_view message) {
  std::shared_ptr<LogSink> sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = SinkSlot();
  }
  if (sink) (*sink)(level, message);
}

}  // namespace dana::wire
