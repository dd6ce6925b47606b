#pragma once

// Shared pieces of the REST and network-client tests: pumping the Qt event loop while a manual
// frame clock ticks, capturing log lines, and a stand-in shell (popups, restarts, texts, stored
// credentials) installed through the pipeline's hooks.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QNetworkProxy>
#include <QString>
#include <QThread>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameClock.h"
#include "rest/ServiceHandlerHooks.h"
#include "wire/Log.h"

namespace dana::test {

// Real network I/O needs the Qt event loop; frame-driven waits need clock ticks. Each step
// processes pending events, then runs one frame as long as the real time that passed, so the
// clock never runs ahead of the network (a 10 s time-out stays 10 s). Returns whether `done`
// held before `realTimeoutMs` of real time passed.
inline bool PumpUntil(engine::FrameClock& clock, const std::function<bool()>& done,
                      int realTimeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  qint64 last = 0;
  while (!done()) {
    if (timer.elapsed() > realTimeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::usleep(100);
    const qint64 now = timer.nsecsElapsed();
    clock.Tick(static_cast<double>(now - last) / 1e9);
    last = now;
  }
  return true;
}

// Pumps for `realMs` of real time (to show that something does not happen).
inline void PumpFor(engine::FrameClock& clock, int realMs) {
  PumpUntil(
      clock, [] { return false; }, realMs);
}

// Advances the clock by `seconds` in steps of `step`, processing events before every step.
inline void AdvanceWithEvents(engine::FrameClock& clock, double seconds, double step = 0.05) {
  const double end = clock.UnscaledTime() + seconds;
  while (clock.UnscaledTime() < end - 1e-9) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    clock.Tick(std::min(step, end - clock.UnscaledTime()));
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Collects the lines logged through wire::Log while it lives.
class LogLines {
 public:
  LogLines() {
    wire::SetLogSink([this](wire::LogLevel level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(line)});
    });
  }
  ~LogLines() { wire::SetLogSink(nullptr); }

  struct Line {
    wire::LogLevel level;
    std::string text;
  };
  std::vector<Line> All() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // Lines of `level` containing `part`.
  std::vector<std::string> Find(wire::LogLevel level, const std::string& part) const {
    std::vector<std::string> found;
    for (const auto& line : All()) {
      if (line.level == level && line.text.find(part) != std::string::npos) found.push_back(line.text);
    }
    return found;
  }
  bool AnyContains(const std::string& part) const {
    for (const auto& line : All()) {
      if (line.text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

// The shell as the pipeline sees it, recorded. `openPopup` follows the information popup's
// rule: a popup with a unique code is not opened again while one with that code is open (the
// remembered code is the last one opened, and closing any popup forgets it).
class FakeShell {
 public:
  struct Popup {
    QString text;
    std::function<void()> onClick;
    bool closable = true;
    std::optional<int> uniqueCode;
    bool suppressionApplies = true;  // false for ShowInfo popups
    std::optional<bool> showInfoClosable;
    QString tokenWhenOpened;  // the stored access token at the moment the popup opened
  };

  FakeShell() {
    rest::ShellHooks& hooks = rest::Shell();
    saved_ = hooks;
    hooks.openPopup = [this](const QString& text, std::function<void()> onClick, bool closable,
                             std::optional<int> code) {
      ++openPopupCalls;
      if (code && currentCode_ && *code == *currentCode_) return;
      popups.push_back(
          {text, std::move(onClick), closable, code, true, std::nullopt, settings.value(kToken)});
      if (code) currentCode_ = code;
    };
    hooks.showInfo = [this](const QString& text, std::function<void()> onClick,
                            std::optional<bool> closable) {
      popups.push_back({text, std::move(onClick), closable.value_or(true), std::nullopt, false, closable,
                        settings.value(kToken)});
    };
    hooks.restartGame = [this] { ++restarts; };
    hooks.restartGameWithoutFade = [this] { ++restartsWithoutFade; };
    hooks.localize = [](const QString& table, const QString& key) { return table + QLatin1Char('/') + key; };
    hooks.readSetting = [this](const QString& key) { return settings.value(key); };
    hooks.writeSetting = [this](const QString& key, const QString& value) { settings.insert(key, value); };
  }
  ~FakeShell() { rest::Shell() = saved_; }

  // Closing any popup forgets the remembered code.
  void CloseAll() {
    popups.clear();
    currentCode_.reset();
  }

  void SignIn(const QString& token = QStringLiteral("access-1")) { settings.insert(kToken, token); }
  void SignOut() { settings.insert(kToken, QString()); }
  QString Token() const { return settings.value(kToken); }

  static inline const QString kToken = QStringLiteral("user-access-token");

  std::vector<Popup> popups;
  int openPopupCalls = 0;
  int restarts = 0;
  int restartsWithoutFade = 0;
  QHash<QString, QString> settings;

 private:
  rest::ShellHooks saved_;
  std::optional<int> currentCode_;
};

// Loopback only: no proxy from the environment may route the tests' requests elsewhere.
inline void UseNoProxy() {
  QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

}  // namespace dana::test
