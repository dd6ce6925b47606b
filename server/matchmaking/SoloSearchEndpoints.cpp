/*
 * Puts the solo matchmaker behind two POST routes. Each handler first resolves the caller with
 * RequireUser, passes the user id to the matchmaker, and wraps what comes back in an envelope.
 */
#include "matchmaking/SoloSearchEndpoints.h"

#include "game/SignedInUser.h"
#include "http/Envelope.h"
#include "matchmaking/GuidesResponse.h"

namespace dana::server::matchmaking {

void AddSoloSearchEndpoints(Router& router, ServerContext& c, SoloMatchmaker& matchmaker) {
  const std::string base = "/api/v1/SoloRankedGames/";

  // The handler keeps references to the context and the matchmaker, so both must outlive the
  // route.
  router.Add("POST", base + "StartSearching", [&c, &matchmaker](const HttpRequest& request) {
    const int64_t userId = game::RequireUser(c, request);
    SearchStart start = matchmaker.StartSearching(userId);
    switch (start.outcome) {
      case SearchOutcome::Searching:
        return OkResponse(wire::ToJson(dana::matchmaking::GuidesResponse{std::move(start.guides)}));
      case SearchOutcome::AlreadyInGame:
        return FailureResponse(ResultCode::TheUserAlreadyIsInGame, start.message);
      case SearchOutcome::CannotPay:
      case SearchOutcome::Unavailable:
        // Both outcomes fall out of the switch to the general error below, which carries the
        // matchmaker's own message.
        break;
    }
    return FailureResponse(ResultCode::GeneralError, start.message);
  });

  router.Add("POST", base + "StopSearching", [&c, &matchmaker](const HttpRequest& request) {
    const int64_t userId = game::RequireUser(c, request);
    return OkResponse(matchmaker.StopSearching(userId));
  });
}

}  // namespace dana::server::matchmaking
