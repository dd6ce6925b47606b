#pragma once

#include <optional>
#include <string>

#include "config/Settings.h"
#include "core/Clock.h"
#include "http/HttpTypes.h"
#include "store/Store.h"

namespace dana::server {

// What a player reads when the session is not valid (any token fault).
inline constexpr const char* kInvalidSessionMessage = "نشست شما معتبر نیست؛ دوباره وارد شوید.";

struct IssuedTokens {
  std::string accessToken;
  std::string refreshToken;
};

// Issues and checks bearer tokens. Tokens are 32 random bytes (URL-safe Base64); the store
// keeps only their SHA-256, so a copy of the database grants no session.
class TokenService {
 public:
  TokenService(Store& store, const AuthSettings& settings, Clock clock);

  // A new access/refresh pair for the account, bound to the device key (may be empty).
  IssuedTokens Issue(int64_t accountId, const std::string& deviceKey);

  // The account whose valid access token the request carries as "Authorization: Bearer ...";
  // none when the header is missing, malformed, or the token is unknown, expired or revoked.
  std::optional<int64_t> AuthenticatedAccount(const HttpRequest& request);

  // Like AuthenticatedAccount, but answers the request with 401 InvalidToken when there is none.
  int64_t RequireAccount(const HttpRequest& request);

  static std::string Hash(const std::string& token);

 private:
  Store& store_;
  const AuthSettings& settings_;
  Clock clock_;
};

}  // namespace dana::server
