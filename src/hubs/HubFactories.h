#pragma once

#include "app/NetworkClient.h"
#include "hubs/SignalRHandler.h"

namespace dana::hubs {

// Makes the network client create MainHub and GameHub objects for ConnectToMainSocket and
// ConnectToGameSocket (and so for ReloadSocket); reach them with MainHubAs<MainHub>() and
// GameHubAs<GameHub>().
void InstallHubFactories(app::NetworkClient& client, const HubSettings& settings = {});

}  // namespace dana::hubs
