/*
 * Declares the results screen as properties for QML plus a coroutine that counts the rewards. Init
 * supplies the action of the return button and hides the panel, ShowResults fills and shows it,
 * and LoadMenu runs the stored action. The layout writes its two measured heights back, and
 * ShowResults derives the panel height from them.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "engine/Task.h"
#include "match/BoardHooks.h"
#include "match/BoardItem.h"
#include "match/GameResultModel.h"
#include "match/TeamResultView.h"

namespace dana::match {

// The results screen: the local player's place as a cup and a title, a row per team by rank,
// and the counting rewards of a player (none for a viewer).
class ResultView : public BoardItem {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(bool shown READ Shown NOTIFY changed)
  Q_PROPERTY(QString title READ Title NOTIFY changed)
  Q_PROPERTY(int cup READ Cup NOTIFY changed)
  Q_PROPERTY(bool projectorsShown READ ProjectorsShown NOTIFY changed)
  Q_PROPERTY(bool cupEffect READ CupEffect NOTIFY changed)
  Q_PROPERTY(QList<QObject*> rows READ Rows NOTIFY rowsChanged)
  Q_PROPERTY(bool rewardsShown READ RewardsShown NOTIFY changed)
  Q_PROPERTY(QString coinPrize READ CoinPrize NOTIFY changed)
  Q_PROPERTY(QString scorePrize READ ScorePrize NOTIFY changed)
  Q_PROPERTY(double panelHeight READ PanelHeight NOTIFY changed)
  Q_PROPERTY(double originalSize READ OriginalSize WRITE SetOriginalSize NOTIFY changed)
  Q_PROPERTY(double rewardsHeight READ RewardsHeight WRITE SetRewardsHeight NOTIFY changed)

 public:
  // Seconds per unit of reward: 10 coins count for 0.4 seconds, while 60 would need 2.4 and are
  // held to the two-second limit.
  static constexpr double kCountStepSeconds = 0.04;

  // A null clock selects the main frame clock; another one can be passed to control the counting
  // time.
  ResultView(const BoardHooks* hooks, QObject* parent = nullptr, engine::FrameClock* clock = nullptr);

  void Init(std::function<void()> loadMenu);
  // Without animatedNumbers the duration is 0 and the rewards appear at their final values.
  void ShowResults(const GameResultModel& model, std::int64_t localUserId, bool playSFX,
                   bool animatedNumbers);
  void HidePanel() { Set(shown_, false); }
  // The return button.
  Q_INVOKABLE void LoadMenu();

  bool Shown() const { return shown_; }
  QString Title() const { return title_; }
  int Cup() const { return cup_; }
  bool ProjectorsShown() const { return projectorsShown_; }
  bool CupEffect() const { return cupEffect_; }
  QList<QObject*> Rows() const { return QList<QObject*>(rows_.begin(), rows_.end()); }
  const std::vector<TeamResultView*>& RowViews() const { return rows_; }
  bool RewardsShown() const { return rewardsShown_; }
  QString CoinPrize() const { return coinPrize_; }
  QString ScorePrize() const { return scorePrize_; }
  double PanelHeight() const { return panelHeight_; }
  double OriginalSize() const { return originalSize_; }
  // panelHeight_ is computed in ShowResults, so a height set afterwards takes effect at the next
  // call.
  void SetOriginalSize(double h) { Set(originalSize_, h); }
  double RewardsHeight() const { return rewardsHeight_; }
  void SetRewardsHeight(double h) { Set(rewardsHeight_, h); }

 signals:
  // Separate from changed, so a counting reward does not make QML read the row list again.
  void rowsChanged();

 private:
  // The member pointer selects the text to write, which lets the coins and the score share one
  // routine.
  engine::Task Count(int target, double duration, bool plusForZero, QString ResultView::*text);

  const BoardHooks* hooks_;
  // Not owned, and never null after construction.
  engine::FrameClock* clock_;
  std::function<void()> loadMenu_;
  bool shown_ = false;
  QString title_;
  // The place from 1 to 4, or 0 until a first place has been shown.
  int cup_ = 0;
  bool projectorsShown_ = false, cupEffect_ = false;
  // In order of rank; the rows have this view as their parent and are replaced as a whole.
  std::vector<TeamResultView*> rows_;
  bool rewardsShown_ = false;
  QString coinPrize_, scorePrize_;
  double panelHeight_ = 0, originalSize_ = 0, rewardsHeight_ = 0;
  // Holds the running counts. As the last member it is destroyed before the strings they write to.
  engine::Lifetime counts_;
};

}  // namespace dana::match
