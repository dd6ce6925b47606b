#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>
#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/FrameClock.h"
#include "wire/Log.h"

namespace dana::hubs::test {

// Pumps the test thread's events (the fixture server runs there) until `done` holds.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
  return true;
}

// The same, running a zero-length frame of `clock` each round, so actions queued onto the
// main thread run (and frame waits look at their conditions) without time passing.
inline bool WaitFrames(engine::FrameClock& clock, const std::function<bool()>& done, int timeoutMs = 5000) {
  return WaitUntil(
      [&] {
        clock.Tick(0);
        return done();
      },
      timeoutMs);
}

// Pumps events for a while (to show that something does not happen).
inline void PumpFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(200);
  }
}

// A loopback port that nothing listens on.
inline quint16 UnusedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

// Collects the lines sent to wire::Log while it lives (from any thread).
class LogLines {
 public:
  struct Line {
    wire::LogLevel level;
    std::string text;
  };
  LogLines() {
    wire::SetLogSink([this](wire::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogLines() { wire::SetLogSink({}); }

  std::vector<Line> All() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // Lines of the two network levels the hubs write (info and error), in order.
  std::vector<std::string> Network() const {
    std::vector<std::string> out;
    for (const Line& l : All()) {
      if (l.level == wire::LogLevel::NetworkInfo || l.level == wire::LogLevel::NetworkError)
        out.push_back(l.text);
    }
    return out;
  }
  std::vector<std::string> Of(wire::LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& l : All()) {
      if (l.level == level) out.push_back(l.text);
    }
    return out;
  }
  bool Has(const std::string& text) const {
    for (const Line& l : All()) {
      if (l.text == text) return true;
    }
    return false;
  }
  bool HasPrefix(const std::string& prefix) const { return Count(prefix) > 0; }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const Line& l : All()) n += l.text.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace dana::hubs::test
