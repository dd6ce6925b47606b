#include "matchmaking/MatchmakeFeed.h"

#include "app/NetworkClient.h"
#include "hubs/MainHub.h"
#include "matchmaking/MatchmakeShell.h"

namespace dana::matchmaking {

MatchmakeFeed MatchmakeFeed::Of(hubs::MainHub& hub) {
  MatchmakeFeed feed;
  feed.gameStarted = &hub.OnGameStarted;
  feed.playerCountUpdated = &hub.OnRankedGameSearchingPlayerCountUpdated;
  feed.teamCountUpdated = &hub.OnRankedGameSearchingTeamCountUpdated;
  feed.searchStopped = &hub.OnRankedGameSearchStopped;
  feed.teamSearchStopped = &hub.OnTeamRankedGameSearchStopped;
  feed.playersCount = [&hub] { return hub.RankedGameSearchingPlayersCount(); };
  feed.teamsCount = [&hub] { return hub.RankedGameTeamSearchingPlayersCount(); };
  return feed;
}

MatchmakeFeed MatchmakeFeed::FromNetworkClient() {
  if (Overrides().feed) return *Overrides().feed;
  app::NetworkClient* client = app::NetworkClient::Instance();
  hubs::MainHub* hub = client ? client->MainHubAs<hubs::MainHub>() : nullptr;
  return hub ? Of(*hub) : MatchmakeFeed{};
}

}  // namespace dana::matchmaking
