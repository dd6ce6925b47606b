/*
 * Plugs the SignalR hubs into the network client by registering one factory per socket. Each
 * lambda keeps its own copy of the settings, so hubs can be created after the caller's object is
 * gone.
 */
#include "hubs/HubFactories.h"

#include <memory>

#include "hubs/GameHub.h"
#include "hubs/MainHub.h"

namespace dana::hubs {

void InstallHubFactories(app::NetworkClient& client, const HubSettings& settings) {
  client.SetMainHubFactory([settings](const QString& address, const QString& accessToken) {
    return std::shared_ptr<app::INetworkHub>(std::make_shared<MainHub>(address, accessToken, settings));
  });
  client.SetGameHubFactory([settings](const QString& address, const QString& accessToken) {
    return std::shared_ptr<app::INetworkHub>(std::make_shared<GameHub>(address, accessToken, settings));
  });
}

}  // namespace dana::hubs
