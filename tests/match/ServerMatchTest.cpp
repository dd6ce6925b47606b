// The match controller plays a whole solo match of the reference server (three bots, the
// server's clock moved by the test): every event the server sends the player reaches the
// controller as the game hub delivers it, and the controller's calls go back to the server.
// What the controller decides on the turn check, the server must agree with.

#include <gtest/gtest.h>

#include <set>

#include "GameFixture.h"
#include "MatchTestSupport.h"
#include "wire/Record.h"

namespace dana::match::test {
namespace {

using server::game::HubChannel;

// Joins the server's game fixture to the controller through ScriptedHub. Deliver carries events
// from server to controller, and Send carries the recorded calls back. The controller's clock is
// separate from the server's, so the test has to move both.
class ServerMatchTest : public server::testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameManager::RETURN_TO_GAME = false;
    MatchServices s;
    // Read when the controller asks, so the test must fill in player_ and players_ before it
    // builds the controller.
    s.signedInUserId = [this] { return player_.userId; };
    s.currentPlayers = [this] { return players_; };
    s.matchKind = [] { return 1; };
    s.extraTimeCoins = [] { return 40; };
    s.removeTwoChoiceCoins = [] { return 30; };
    // Coins never run out here; charged_ just adds up what the controller takes.
    s.hasEnoughCoins = [](std::int32_t) { return true; };
    s.decreaseCoins = [this](std::int32_t c) { charged_ += c; };
    s.notify = [this](const QString&) { ++notices_; };
    s.playSound = [](MatchSound) {};
    s.designEvent = [](const std::string&) {};
    s.gameEnd = [](const GameResultModel&) {};
    MatchServices::Install(s);
  }
  void TearDown() override {
    // The controller is destroyed while its services are still installed, and the server fixture
    // it plays against is closed last.
    manager_.reset();
    MatchServices::Reset();
    GameTest::TearDown();
  }

  // The events the server sent the player since the last call, raised on the hub.
  void Deliver() {
    const auto events = events_.For(player_.userId, HubChannel::Game);
    // The position is a member, so it carries over between calls and each event is raised once.
    // Events with a target not named below are passed over but still count as delivered.
    for (; delivered_ < events.size(); ++delivered_) {
      const auto& e = events[delivered_];
      const auto& a = e.arguments;
      if (e.target == "GameUpdated") {
        hub_.OnGameUpdated(wire::ReadRecord<GameModel>(a.at(0)).value);
      } else if (e.target == "GameResulted") {
        hub_.OnGameResulted(wire::ReadRecord<GameResultModel>(a.at(0)).value);
      } else if (e.target == "CategoryMarked") {
        hub_.OnCategoryMarked(a.at(0).get<std::int64_t>(), a.at(1).get<std::int32_t>());
      } else if (e.target == "ChoiceMarkedAsAnswer") {
        hub_.OnChoiceMarkedAsAnswer(a.at(0).get<std::int64_t>(), a.at(1).get<std::int32_t>());
      } else if (e.target == "ExtraTimeAdded") {
        hub_.OnExtraTimeAdded(a.at(0).get<float>());
      } else if (e.target == "TwoChoicesRemoved") {
        hub_.OnTwoChoicesRemoved(wire::ReadRecord<std::vector<std::int32_t>>(a.at(0)).value);
      } else if (e.target == "Connected") {
        hub_.OnConnected(a.at(0).get<std::int64_t>());
      } else if (e.target == "Disconnected") {
        hub_.OnDisconnected(a.at(0).get<std::int64_t>());
      }
    }
  }
  // The controller's calls, sent to the server as the hub would.
  void Send() {
    for (const std::string& call : hub_.calls) {
      // For "MarkCategory(3)" the parenthesis is at 12 of 15 characters, so the name takes 12 and
      // the argument 15 - 12 - 2 = 1. "AddExtraTime()" yields an empty argument, which is not
      // converted, since only the two marking calls read a number.
      const auto open = call.find('(');
      const std::string name = call.substr(0, open);
      const std::string arg = call.substr(open + 1, call.size() - open - 2);
      server::game::CallResult r;
      if (name == "MarkCategory") r = Engine().MarkCategory(player_.userId, std::stoi(arg));
      if (name == "MarkAsAnswer") r = Engine().MarkAsAnswer(player_.userId, std::stoi(arg));
      if (name == "AddExtraTime") r = Engine().AddExtraTime(player_.userId);
      if (name == "RemoveTwoChoices") r = Engine().RemoveTwoChoices(player_.userId);
      // This is where the two sides are compared: a call the controller allowed and the server
      // refuses fails the test with the server's message.
      EXPECT_TRUE(r.Ok()) << call << ": " << r.message;
      sent_.push_back(call);
    }
    // The hub's list holds just the calls since the last Send, so none is sent twice; sent_ keeps
    // the whole history for the checks at the end.
    hub_.calls.clear();
  }

  engine::FrameClock clock_{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scoped_{clock_};
  ScriptedHub hub_;
  std::unique_ptr<GameManager> manager_;
  // The type comes from the base fixture, whose scope is searched first; in this namespace Player
  // is a function.
  Player player_;
  std::vector<PlayerModel> players_;
  std::size_t delivered_ = 0;
  std::vector<std::string> sent_;
  int charged_ = 0, notices_ = 0;
};

TEST_F(ServerMatchTest, TheControllerPlaysAWholeSoloMatchAndShowsTheServersResult) {
  player_ = StartSoloMatch();
  players_ = Engine().GameOf(player_.userId)->Players;
  ASSERT_EQ(players_.size(), 4u);
  manager_ = std::make_unique<GameManager>(nullptr, &clock_);
  manager_->Attach(hub_);
  manager_->StartScene();
  // The first item must be the local player, which is the seat order applied to the server's own
  // player list.
  ASSERT_EQ(manager_->View()->PlayerItems()[0]->UserId(), player_.userId);

  std::set<GameEventType> phases;
  std::optional<GameResultModel> result;
  auto ended = manager_->OnMatchEnded.Subscribe([&](const GameResultModel& r) { result = r; });
  bool usedExtraTime = false, triedOffTurn = false;
  int questionsAnswered = 0;
  // The id of the last question answered. One question lasts for many passes of the loop, and this
  // keeps the test from answering it again in each.
  std::optional<std::int32_t> answeredQuestion;

  const bool finished = RunUntil(
      [&] {
        // The order of a pass matters: the new events come in, the clock runs the controller, the
        // test acts on the state it now sees, and the calls go out before the next pass.
        Deliver();
        // The same 0.05 as the step passed to RunUntil below; change both together or the two
        // clocks drift apart.
        clock_.Tick(0.05);
        if (manager_->Phase()) phases.insert(*manager_->Phase());
        // Off turn, a tap is refused locally and nothing reaches the server.
        if (!triedOffTurn && manager_->Phase() == GameEventType::ShowingQuestion && !manager_->MyTurn()) {
          manager_->SelectChoiceA();
          triedOffTurn = true;
          // The list was emptied by Send at the end of the previous pass, so any entry here would
          // come from this one.
          EXPECT_TRUE(hub_.calls.empty());
        }
        if (const auto ids = manager_->SelectableCategoryIds(); !ids.empty()) {
          manager_->SelectCategory(ids.front());
        }
        const auto& q = manager_->View()->GetQuestionModel();
        const auto choices = manager_->AnswerableChoices();
        if (!choices.empty() && q && answeredQuestion != q->GameQuestion.Id) {
          // Bought once in the match, on the first question of the player's own where the button
          // is enabled, and before the choice is made, while the question is still open.
          if (!usedExtraTime && manager_->View()->ExtraTimeButton()->Interactable()) {
            manager_->View()->ExtraTimeButton()->click();
            usedExtraTime = true;
          }
          // The first choice left will do, right or wrong: the test needs answers, not points.
          manager_->SelectChoice(choices.front());
          answeredQuestion = q->GameQuestion.Id;
          ++questionsAnswered;
        }
        Send();
        return result.has_value();
      },
      1200, 0.05);
  ASSERT_TRUE(finished);
  // Picks up whatever the server sent after the last pass of the loop.
  Deliver();

  EXPECT_EQ(phases.size(), 6u);  // every phase was applied
  EXPECT_GT(questionsAnswered, 0);
  EXPECT_TRUE(triedOffTurn);
  EXPECT_GE(notices_, 1);
  EXPECT_TRUE(usedExtraTime);
  // Exactly one purchase at the 40 coins that extraTimeCoins reports; a second charge would make
  // it 80.
  EXPECT_EQ(charged_, 40);
  EXPECT_NE(std::find(sent_.begin(), sent_.end(), "AddExtraTime()"), sent_.end());
  EXPECT_EQ(manager_->State(), GameManager::SceneState::Ended);

  clock_.Tick(0.05);  // the results come on the next run of the main-thread queue
  ResultView& shown = *manager_->View()->Results();
  ASSERT_TRUE(shown.Shown());
  const auto place = SeatRules::PlaceOf(*result, player_.userId);
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(shown.Cup(), *place);
  ASSERT_EQ(shown.RowViews().size(), 4u);
  for (std::size_t i = 1; i < shown.RowViews().size(); ++i) {
    // Equal neighbours are allowed, since teams can share a rank.
    EXPECT_LE(shown.RowViews()[i - 1]->Rank(), shown.RowViews()[i]->Rank());
  }
}

}  // namespace
}  // namespace dana::match::test
