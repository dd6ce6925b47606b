#pragma once

#include <cstdint>

#include "ServerContext.h"
#include "http/HttpTypes.h"

namespace dana::server::game {

// The user id of the request's signed-in account; answers 401 InvalidToken when there is none.
int64_t RequireUser(ServerContext& context, const HttpRequest& request);

}  // namespace dana::server::game
