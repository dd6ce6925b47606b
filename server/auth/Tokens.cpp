/*
 * Issues access and refresh tokens and resolves a request's bearer token to an account. Issue
 * stores hashes of the random tokens and returns the plain ones; AuthenticatedAccount hashes what
 * the request carries and looks that up, so both must use the same Hash.
 */
#include "auth/Tokens.h"

#include "core/Crypto.h"
#include "http/Envelope.h"

namespace dana::server {

TokenService::TokenService(Store& store, const AuthSettings& settings, Clock clock)
    : store_(store), settings_(settings), clock_(std::move(clock)) {}

std::string TokenService::Hash(const std::string& token) {
  return Sha256Hex(token);
}

IssuedTokens TokenService::Issue(int64_t accountId, const std::string& deviceKey) {
  IssuedTokens tokens{Base64UrlEncode(RandomBytes(32)), Base64UrlEncode(RandomBytes(32))};
  const int64_t now = ToUnixSeconds(clock_());
  TokenPair pair;
  pair.accessHash = Hash(tokens.accessToken);
  pair.refreshHash = Hash(tokens.refreshToken);
  pair.pairId = Base64UrlEncode(RandomBytes(12));
  pair.deviceKey = deviceKey;
  pair.accessExpiresAt = now + settings_.accessTokenSeconds;
  pair.refreshExpiresAt = now + settings_.refreshTokenSeconds;
  // The pair is stored before the tokens are returned, so the client never holds one the store
  // does not know.
  store_.InsertTokenPair(accountId, pair);
  return tokens;
}

std::optional<int64_t> TokenService::AuthenticatedAccount(const HttpRequest& request) {
  const auto header = request.Header("Authorization");
  if (!header) return std::nullopt;
  std::string_view value = *header;
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  // The scheme is matched in any case and its seven characters include the space: "bearer abc"
  // yields "abc", while "Bearerabc" is refused.
  if (value.size() < 7 || !EqualsIgnoreCase(value.substr(0, 7), "Bearer ")) return std::nullopt;
  value.remove_prefix(7);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  if (value.empty() || value.size() > 512) return std::nullopt;
  const auto record = store_.FindToken(Hash(std::string(value)));
  if (!record || record->kind != TokenKind::Access || record->revoked) return std::nullopt;
  if (record->expiresAt <= ToUnixSeconds(clock_())) return std::nullopt;
  return record->accountId;
}

// For endpoints that need a session: where AuthenticatedAccount returns none, this ends the
// request with 401.
int64_t TokenService::RequireAccount(const HttpRequest& request) {
  if (auto account = AuthenticatedAccount(request)) return *account;
  throw ApiError(401, ResultCode::InvalidToken, kInvalidSessionMessage);
}

}  // namespace dana::server
