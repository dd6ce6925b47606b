/*
 * Test helper that installs itself as the log sink and stores each line under a mutex, so that
 * lines logged from several threads can be collected.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "wire/Log.h"

namespace dana::app::test {

// Collects the lines sent to wire::Log while it lives.
class LogCapture {
 public:
  struct Line {
    wire::LogLevel level;
    std::string text;
  };

  LogCapture() {
    // The sink holds this, so the destructor has to clear it before the members go.
    wire::SetLogSink([this](wire::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { wire::SetLogSink({}); }

  std::vector<Line> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // Filters the copy that Lines() makes under the lock; it must not lock mutex_ itself, as
  // std::mutex is not recursive.
  std::vector<std::string> Of(wire::LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& l : Lines())
      if (l.level == level) out.push_back(l.text);
    return out;
  }
  std::vector<std::string> Errors() const { return Of(wire::LogLevel::Error); }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace dana::app::test
