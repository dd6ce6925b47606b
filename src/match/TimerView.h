#pragma once

#include <QtQml/qqmlregistration.h>

#include <algorithm>

#include "engine/FrameClock.h"
#include "match/BoardItem.h"

namespace dana::match {

// The countdown bar of the category panel and the question box: the remaining time runs
// down with the frame clock's time until it reaches 0. It follows the clock's time, not the
// sum of frame deltas: a long frame (a scene loading) reports a shortened delta, and the
// countdown must still end when the server's phase does.
class TimerView : public BoardItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(double remaining READ Remaining NOTIFY changed)
  Q_PROPERTY(double maximum READ Maximum NOTIFY changed)
  Q_PROPERTY(double fraction READ Fraction NOTIFY changed)
  Q_PROPERTY(bool counting READ IsCountingDown NOTIFY changed)
  Q_PROPERTY(int secondsLeft READ SecondsLeft NOTIFY changed)

 public:
  explicit TimerView(QObject* parent = nullptr, engine::FrameClock* clock = nullptr);
  ~TimerView() override;

  void Setup(double remaining, double total);
  // Remaining time and maximum both become `seconds`; a stopped timer stays stopped.
  void ExtraTime(double seconds);
  void UpdateTotalTime(double total);
  void StopTimer();

  double Remaining() const { return _remainingTime; }
  double Maximum() const { return maximum_; }
  double Fraction() const { return maximum_ > 0 ? std::clamp(_remainingTime / maximum_, 0.0, 1.0) : 0.0; }
  bool IsCountingDown() const { return _isCountingDown; }
  int SecondsLeft() const;

 private:
  void Tick();
  void SetCounting(bool counting);

  engine::FrameClock* clock_;
  engine::FrameClock::CallbackId frame_ = 0;
  double _remainingTime = 0;
  double endsAt_ = 0;  // on the clock's time
  double maximum_ = 1;
  bool _isCountingDown = false;
};

}  // namespace dana::match
