/*
 * Connects the matchmaking screens to the main hub and keeps a game start that arrives before the
 * searching screen listens. Of maps a hub's events and counters to a MatchmakeFeed, and
 * FromNetworkClient picks the source. The hold functions share one static Hold: HoldStart begins
 * listening, and TakeHeldStart or ReleaseHold ends it.
 */
#include "matchmaking/MatchmakeFeed.h"

#include "app/NetworkClient.h"
#include "hubs/MainHub.h"
#include "matchmaking/MatchmakeShell.h"

namespace dana::matchmaking {

// The feed points into the hub and owns nothing of it, so these members are valid only while the
// hub lives.
MatchmakeFeed MatchmakeFeed::Of(hubs::MainHub& hub) {
  MatchmakeFeed feed;
  feed.gameStarted = &hub.OnGameStarted;
  feed.playerCountUpdated = &hub.OnRankedGameSearchingPlayerCountUpdated;
  feed.teamCountUpdated = &hub.OnRankedGameSearchingTeamCountUpdated;
  feed.searchStopped = &hub.OnRankedGameSearchStopped;
  feed.teamSearchStopped = &hub.OnTeamRankedGameSearchStopped;
  feed.playersCount = [&hub] { return hub.RankedGameSearchingPlayersCount(); };
  feed.teamsCount = [&hub] { return hub.RankedGameTeamSearchingPlayersCount(); };
  feed.liveGameAddedOrUpdated = &hub.OnLiveGameAddedOrUpdated;
  feed.liveGameRemoved = &hub.OnLiveGameRemoved;
  feed.watchingLiveGames = [&hub](bool watching) { hub.SetWatchingLiveGames(watching); };
  return feed;
}

namespace {

struct Hold {
  engine::Subscription subscription;
  std::optional<MatchmakeFeed::HeldStart> start;
};
Hold& TheHold() {
  static Hold hold;
  return hold;
}

}  // namespace

void MatchmakeFeed::HoldStart() {
  Hold& hold = TheHold();
  // A start left from an earlier search must not open the new one, so the old value and
  // subscription go first.
  hold.start.reset();
  hold.subscription.Reset();
  const MatchmakeFeed feed = FromNetworkClient();
  if (!feed.gameStarted) return;
  hold.subscription =
      feed.gameStarted->Subscribe([](match::GameType type, const std::vector<match::PlayerModel>& players) {
        // A later start replaces an earlier one; only the latest is handed over.
        TheHold().start = HeldStart{type, players};
      });
}

std::optional<MatchmakeFeed::HeldStart> MatchmakeFeed::TakeHeldStart() {
  Hold& hold = TheHold();
  hold.subscription.Reset();
  std::optional<HeldStart> start = std::move(hold.start);
  // Moving from an optional leaves it engaged, so without this reset a second take would return a
  // start with moved-from players.
  hold.start.reset();
  return start;
}

void MatchmakeFeed::ReleaseHold() {
  TakeHeldStart();
}

MatchmakeFeed MatchmakeFeed::FromNetworkClient() {
  if (Overrides().feed) return *Overrides().feed;
  app::NetworkClient* client = app::NetworkClient::Instance();
  hubs::MainHub* hub = client ? client->MainHubAs<hubs::MainHub>() : nullptr;
  // The empty feed has null events and empty functions, so callers check each member before use.
  if (!hub) return {};
  MatchmakeFeed feed = Of(*hub);
  // A screen may keep this call longer than the hub client lives (a new token replaces it),
  // so the call goes to the network client's main hub of the moment.
  feed.watchingLiveGames = [](bool watching) {
    app::NetworkClient* current = app::NetworkClient::Instance();
    if (hubs::MainHub* now = current ? current->MainHubAs<hubs::MainHub>() : nullptr) {
      now->SetWatchingLiveGames(watching);
    }
  };
  return feed;
}

}  // namespace dana::matchmaking
