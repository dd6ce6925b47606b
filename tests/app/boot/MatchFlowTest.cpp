// A whole solo match through the real screens: a guest taps the menu's start button, waits
// on the searching screen while three bots join, plays the local team's turn by tapping the
// board's category, powerup and answer buttons, sees the results and comes back to the menu
// with the balance the server keeps. The match controller's hub calls are counted on their way
// to the real game hub, so a refused tap is seen to send nothing.

#include <QPointer>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "app/NetworkClient.h"
#include "engine/Strings.h"
#include "game/GameEngine.h"
#include "game/GameModule.h"
#include "hubs/GameHub.h"
#include "match/GameManager.h"
#include "match/ResultView.h"
#include "match/TeamScoreView.h"
#include "matchmaking/MenuLiveGameItem.h"
#include "matchmaking/StartMatchmakeBtn.h"
#include "ui/OnScreenNotification.h"
#include "wallet/WealthManager.h"

namespace dana::test {
namespace {

using match::GameEventType;

class MatchFlowTest : public BootFixture {
 protected:
  static constexpr int kMatchTimeoutMs = 90000;

  void SetUp() override {
    enableGame_ = true;
    realMenu_ = true;
  }

  void StartServerForMatch() {
    StartServer([](server::Settings& s) {
      // Room for the taps of a whole turn on a loaded machine; the rest stays fast.
      s.game.match.questionSeconds = 8;
      s.game.match.categoriesSeconds = 4;
    });
  }

  match::GameManager* Manager() const { return match::GameManager::Current(); }
  std::int32_t Coins() const {
    auto* wealth = wallet::WealthManager::Instance();
    return wealth ? wealth->CurrentCoins() : -1;
  }
  std::int32_t ServerCoins(std::int64_t userId) {
    const auto account = server_->GetStore().FindAccountByUserId(userId);
    return account ? account->coins : -1;
  }

  // Every visible item named `name`.
  std::vector<QQuickItem*> FindAll(const QString& name) const {
    std::vector<QQuickItem*> found;
    if (Window()) CollectNamed(Window()->contentItem(), name, found);
    return found;
  }
  static void CollectNamed(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& found) {
    if (!item || !item->isVisible()) return;
    if (item->objectName() == name) found.push_back(item);
    for (QQuickItem* child : item->childItems()) CollectNamed(child, name, found);
  }
  // The menu's solo start button: the item carrying the StartMatchmakeBtn.
  QQuickItem* StartSoloButton() const { return Window() ? FindStarter(Window()->contentItem()) : nullptr; }
  static QQuickItem* FindStarter(QQuickItem* item) {
    if (!item || !item->isVisible()) return nullptr;
    if (qobject_cast<matchmaking::StartMatchmakeBtn*>(item->property("starter").value<QObject*>()))
      return item;
    for (QQuickItem* child : item->childItems()) {
      if (QQuickItem* found = FindStarter(child)) return found;
    }
    return nullptr;
  }
  // A tapped board button's model (category or answer): the `button` of the QML item.
  static QObject* ModelOf(QQuickItem* item) {
    for (QQuickItem* i = item; i; i = i->parentItem()) {
      if (auto* model = i->property("button").value<QObject*>()) return model;
    }
    return nullptr;
  }
  static bool Interactable(QQuickItem* item) {
    QObject* model = ModelOf(item);
    return model && model->property("interactable").toBool();
  }

  bool WaitForPhase(const std::function<bool(GameEventType, bool mine)>& wanted,
                    int timeoutMs = kMatchTimeoutMs) {
    return WaitFor(
        [&] {
          match::GameManager* m = Manager();
          return m && m->Phase() && wanted(*m->Phase(), m->MyTurn());
        },
        timeoutMs);
  }

  // The controller's calls, counted, then sent to the network client's game hub as the
  // scene's own wiring sends them.
  void CountCalls() {
    auto hub = [] {
      auto* client = app::NetworkClient::Instance();
      return std::dynamic_pointer_cast<hubs::GameHub>(client ? client->GameHubSignalR() : nullptr);
    };
    match::GameHubCalls calls;
    calls.markCategory = [this, hub](std::int32_t id) {
      sent_.push_back("MarkCategory");
      if (auto h = hub()) h->MarkCategory(id);
    };
    calls.markAsAnswer = [this, hub](std::int32_t index) {
      sent_.push_back("MarkAsAnswer");
      if (auto h = hub()) h->MarkAsAnswer(index);
    };
    calls.addExtraTime = [this, hub] {
      sent_.push_back("AddExtraTime");
      if (auto h = hub()) h->AddExtraTime();
    };
    calls.removeTwoChoices = [this, hub] {
      sent_.push_back("RemoveTwoChoices");
      if (auto h = hub()) h->RemoveTwoChoices();
    };
    Manager()->SetCalls(std::move(calls));
  }

  // The guest signs in, taps the start button and is in the match scene; `beforeTap` runs
  // just before the tap.
  void SignInAndStartSolo(const std::function<void()>& beforeTap = {}) {
    ASSERT_TRUE(WaitForScene("Login"));
    Click("loginAsGuestButton");
    ASSERT_TRUE(WaitForScene("Menu"));
    ASSERT_TRUE(WaitFor([&] { return StartSoloButton() && StartSoloButton()->isEnabled(); }));
    startCoins_ = Coins();
    Shot("Menu-before");
    if (beforeTap) beforeTap();
    Click(StartSoloButton());
    ASSERT_TRUE(WaitForScene("Match"))
        << "the search did not end in a match; scene " << Scene().toStdString();
    ASSERT_NE(Manager(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return Manager()->LocalPlayer().has_value(); }));
  }

  // Off the local turn: the tap is refused with the notification, and nothing is sent.
  void TapOffTurn(QQuickItem* button) {
    const std::size_t before = sent_.size();
    Click(button);
    EXPECT_EQ(sent_.size(), before) << "sent " << sent_.back();
    auto* notification = ui::OnScreenNotification::Instance();
    ASSERT_NE(notification, nullptr);
    EXPECT_TRUE(notification->IsShown());
    EXPECT_EQ(notification->Text(), engine::Strings::Get("Errors", "NOT_UR_TURN"));
    Shot("Match-offTurnTap");
  }
  // The first visible, tappable board button named `name` (categories share one name).
  QQuickItem* FirstInteractable(const QString& name) const {
    for (QQuickItem* item : FindAll(name)) {
      if (Interactable(item)) return item;
    }
    return nullptr;
  }
  void TapCategory(QQuickItem* tap) {
    Shot("Match-myCategories");
    Click(tap);
    EXPECT_EQ(sent_, std::vector<std::string>{"MarkCategory"});
  }
  // The local question: extra time and remove two bought (charged at the tap), then an answer.
  void PlayQuestion() {
    const server::Settings& settings = server_->GetSettings();
    // The entry fee was taken when the match was found.
    const std::int32_t before = Coins();
    match::GameManager* manager = Manager();
    const int hints = settings.game.match.hintsPerTeam;
    Click("removeTwoButton");
    EXPECT_EQ(Coins(), before - settings.prices.removeTwoChoicesCoins) << "the client charges at the tap";
    ASSERT_TRUE(WaitFor([&] { return manager->AnswerableChoices().size() == 2; }))
        << "the server never removed two choices";
    EXPECT_EQ(manager->PowerupsLeft(), hints - 1);
    Shot("Match-removeTwo");

    ASSERT_TRUE(WaitFor([&] { return manager->View()->ExtraTimeButton()->Interactable(); }))
        << "phase " << manager->PhaseName().toStdString() << ", my turn " << manager->MyTurn() << ", "
        << manager->PowerupsLeft() << " powerups left";
    Click("extraTimeButton");
    EXPECT_EQ(Coins(), before - settings.prices.extraTimeCoins - settings.prices.removeTwoChoicesCoins);
    // The server's count of the team's powerups comes back with the added time.
    ASSERT_TRUE(WaitFor([&] { return manager->PowerupsLeft() == hints - 2; }))
        << "the server never added the time";
    Shot("Match-extraTime");
    Click("answerButton" + QString::number(manager->AnswerableChoices().front()));
    Shot("Match-answered");
  }

  // The countdown the board shows in a phase that has one.
  static match::TimerView* BoardTimer(match::GameManager& manager) {
    if (!manager.Phase()) return nullptr;
    switch (*manager.Phase()) {
      case GameEventType::ShowingCategories:
        return manager.View()->Categories()->Timer();
      case GameEventType::ShowingQuestion:
        return manager.View()->QuestionBox()->Timer();
      default:
        return nullptr;
    }
  }

  // The back key's exit popup, confirmed: the client leaves and goes back to the menu.
  void LeaveByTheExitPopup() {
    QTest::keyClick(Window(), Qt::Key_Escape);
    Click("confirmButton");
    ASSERT_TRUE(WaitForScene("Menu")) << "scene " << Scene().toStdString();
  }

  std::vector<std::string> sent_;
  std::int32_t startCoins_ = 0;
};

TEST_F(MatchFlowTest, SoloMatchPlayedByTapsEndsWithPlaceRewardsAndNewBalance) {
  StartServerForMatch();
  StartClient("match");
  const server::Settings& settings = server_->GetSettings();

  SignInAndStartSolo();
  ASSERT_FALSE(HasFatalFailure());
  const std::int32_t startCoins = startCoins_;
  ASSERT_GT(startCoins, settings.prices.rankedGameCoins + settings.prices.extraTimeCoins +
                            settings.prices.removeTwoChoicesCoins);
  QPointer<match::GameManager> manager = Manager();
  const std::int64_t me = manager->LocalPlayer()->Id;
  ASSERT_TRUE(WaitFor([&] { return manager->CurrentPlayers().size() == 4; })) << "the player and three bots";
  CountCalls();

  std::optional<match::GameResultModel> result;
  engine::SubscriptionBag subs;
  subs += manager->OnMatchEnded.Subscribe([&](const match::GameResultModel& r) { result = r; });

  // The turns come in the server's order; each step is taken when its phase comes.
  bool offTurnTapped = false, categoryChosen = false, questionPlayed = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        if (result || HasFatalFailure()) return true;
        if (!manager || !manager->Phase()) return false;
        const GameEventType phase = *manager->Phase();
        const bool myTurn = manager->MyTurn();
        const bool answering =
            phase == GameEventType::ShowingCategories || phase == GameEventType::ShowingQuestion;
        QQuickItem* button = !answering                                  ? nullptr
                             : phase == GameEventType::ShowingCategories ? FirstInteractable("categoryTap")
                                                                         : FirstInteractable("answerButton0");
        if (!myTurn && !offTurnTapped && button) {
          offTurnTapped = true;
          TapOffTurn(button);
        } else if (myTurn && !categoryChosen && phase == GameEventType::ShowingCategories && button) {
          categoryChosen = true;
          TapCategory(button);
        } else if (myTurn && !questionPlayed && phase == GameEventType::ShowingQuestion &&
                   manager->View()->ExtraTimeButton()->Interactable()) {
          questionPlayed = true;
          PlayQuestion();
        }
        return false;
      },
      kMatchTimeoutMs))
      << "the match never ended";
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(offTurnTapped) << "no other team's turn came";
  EXPECT_TRUE(categoryChosen && questionPlayed) << "the local turn never came";
  EXPECT_EQ(sent_,
            (std::vector<std::string>{"MarkCategory", "RemoveTwoChoices", "AddExtraTime", "MarkAsAnswer"}));

  // The results: the local team's place by points, and the coins it won counted up.
  ASSERT_TRUE(WaitForItem("resultsPanel"));
  const match::TeamModel* mine = nullptr;
  const match::ResultPlayerModel* myRow = nullptr;
  for (const match::TeamModel& team : result->Teams) {
    for (const match::ResultPlayerModel& p : team.Players) {
      if (p.Id == me) {
        mine = &team;
        myRow = &p;
      }
    }
  }
  ASSERT_NE(mine, nullptr);
  int better = 0;
  for (const match::TeamModel& team : result->Teams) better += team.Points > mine->Points ? 1 : 0;
  EXPECT_EQ(mine->Rank, better + 1) << "the place follows the points";
  match::ResultView* results = manager->View()->Results();
  EXPECT_EQ(results->Cup(), mine->Rank);
  EXPECT_TRUE(results->RewardsShown());
  ASSERT_TRUE(WaitFor([&] { return results->CoinPrize().contains(match::PersianNumber(myRow->CoinPrize)); }))
      << results->CoinPrize().toStdString();
  Shot("Match-results");

  // Back in the menu, the balance the server keeps: fee, both powerups and the prize.
  const std::int32_t expected = startCoins - settings.prices.rankedGameCoins -
                                settings.prices.extraTimeCoins - settings.prices.removeTwoChoicesCoins +
                                myRow->CoinPrize;
  EXPECT_EQ(ServerCoins(me), expected);
  Click("returnToMenuBtn");
  ASSERT_TRUE(WaitForScene("Menu"));
  ASSERT_TRUE(WaitFor([&] { return Coins() == expected; })) << Coins() << " coins, not " << expected;
  Shot("Menu-after");
}

// The client process ends mid-match and starts again: signed in from its save file, the menu
// finds the running match and the board comes back at the server's phase.
TEST_F(MatchFlowTest, ClientStartedAgainMidMatchReturnsToTheRunningMatch) {
  StartServerForMatch();
  StartClient();
  SignInAndStartSolo();
  ASSERT_FALSE(HasFatalFailure());
  const std::int64_t me = Manager()->LocalPlayer()->Id;
  ASSERT_TRUE(WaitForPhase([](GameEventType p, bool) { return p == GameEventType::ShowingQuestion; }));
  StopClient();
  ASSERT_TRUE(server_->Game().Engine().IsInMatch(me)) << "the match goes on without the client";

  StartClient("return");
  ASSERT_TRUE(WaitForScene("Match")) << "scene " << Scene().toStdString();
  match::GameManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->LocalPlayer().has_value());
  EXPECT_EQ(manager->LocalPlayer()->Id, me);
  // The restore shows the stored state; the match may have moved on since, so the board and
  // the server are compared once both agree on a phase, which must come well before the end.
  ASSERT_TRUE(WaitFor([&] {
    const auto game = server_->Game().Engine().GameOf(me);
    return manager->State() == match::GameManager::SceneState::Playing && manager->Phase() && game &&
           game->LastEvent && game->LastEvent->Type == *manager->Phase();
  })) << "the board never caught up with the server";
  EXPECT_FALSE(manager->IsMatchEnded());
  const auto game = server_->Game().Engine().GameOf(me);
  ASSERT_TRUE(game.has_value());
  EXPECT_EQ(manager->CurrentPlayers().size(), game->Players.size());
  Shot("Match-returned");

  // The countdowns of the returned board end when the server's do: the state it was restored
  // from is older by the scene's loading and the restore's wait when it is applied.
  std::optional<double> gap;
  ASSERT_TRUE(WaitFor([&] {
    const auto now = server_->Game().Engine().GameOf(me);
    match::TimerView* timer = BoardTimer(*manager);
    if (!now || !now->LastEvent || !timer || !timer->IsCountingDown() ||
        now->LastEvent->Type != *manager->Phase())
      return false;
    gap = timer->Remaining() - now->LastEvent->RemainingSeconds;
    return true;
  })) << "no timed phase came";
  EXPECT_LT(std::abs(*gap), 0.35) << "the board's countdown is " << *gap << " s off the server's";
}

// A player who left their match (back key, exit popup) is not taken back into it; the menu's
// live-games list shows it, and its watch button brings them to the board as a viewer, who
// plays no part; leaving again brings them back to the menu. Another person plays in the
// match, so it goes on.
TEST_F(MatchFlowTest, APlayerWhoLeftComesBackAsAViewer) {
  StartServer([](server::Settings& s) { s.game.matchmaking.botFillSeconds = 4; });
  StartClient("viewer");
  server::NewAccount fresh;
  fresh.displayName = "همبازی";
  fresh.avatar = "5";
  fresh.coins = 1000;
  fresh.experienceCapacity = 100;
  bool created = false;
  const server::Account other = server_->GetStore().FindOrCreateGuestAccount("e2e-other", fresh, created);
  SignInAndStartSolo([&] {
    EXPECT_EQ(server_->Game().Matchmaker().StartSearching(other.userId).outcome,
              server::matchmaking::SearchOutcome::Searching);
  });
  ASSERT_FALSE(HasFatalFailure());
  const std::int64_t me = Manager()->LocalPlayer()->Id;
  const auto playing = server_->Game().Engine().GameOf(other.userId);
  ASSERT_TRUE(playing.has_value());
  ASSERT_TRUE(server_->Game().Engine().GameOf(me).has_value());
  ASSERT_EQ(server_->Game().Engine().GameOf(me)->Id, playing->Id) << "both people in one match";
  ASSERT_TRUE(WaitForPhase([](GameEventType p, bool) { return p == GameEventType::ShowingCategories; }));

  LeaveByTheExitPopup();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(server_->Game().Engine().IsInMatch(me)) << "the server let the player go";
  // The menu's check finds no game to go back to.
  QTest::qWait(500);
  EXPECT_EQ(Scene(), QStringLiteral("Menu"));

  // The live-games list shows the match; its watch button takes the player in as a viewer.
  Click("liveGamesButton");
  ASSERT_TRUE(WaitForItem("watchButton")) << "no live match listed";
  ASSERT_EQ(FindAll("watchButton").size(), 1u);
  QQuickItem* watch = Find("watchButton");
  const matchmaking::MenuLiveGameItem* row = nullptr;
  for (QQuickItem* i = watch; i && !row; i = i->parentItem())
    row = qobject_cast<matchmaking::MenuLiveGameItem*>(i);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->Model().has_value());
  EXPECT_EQ(row->Model()->GameId, playing->Id);
  EXPECT_EQ(row->Model()->Players.size(), 3u) << "the player who left is not listed";
  EXPECT_TRUE(WaitFor([&] { return server_->Game().Engine().IsWatchingLiveGames(me); }))
      << "the open list hears the changes";
  Shot("Menu-liveGames");
  Click(watch);

  ASSERT_TRUE(WaitForScene("Match")) << "scene " << Scene().toStdString();
  match::GameManager* manager = Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsViewer());
  ASSERT_TRUE(WaitFor([&] { return manager->State() == match::GameManager::SceneState::Playing; }));
  // Counted once the game hub is connected, on the board and on the server alike.
  ASSERT_TRUE(WaitFor([&] {
    return manager->View()->SpectatorsShown() && manager->View()->SpectatorsCount() == "1";
  })) << manager->View()->SpectatorsCount().toStdString();
  EXPECT_EQ(server_->Game().Engine().GameOf(other.userId)->ViewerCount, 1);
  EXPECT_TRUE(WaitFor([&] { return !server_->Game().Engine().IsWatchingLiveGames(me); }))
      << "the list closed with the menu";
  bool seenAsLeft = false;
  for (const match::PlayerModel& p : manager->CurrentPlayers()) seenAsLeft |= p.Id == me && p.HasLeftTheGame;
  EXPECT_TRUE(seenAsLeft) << "the viewer's old seat shows as left";
  Shot("Match-viewer");

  // A viewer's tap on the board is refused and sends nothing.
  CountCalls();
  QQuickItem* button = nullptr;
  ASSERT_TRUE(WaitFor(
      [&] {
        button = FirstInteractable("categoryTap");
        if (!button) button = FirstInteractable("answerButton0");
        return button != nullptr;
      },
      kMatchTimeoutMs));
  TapOffTurn(button);
  ASSERT_FALSE(HasFatalFailure());

  LeaveByTheExitPopup();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(server_->Game().Engine().IsInMatch(me));
  ASSERT_TRUE(WaitFor([&] { return server_->Game().Engine().GameOf(other.userId)->ViewerCount == 0; }));
}

}  // namespace
}  // namespace dana::test
