#pragma once

#include "auth/CodeSender.h"
#include "auth/Tokens.h"
#include "config/Settings.h"
#include "core/Clock.h"
#include "store/Store.h"

namespace dana::server {

// What the endpoint groups share: settings, the store, the clock and the credential services.
struct ServerContext {
  const Settings& settings;
  Store& store;
  Clock clock;
  TokenService& tokens;
  CodeSender& codeSender;

  int64_t Now() const { return ToUnixSeconds(clock()); }
};

}  // namespace dana::server
