#pragma once

#include <string>

#include "config/Settings.h"
#include "http/Router.h"
#include "signalr/HubServer.h"

namespace dana::server::signalr {

// The key the development endpoint asks for: `settings.key` when set; otherwise a new random
// key written to "<dataDir>/dev-key" (readable by the owner only) for scripts/dev-push to
// read. Empty when there is neither (no data folder, or it cannot be written).
std::string PrepareDevKey(const DevSettings& settings, const std::string& dataDir);

// POST /dev/push, a development aid that sends any hub event to a signed-in user:
//   X-Dev-Key: <key>
//   {"UserId": 12, "Hub": "main", "Target": "MessageReceived", "Args": [3, 41, "سلام", "..."]}
// "Group" in place of "UserId" sends to a group. Answers {"Connections": n} with the number
// of connections reached; 404 when nobody was reached, 403 on a wrong key, 400 on a bad body.
void AddDevPushEndpoint(Router& router, HubServer& hubs, std::string key);

}  // namespace dana::server::signalr
