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

}  // namespace dana::server::support
