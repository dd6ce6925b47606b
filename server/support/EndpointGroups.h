#pragma once

#include <string>

#include "ServerContext.h"
#include "http/Envelope.h"
#include "http/Router.h"

namespace dana::server::support {

// The groups AddSupportEndpoints is made of, one file each.
void AddSupportsEndpoints(Router& router, ServerContext& context);
void AddInboxEndpoints(Router& router, ServerContext& context);
void AddSettingsEndpoints(Router& router, ServerContext& context);
void AddLegalEndpoints(Router& router, ServerContext& context);

// Ends the request with a refusal the player reads: status 200, so the client shows `message`.
[[noreturn]] inline void Refuse(const std::string& message) {
  throw ApiError(200, ResultCode::GeneralError, message);
}

}  // namespace dana::server::support
