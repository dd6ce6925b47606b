#pragma once

#include <functional>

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
  // Whether the user (by user id) plays in or watches a running match; unset without matches.
  std::function<bool(int64_t userId)> hasActiveMatch = {};

  int64_t Now() const { return ToUnixSeconds(clock()); }
};

}  // namespace dana::server
