/*
 * Catches log lines in memory so that tests can check them. The sink and the readers share one
 * mutex, so lines may arrive from other threads.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "wire/Log.h"

namespace dana::wire::testing {

// Collects the lines logged through dana::wire::Log while it lives.
class LogCapture {
 public:
  LogCapture() {
    SetLogSink([this](LogLevel level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(line)});
    });
  }
  // The sink holds this, so it must be removed before the members go.
  ~LogCapture() { SetLogSink(nullptr); }

  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  size_t Count() const { return Lines().size(); }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace dana::wire::testing
