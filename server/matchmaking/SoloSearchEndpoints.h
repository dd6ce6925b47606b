#pragma once

#include "ServerContext.h"
#include "http/Router.h"
#include "matchmaking/SoloMatchmaker.h"

namespace dana::server::matchmaking {

// "/api/v1/SoloRankedGames/": starting and stopping a solo ranked search.
void AddSoloSearchEndpoints(Router& router, ServerContext& context, SoloMatchmaker& matchmaker);

}  // namespace dana::server::matchmaking
