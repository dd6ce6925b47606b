/*
 * Builds the results screen from a finished game. ShowResults looks up the local player, sets the
 * cup and title, rebuilds the team rows by rank and then starts the reward counts, which run on
 * across frames. It can be called again, since it first cancels the counts and discards the rows
 * of the previous call. A user id of 0, or one not found in the result, gives the viewer's screen
 * without rewards.
 */
#include "match/ResultView.h"

#include <cmath>

#include "engine/Strings.h"
#include "match/SeatRules.h"
#include "match/TeamScoreView.h"

namespace dana::match {

namespace {

QString PlaceKey(int place) {
  // Place 1 maps to entry 0; a place outside 1 to 4 gives an empty key.
  static const char* const kKeys[] = {"FIRST_NUM", "SECOND_NUM", "THIRD_NUM", "FOURTH_NUM"};
  return place >= 1 && place <= 4 ? QString::fromLatin1(kKeys[place - 1]) : QString();
}

QString Signed(int value, bool plus) {
  return (plus ? QStringLiteral("+") : QString()) + PersianNumber(value);
}

}  // namespace

ResultView::ResultView(const BoardHooks* hooks, QObject* parent, engine::FrameClock* clock)
    : BoardItem(parent), hooks_(hooks), clock_(clock ? clock : &engine::FrameClock::Main()) {}

void ResultView::Init(std::function<void()> loadMenu) {
  loadMenu_ = std::move(loadMenu);
  HidePanel();
}

void ResultView::LoadMenu() {
  hooks_->Play(MatchSound::Click);
  if (loadMenu_) loadMenu_();
}

void ResultView::ShowResults(const GameResultModel& model, std::int64_t localUserId, bool playSFX,
                             bool animatedNumbers) {
  // A count still running would keep writing its old number over the new texts.
  counts_.CancelAll();
  Set(shown_, true);
  // Deletion waits for the event loop, because QML may still be bound to these rows until
  // rowsChanged is emitted.
  for (TeamResultView* row : rows_) row->deleteLater();
  rows_.clear();

  const ResultPlayerModel* me = localUserId ? SeatRules::FindResultPlayer(model, localUserId) : nullptr;
  const int place = me ? SeatRules::PlaceOf(model, localUserId).value_or(0) : 0;  // 0: no place

  Set(projectorsShown_, true);
  Set(cupEffect_, true);
  QString placeText;
  if (me) {
    const QString key = PlaceKey(place);
    if (!key.isEmpty()) {
      placeText = engine::Strings::Get(QStringLiteral("Shared"), key);
      // Without a valid place the cup keeps its earlier value.
      Set(cup_, place);
      if (playSFX) hooks_->Play(place == 1 ? MatchSound::Rank1Win : MatchSound::OtherRanksWin);
    }
    // The last place gets its cup without the projectors and the effect.
    if (place == 4) {
      Set(projectorsShown_, false);
      Set(cupEffect_, false);
    }
  }
  Set(title_,
      engine::Strings::Get(QStringLiteral("SharedGame_UI"), QStringLiteral("YOUVE_GOT_RANK"), placeText));

  for (const TeamModel& team : SeatRules::TeamsByRank(model.Teams)) {
    const std::size_t n = team.Players.size();
    // Rows exist for teams of one or two players; other sizes are left out of the list.
    if (n != 1 && n != 2) continue;
    auto* row = new TeamResultView(static_cast<int>(n), this);
    row->Setup(team, localUserId);
    rows_.push_back(row);
  }
  emit rowsChanged();

  if (me) {
    Set(rewardsShown_, true);
    Set(panelHeight_, originalSize_);
    // Both texts start from zero, which also stays on screen when there is nothing to count.
    Set(coinPrize_, PersianNumber(0));
    Set(scorePrize_, PersianNumber(0));
    const double step = animatedNumbers ? kCountStepSeconds : 0.0;
    if (me->CoinPrize > 0) {
      counts_.Start(
          Count(me->CoinPrize, SeatRules::CountDuration(step, me->CoinPrize), true, &ResultView::coinPrize_));
    }
    // Unlike the coins, the score may be negative and then counts downwards.
    if (me->GainedScore != 0) {
      counts_.Start(Count(me->GainedScore, SeatRules::CountDuration(step, me->GainedScore), false,
                          &ResultView::scorePrize_));
    }
  } else {
    Set(rewardsShown_, false);
    // The panel gives up the height that the rewards would take.
    Set(panelHeight_, originalSize_ - rewardsHeight_);
  }
}

engine::Task ResultView::Count(int target, double duration, bool plusForZero, QString ResultView::*text) {
  // A positive value gets a plus; zero gets one for the coins but not for the score.
  auto show = [&](int value) { Set(this->*text, Signed(value, value > 0 || (plusForZero && value == 0))); };
  if (duration > 0) {
    const double start = clock_->Time();
    for (;;) {
      co_await engine::NextFrame(*clock_);
      const double t = std::min(1.0, (clock_->Time() - start) / duration);
      // Progress follows the clock and not the number of frames: a target of 10 over 0.4 seconds
      // shows 5 after 0.2 seconds.
      show(static_cast<int>(std::lround(target * t)));
      if (t >= 1.0) break;
    }
  }
  // Ends on the exact target, and is the sole update when the duration is 0.
  show(target);
}

}  // namespace dana::match
