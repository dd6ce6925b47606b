// The server's authority over a match: a call from someone who is not a player of it, off
// turn, in the wrong phase, with a bad index, or that cannot be paid, is refused with a
// reason and changes nothing: not the state, not a balance, and nobody hears of it.
#include <functional>

#include "GameFixture.h"

namespace dana::server::testing {
namespace {

using game::CallFault;
using game::CallResult;
using match::GameEventType;

class RefusedCallsTest : public GameTest {
 protected:
  void Configure(Settings& s) override {
    s.game.match.cycles = 3;
    s.game.match.hintsPerTeam = 1;
    // Long phases: the refusals are tried while the phase stays.
    s.game.match.categoriesSeconds = 30;
    s.game.match.questionSeconds = 30;
  }

  struct Snapshot {
    std::string state;
    std::size_t events = 0;
    int32_t coins = 0;
  };
  Snapshot Take(const Player& p) {
    const auto game = Engine().GameOf(p.userId);
    return Snapshot{game ? wire::ToJsonText(*game) : std::string(), events_.Count(), AccountOf(p).coins};
  }

  struct Case {
    const char* name;
    std::function<CallResult()> call;
    CallFault fault;
  };
  // Each call is refused with its fault, and the match and the player's balance are as before.
  void ExpectRefusedUnchanged(const Player& p, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const Snapshot before = Take(p);
      const CallResult result = c.call();
      EXPECT_EQ(result.fault, c.fault) << c.name;
      EXPECT_FALSE(result.message.empty()) << c.name << ": a refusal says why";
      const Snapshot after = Take(p);
      EXPECT_EQ(after.state, before.state) << c.name;
      EXPECT_EQ(after.events, before.events) << c.name << ": nothing is sent";
      EXPECT_EQ(after.coins, before.coins) << c.name;
    }
  }
};

TEST_F(RefusedCallsTest, CallsOutOfTurnPhaseOrRangeChangeNothing) {
  const Player me = StartSoloMatch();
  const Player other = StartSoloMatch();  // a player of another match
  const Player stranger = NewPlayer();    // in no match
  const int32_t myTeam = TeamOf(me);
  auto& engine = Engine();

  // Another team chooses its category: nothing of mine counts.
  const int32_t someoneElse = myTeam % 4 + 1;
  ASSERT_TRUE(RunToPhase(me, GameEventType::ShowingCategories, someoneElse));
  const auto offered = engine.GameOf(me.userId)->LastEvent->ShowingCategoriesEvent->AvailableCategoryIds;
  ExpectRefusedUnchanged(
      me, {
              {"category off turn", [&] { return engine.MarkCategory(me.userId, offered.front()); },
               CallFault::NotYourTurn},
              {"answer in the category phase", [&] { return engine.MarkAsAnswer(me.userId, 0); },
               CallFault::WrongPhase},
              {"not in any match", [&] { return engine.MarkCategory(stranger.userId, offered.front()); },
               CallFault::NotAPlayer},
              {"powerup of someone in no match", [&] { return engine.AddExtraTime(stranger.userId); },
               CallFault::NotAPlayer},
          });
  // A player of another match reaches only that match: mine stays as it was.
  {
    const Snapshot before = Take(me);
    engine.MarkCategory(other.userId, offered.front());
    engine.MarkAsAnswer(other.userId, 1);
    EXPECT_EQ(Take(me).state, before.state);
  }

  // My category choice.
  ASSERT_TRUE(RunToPhase(me, GameEventType::ShowingCategories, myTeam));
  ExpectRefusedUnchanged(
      me,
      {
          {"a category not offered", [&] { return engine.MarkCategory(me.userId, 424242); },
           CallFault::BadChoice},
          {"a negative category", [&] { return engine.MarkCategory(me.userId, -1); }, CallFault::BadChoice},
          {"an answer before the question", [&] { return engine.MarkAsAnswer(me.userId, 2); },
           CallFault::WrongPhase},
          {"extra time before the question", [&] { return engine.AddExtraTime(me.userId); },
           CallFault::WrongPhase},
          {"remove two before the question", [&] { return engine.RemoveTwoChoices(me.userId); },
           CallFault::WrongPhase},
      });
  const int32_t category =
      engine.GameOf(me.userId)->LastEvent->ShowingCategoriesEvent->AvailableCategoryIds.back();
  ASSERT_TRUE(engine.MarkCategory(me.userId, category).Ok());

  // The choice is settled: marking again is too late.
  ASSERT_TRUE(RunToPhase(me, GameEventType::ShowingSelectedCategory, myTeam));
  EXPECT_EQ(engine.GameOf(me.userId)->LastEvent->ShowingSelectedCategoryEvent->SelectedCategoryId, category);
  ExpectRefusedUnchanged(
      me, {
              {"a category after the choice", [&] { return engine.MarkCategory(me.userId, category); },
               CallFault::WrongPhase},
          });

  // My question: indexes out of range, and powerups that cannot be paid for.
  ASSERT_TRUE(RunToPhase(me, GameEventType::ShowingQuestion, myTeam));
  ExecSql("UPDATE accounts SET coins = 10 WHERE user_id = " + std::to_string(me.userId));
  ExpectRefusedUnchanged(
      me, {
              {"choice 4", [&] { return engine.MarkAsAnswer(me.userId, 4); }, CallFault::BadChoice},
              {"choice -1", [&] { return engine.MarkAsAnswer(me.userId, -1); }, CallFault::BadChoice},
              {"a category in the question", [&] { return engine.MarkCategory(me.userId, category); },
               CallFault::WrongPhase},
              {"extra time without coins", [&] { return engine.AddExtraTime(me.userId); },
               CallFault::NotEnoughCoins},
              {"remove two without coins", [&] { return engine.RemoveTwoChoices(me.userId); },
               CallFault::NotEnoughCoins},
          });
  ExecSql("UPDATE accounts SET coins = 1000 WHERE user_id = " + std::to_string(me.userId));
  ASSERT_TRUE(engine.RemoveTwoChoices(me.userId).Ok());
  const auto removed = engine.GameOf(me.userId)->LastEvent->ShowingQuestionEvent->WrongChoiceIndexes;
  ASSERT_EQ(removed.size(), 2u);
  ExpectRefusedUnchanged(
      me,
      {
          {"a removed choice", [&] { return engine.MarkAsAnswer(me.userId, removed.front()); },
           CallFault::BadChoice},
          {"remove two again", [&] { return engine.RemoveTwoChoices(me.userId); }, CallFault::AlreadyUsed},
          {"a powerup past the team's limit", [&] { return engine.AddExtraTime(me.userId); },
           CallFault::NoHintsLeft},
      });

  // Another team's question.
  ASSERT_TRUE(RunToPhase(me, GameEventType::ShowingQuestion, someoneElse));
  ExpectRefusedUnchanged(
      me,
      {
          {"an answer off turn", [&] { return engine.MarkAsAnswer(me.userId, 0); }, CallFault::NotYourTurn},
          {"extra time off turn", [&] { return engine.AddExtraTime(me.userId); }, CallFault::NotYourTurn},
          {"remove two off turn", [&] { return engine.RemoveTwoChoices(me.userId); }, CallFault::NotYourTurn},
      });

  // Reactions: anyone at the table, but not faster than one a second.
  ASSERT_TRUE(engine.Like(me.userId).Ok());
  ExpectRefusedUnchanged(
      me, {
              {"a second like at once", [&] { return engine.Dislike(me.userId); }, CallFault::TooFast},
              {"a like from outside", [&] { return engine.Like(stranger.userId); }, CallFault::NotAPlayer},
          });
  time_.Advance(std::chrono::seconds(1));
  EXPECT_TRUE(engine.Dislike(me.userId).Ok());

  // Once left, a player has no say.
  EXPECT_EQ(Post("/api/v1/Games/Leave", me.token).Envelope().Data, true);
  EXPECT_EQ(engine.MarkAsAnswer(me.userId, 0).fault, CallFault::NotAPlayer);
  EXPECT_EQ(Post("/api/v1/Games/Leave", me.token).Envelope().Data, false) << "leaving twice leaves once";
}

}  // namespace
}  // namespace dana::server::testing
