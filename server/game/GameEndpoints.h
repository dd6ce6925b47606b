#pragma once

#include "ServerContext.h"
#include "game/GameEngine.h"
#include "http/Router.h"

namespace dana::server::game {

// "/api/v1/Games/": the running match of the signed-in user (for re-entry), leaving it, and
// the user's finished matches.
void AddGameEndpoints(Router& router, ServerContext& context, GameEngine& engine);

}  // namespace dana::server::game
