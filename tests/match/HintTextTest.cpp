// The rotating tips of the searching screen.

#include <gtest/gtest.h>

#include <set>

#include "match/HintText.h"
#include "match/MatchServices.h"

namespace dana::match {
namespace {

// Checks the rotation of the tips on a manual clock, so ten seconds pass without waiting. The tips
// come from a service that reads the fixture's list when asked, so a test fills the list before
// Start().
class HintTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MatchServices s;
    s.guides = [this] { return guides; };
    MatchServices::Install(s);
  }
  void TearDown() override { MatchServices::Reset(); }

  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  std::vector<std::string> guides;
};

TEST_F(HintTextTest, TwelveTipsRotateEveryTenSecondsAndAreReshuffledAfterTheLast) {
  for (int i = 0; i < 12; ++i) guides.push_back("tip " + std::to_string(i));
  HintText hint(nullptr, &clock);
  hint.Start();
  std::set<QString> firstRound;
  for (int i = 0; i < 12; ++i) {
    firstRound.insert(hint.Text());
    // Stops just short of ten seconds; the 0.1 below completes them and brings the next tip.
    clock.Advance(9.9, 0.1);
    EXPECT_EQ(firstRound.count(hint.Text()), 1u) << "changed before ten seconds";
    clock.Advance(0.1, 0.1);
  }
  EXPECT_EQ(firstRound.size(), 12u);       // every tip once
  // After 120 seconds the twelve tips were dealt again and one is on show, which leaves 11.
  EXPECT_EQ(hint.Remaining().size(), 11);  // the list was filled again
}

TEST_F(HintTextTest, WithNoTipsTheTextStaysAndTheRotationEnds) {
  HintText hint(nullptr, &clock);
  hint.Start();
  // Three rotation periods pass with an empty list, and the text is still empty.
  clock.Advance(30, 1);
  EXPECT_TRUE(hint.Text().isEmpty());
}

}  // namespace
}  // namespace dana::match
