/*
 * Runs the tip rotation as one endless coroutine: Start() launches Rotate(), which takes tips off
 * the front of _hintTexts and refills the list from the server's tips once it is empty. Tips
 * loaded from the local table go into the same list and are used up before that refill.
 */
#include "match/HintText.h"

#include "app/Extensions.h"
#include "engine/Strings.h"
#include "match/MatchServices.h"

namespace dana::match {

HintText::HintText(QObject* parent, engine::FrameClock* clock)
    : QObject(parent), clock_(clock ? clock : &engine::FrameClock::Main()) {}

void HintText::SetChangeDelay(double seconds) {
  if (seconds == changeDelay_) return;
  changeDelay_ = seconds;
  emit changeDelayChanged();
}

void HintText::Start() {
  // Without this, a second Start() would leave two rotations taking tips from one list.
  tasks_.CancelAll();
  tasks_.Start(Rotate());
}

void HintText::Shuffle() {
  app::Extensions::Shuffle(_hintTexts);
}

void HintText::LoadTextsFromServer() {
  _hintTexts.clear();
  for (const std::string& tip : MatchServices::Current().guides())
    _hintTexts.append(QString::fromStdString(tip));
  Shuffle();
}

void HintText::LoadTextsFromLocalDb() {
  _hintTexts.clear();
  const int count = engine::Strings::EntryCount(QStringLiteral("Hints"));
  for (int i = 0; i < count; ++i) {
    _hintTexts.append(engine::Strings::Get(QStringLiteral("Hints"), QStringLiteral("HINT_%1").arg(i)));
  }
  Shuffle();
}

engine::Task HintText::Rotate() {
  for (;;) {
    if (_hintTexts.isEmpty()) LoadTextsFromServer();
    // Still empty after a refill: the rotation ends, and only another Start() resumes it.
    if (_hintTexts.isEmpty()) co_return;
    _text = _hintTexts.takeFirst();
    emit textChanged();
    // The delay is read at each wait, so a new value applies from the next tip, not the current
    // one.
    co_await engine::Seconds(changeDelay_, *clock_);
  }
}

}  // namespace dana::match
