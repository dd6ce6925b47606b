// The results screen: place, title, rows by rank, counting rewards, viewers and history.

#include <gtest/gtest.h>

#include "MatchTestSupport.h"
#include "engine/Strings.h"
#include "match/ResultView.h"

namespace dana::match::test {
namespace {

// Takes the id first, while the record wants it last. It serves losers as well: the score may be
// negative.
ResultPlayerModel Winner(std::int64_t id, int coins, int score) {
  return {"3", coins, "P", score, id};
}

// Teams come as 2, 1, 3, 4, so rows in rank order have to be sorted by the view. Each team's rank
// equals its number, and team 4 has three players, which costs it its row.
GameResultModel Result() {
  GameResultModel r;
  r.Teams = {TeamModel{2, {Winner(20, 0, -10)}, 30, 2}, TeamModel{1, {Winner(10, 120, 35)}, 50, 1},
             TeamModel{3, {Winner(30, 0, 5)}, 10, 3},
             TeamModel{4, {Winner(40, 0, 0), Winner(41, 0, 0), Winner(42, 0, 0)}, 0, 4}};
  return r;
}

class ResultViewTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    view = std::make_unique<ResultView>(&hooks, nullptr, &clock);
    // Set after the view is built, which works because the view was given the address of hooks and
    // not a finished callback.
    hooks.playSound = [this](MatchSound s) { sounds.push_back(s); };
    view->SetOriginalSize(470);
    view->SetRewardsHeight(60);
    view->Init([this] { ++restarts; });
  }
  // Declared before the view that points to it, so it is destroyed after it.
  BoardHooks hooks;
  std::unique_ptr<ResultView> view;
};

TEST_F(ResultViewTest, AWinnerSeesTheFirstCupAndCountsCoinsAndScoreInTheirTimes) {
  view->ShowResults(Result(), 10, true, true);
  EXPECT_EQ(view->Cup(), 1);
  EXPECT_TRUE(view->ProjectorsShown());
  EXPECT_EQ(view->Title(), engine::Strings::Get("SharedGame_UI", "YOUVE_GOT_RANK",
                                                engine::Strings::Get("Shared", "FIRST_NUM")));
  EXPECT_EQ(sounds, (std::vector<MatchSound>{MatchSound::Rank1Win}));
  // Rows by rank; the team of three gets none.
  std::vector<int> ranks;
  for (TeamResultView* row : view->RowViews()) ranks.push_back(row->Rank());
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(view->RowViews()[0]->ScoreText(), "۵۰");
  EXPECT_TRUE(view->RewardsShown());
  EXPECT_DOUBLE_EQ(view->PanelHeight(), 470);
  EXPECT_EQ(view->CoinPrize(), "۰");

  RunFor(1.0);
  EXPECT_NE(view->CoinPrize(), "+۱۲۰");  // 120 × 0.04 = 4.8 s, capped at 2 s
  // At 1.45 s in total the score's 1.4 s are over, while the coins still have more than half a
  // second to go.
  RunFor(0.45);
  EXPECT_EQ(view->ScorePrize(), "+۳۵");  // 35 × 0.04 = 1.4 s
  // At 2.05 s in total the coins have passed their 2 s cap.
  RunFor(0.6);
  EXPECT_EQ(view->CoinPrize(), "+۱۲۰");

  view->LoadMenu();
  EXPECT_EQ(restarts, 1);
}

TEST_F(ResultViewTest, ALossCountsDownWithoutAPlusSign) {
  view->ShowResults(Result(), 20, true, true);
  EXPECT_EQ(view->Cup(), 2);
  EXPECT_EQ(sounds, (std::vector<MatchSound>{MatchSound::OtherRanksWin}));
  // The length follows the size of the number, not its sign: 10 × 0.04 = 0.4 s, so half a second
  // is enough.
  RunFor(0.5);
  EXPECT_EQ(view->ScorePrize(), "-۱۰");
  EXPECT_EQ(view->CoinPrize(), "۰");  // no coins: no count
}

TEST_F(ResultViewTest, FourthPlaceHidesTheProjectors) {
  GameResultModel r = Result();
  // Cut to one player, team 4 gets a row again, which makes four rows here against three in the
  // other tests.
  r.Teams[3].Players.resize(1);
  view->ShowResults(r, 40, true, true);
  EXPECT_EQ(view->Cup(), 4);
  EXPECT_FALSE(view->ProjectorsShown());
  EXPECT_FALSE(view->CupEffect());
  EXPECT_EQ(view->RowViews().size(), 4u);
}

TEST_F(ResultViewTest, AViewerSeesRowsButNoPlaceSoundOrRewards) {
  // Id 99 is in none of the teams, so there is no place to show: the cup is 0 and the title's rank
  // is filled with an empty string.
  view->ShowResults(Result(), 99, true, true);
  EXPECT_EQ(view->Cup(), 0);
  EXPECT_TRUE(sounds.empty());
  EXPECT_FALSE(view->RewardsShown());
  // The full height of 470 less the 60 of the hidden rewards.
  EXPECT_DOUBLE_EQ(view->PanelHeight(), 410);
  EXPECT_EQ(view->Title(), engine::Strings::Get("SharedGame_UI", "YOUVE_GOT_RANK", QString()));
  EXPECT_EQ(view->RowViews().size(), 3u);
}

TEST_F(ResultViewTest, AHistoryResultShowsFinalNumbersAtOnceAndPlaysNothing) {
  view->ShowResults(Result(), 10, false, false);
  // A single frame is enough, where the same result took 2 s to count with both flags on.
  RunFor(1.0 / 60);
  EXPECT_EQ(view->CoinPrize(), "+۱۲۰");
  EXPECT_EQ(view->ScorePrize(), "+۳۵");
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ResultViewTest, TheControllerShowsTheResultOnTheNextQueueRunAndReportsTheEnd) {
  me = 10;
  Start();
  // The state and the end report change during this call, but showing the results is queued on the
  // clock. They are still hidden until one frame has run.
  hub.OnGameResulted(Result());
  EXPECT_TRUE(manager->IsMatchEnded());
  EXPECT_EQ(manager->State(), GameManager::SceneState::Ended);
  EXPECT_EQ(gameEnds, 1);
  EXPECT_FALSE(Board().Results()->Shown());
  RunFor(1.0 / 60);
  EXPECT_TRUE(Board().Results()->Shown());
  EXPECT_EQ(Board().Results()->Cup(), 1);
}

}  // namespace
}  // namespace dana::match::test
