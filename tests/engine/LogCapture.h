/*
 * Captures log output in memory so a test can count or list lines. The constructor installs a sink
 * that appends under a mutex, and the readers take the same mutex, so lines may arrive from other
 * threads while a test looks.
 */
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wire/Log.h"

// Collects the log lines written while it lives (replaces the process-wide sink).
class LogCapture {
 public:
  LogCapture() {
    dana::wire::SetLogSink([this](dana::wire::LogLevel level, std::string_view line) {
      std::lock_guard lock(mutex_);
      // The view is copied into a string because the text need not outlive the call.
      lines_.push_back({level, std::string(line)});
    });
  }
  // The sink holds a pointer to this object and must go before it; copying is deleted for the same
  // reason. Nothing restores an earlier sink, so captures should not overlap.
  ~LogCapture() { dana::wire::SetLogSink(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Lines containing `needle`.
  int Count(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& l) {
      return l.second.find(needle) != std::string::npos;
    }));
  }
  int Warnings() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const auto& l) {
      return l.first == dana::wire::LogLevel::Warning;
    }));
  }
  std::vector<std::string> Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.second);
    return out;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<dana::wire::LogLevel, std::string>> lines_;
};
