#pragma once

#include "ServerContext.h"
#include "http/Router.h"

namespace dana::server {

// "/api/v1/Startup/": the public start-up data (server time, version policy), the signed-in
// account's game data, and the push token.
void AddStartupEndpoints(Router& router, ServerContext& context);

}  // namespace dana::server
