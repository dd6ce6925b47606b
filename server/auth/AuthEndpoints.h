#pragma once

#include "ServerContext.h"
#include "http/Router.h"

namespace dana::server {

// The account endpoints under "/api/v1/Auth/": guest and mobile sign-in, token refresh,
// one-time codes for recovery and registration, and password changes.
void AddAuthEndpoints(Router& router, ServerContext& context);

}  // namespace dana::server
