/*
 * Resolves a request to a user id in two steps: token to account, then account to user.
 */
#include "game/SignedInUser.h"

#include "http/Envelope.h"

namespace dana::server::game {

int64_t RequireUser(ServerContext& context, const HttpRequest& request) {
  const int64_t accountId = context.tokens.RequireAccount(request);
  const auto account = context.store.FindAccount(accountId);
  // An account id the store cannot find is answered like an invalid session.
  if (!account) throw ApiError(401, ResultCode::InvalidToken, kInvalidSessionMessage);
  return account->userId;
}

}  // namespace dana::server::game
