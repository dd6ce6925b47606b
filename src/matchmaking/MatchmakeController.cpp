/*
 * Runs the searching screen until the match opens or the app restarts. On completion it takes the
 * feed, subscribes to its events and calls Start, which shows the first counts and picks up a game
 * start that came early. After that the events drive the screen: counts go to the view, a stop
 * leads to a restart, and a start goes to OnStartGame. The starting_ flag decides between these
 * ends: once it is set, stops, cancels and further starts are ignored.
 */
#include "matchmaking/MatchmakeController.h"

#include "analytics/Analytics.h"
#include "app/NetworkClient.h"
#include "engine/Strings.h"
#include "matchmaking/MatchmakeService.h"
#include "matchmaking/MatchmakeShell.h"
#include "matchmaking/MatchmakeView.h"
#include "ui/InfoPopup.h"
#include "ui/PopupLayer.h"
#include "wallet/WealthManager.h"
#include "wire/Log.h"

namespace dana::matchmaking {
namespace {

QString Text(const char* key) {
  return engine::Strings::Get(QStringLiteral("Matchmake_UI"), QString::fromLatin1(key));
}

}  // namespace

MatchmakeController::MatchmakeController(QObject* parent)
    : QObject(parent), infoPopup_(ui::PopupLayer::TemplateUrl("InfoPopupTemplate.qml")) {}

// The waiting task and the event handlers both use this object, so both are ended before it goes.
MatchmakeController::~MatchmakeController() {
  tasks_.CancelAll();
  subscriptions_.Clear();
}

void MatchmakeController::componentComplete() {
  complete_ = true;
  if (!feed_) feed_ = MatchmakeFeed::FromNetworkClient();
  // Subscribing comes before Start, which ends the hold on an early start, so an active screen has
  // no gap in which a start could be missed.
  if (active_) Subscribe();
  Start();
}

void MatchmakeController::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // Before completion only the flag is stored; componentComplete then subscribes according to it.
  if (complete_) {
    if (active_) {
      Subscribe();
    } else {
      subscriptions_.Clear();
    }
  }
  emit activeChanged();
}

void MatchmakeController::Subscribe() {
  // Clears first, so a repeated call does not leave two handlers on one event.
  subscriptions_.Clear();
  if (!feed_) return;
  if (feed_->gameStarted) {
    subscriptions_ += feed_->gameStarted->Subscribe(
        [this](match::GameType type, const std::vector<match::PlayerModel>& players) {
          OnStartGame(type, players);
        });
  }
  if (feed_->playerCountUpdated) {
    subscriptions_ +=
        feed_->playerCountUpdated->Subscribe([this](std::int32_t c) { OnUpdateSearchingPlayersCount(c); });
  }
  if (feed_->teamCountUpdated) {
    subscriptions_ +=
        feed_->teamCountUpdated->Subscribe([this](std::int32_t c) { OnUpdateSearchingTeamsCount(c); });
  }
  if (feed_->searchStopped) subscriptions_ += feed_->searchStopped->Subscribe([this] { OnSearchStop(); });
  if (feed_->teamSearchStopped) {
    subscriptions_ += feed_->teamSearchStopped->Subscribe(
        [this](const std::string& message) { OnSearchStop(QString::fromStdString(message)); });
  }
}

void MatchmakeController::Start() {
  if (view_) view_->SetTitle(Text("SEARCHING_FOR_PLAYERS"));
  if (feedFakeUsers_) tasks_.Start(FeedFakeUsersLater());
  // MatchmakeType::None counts as not solo and so shows the team count.
  const bool solo = GetMatchType() == MatchmakeType::Solo;
  if (view_) {
    if (solo) {
      view_->SetPlayersCount(feed_ && feed_->playersCount ? feed_->playersCount() : 0);
    } else {
      view_->SetTeamCount(feed_ && feed_->teamsCount ? feed_->teamsCount() : 0);
    }
  }
  // The game may have started while this screen was still on its way.
  std::optional<MatchmakeFeed::HeldStart> held = MatchmakeFeed::TakeHeldStart();
  // Taking the hold has already emptied it, so a start found while inactive or in the preview is
  // dropped.
  if (held && active_ && !feedFakeUsers_) OnStartGame(held->type, held->players);
}

engine::Task MatchmakeController::FeedFakeUsersLater() {
  // If the server starts a game during this wait, that one wins and OnStartGame ignores the
  // made-up players.
  co_await engine::Seconds(kFakeUsersDelay);
  OnStartGame(match::GameType::Ranked, FakeUsers());
}

void MatchmakeController::OnStartGame(match::GameType, const std::vector<match::PlayerModel>& players) {
  if (starting_) {
    wire::Log(wire::LogLevel::Warning, "MatchmakeController:: OnStartGame:: the game is already starting");
    return;
  }
  // Set before the steps below and never cleared, so OnSearchStop and LeaveMatchmake return early
  // from here on.
  starting_ = true;
  emit startingChanged();
  // Must be stored before LoadScene, because the match scene reads it while building.
  CURRENT_PLAYERS = players;
  if (view_) {
    view_->DisableLeaveInteraction();
    view_->SetTitle(Text("STARTING_THE_GAME"));
  }
  if (app::NetworkClient* client = app::NetworkClient::Instance()) client->ConnectToGameSocket();
  analytics::Analytics::DesignEvent("Match:Match-Found");
  if (wallet::WealthManager* wallet = wallet::WealthManager::Instance())
    wallet->DecreaseCoins(RankedGameCoins());
  LoadScene(QStringLiteral("Match"), true);
}

void MatchmakeController::OnUpdateSearchingPlayersCount(std::int32_t count) {
  if (view_) view_->SetPlayersCount(count);
}

void MatchmakeController::OnUpdateSearchingTeamsCount(std::int32_t count) {
  if (view_) view_->SetTeamCount(count);
}

void MatchmakeController::OnSearchStop() {
  if (starting_) return;
  RestartGame();
}

void MatchmakeController::OnSearchStop(const QString& message) {
  if (starting_) return;
  ui::PopupLayer* layer = ui::PopupLayer::Current();
  ui::InfoPopup* popup = layer ? layer->CreateAs<ui::InfoPopup>(infoPopup_) : nullptr;
  if (!popup) {
    // Without the popup the player would be left on a search that no longer runs.
    wire::Log(wire::LogLevel::Error,
              "MatchmakeController:: OnSearchStop:: no popup for: " + message.toStdString());
    RestartGame();
    return;
  }
  // The handler captures nothing, so it does not depend on this controller still being there when
  // the button is pressed.
  popup->Setup(message, [] { RestartGame(); });
  popup->SetAsNotClosable();  // its button is the only way on
}

void MatchmakeController::LeaveMatchmake() {
  if (starting_) return;
  // May be null; the restart still happens, only without a stop request.
  IMatchmakeService* service = DefaultMatchmakeService();
  switch (GetMatchType()) {
    case MatchmakeType::Team:
      if (service) service->StopSearchingTeamMatch([](const rest::RequestResult<bool>&) {});
      break;
    case MatchmakeType::Solo:
      if (service) service->StopSearchingSolo([](const rest::RequestResult<bool>&) {});
      break;
    case MatchmakeType::None:
      break;
  }
  RestartGame();
}

std::vector<match::PlayerModel> MatchmakeController::FakeUsers() {
  struct Row {
    std::int64_t id;
    const char* avatar;
    const char* name;
    std::int32_t team;
  };
  // Rows are grouped by team but Seat equals Id, so the list is not in seat order: the first
  // player sits at 2, the third at 0.
  static const Row rows[] = {{2, "3", "user3", 1}, {3, "4", "user4", 1}, {0, "1", "user1", 2},
                             {1, "2", "user2", 2}, {4, "5", "user5", 0}, {5, "6", "user6", 0},
                             {6, "1", "user7", 3}, {7, "2", "user8", 3}};
  std::vector<match::PlayerModel> players;
  for (const Row& row : rows) {
    match::PlayerModel p;
    p.Id = row.id;
    p.Avatar = row.avatar;
    p.DisplayName = row.name;
    p.TeamNumber = row.team;
    p.Seat = static_cast<std::int32_t>(row.id);
    p.IsConnected = true;
    players.push_back(std::move(p));
  }
  return players;
}

// Start reads the flag, so a change after that has no effect unless Start runs again.
void MatchmakeController::SetFeedFakeUsers(bool on) {
  if (feedFakeUsers_ == on) return;
  feedFakeUsers_ = on;
  emit feedFakeUsersChanged();
}

void MatchmakeController::SetInfoPopup(const QUrl& url) {
  if (infoPopup_ == url) return;
  infoPopup_ = url;
  emit infoPopupChanged();
}

void MatchmakeController::SetView(MatchmakeView* view) {
  if (view_ == view) return;
  view_ = view;
  // A view that already has a controller keeps it.
  if (view_ && !view_->Controller()) view_->SetController(this);
  emit viewChanged();
}

}  // namespace dana::matchmaking
