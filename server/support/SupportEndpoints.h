#pragma once

#include "ServerContext.h"
#include "http/Router.h"

namespace dana::server::support {

// The menu's service endpoints: ratings and reports ("/api/v1/Supports/"), the news inbox
// ("/api/v1/Inboxes/"), the notification switches ("/api/v1/Settings/") and the privacy
// policy ("/api/v1/Legal/"). Adds the inbox's messages to the store and reads the policy
// text; throws std::runtime_error when a configured policy file cannot be read.
void AddSupportEndpoints(Router& router, ServerContext& context);

}  // namespace dana::server::support
