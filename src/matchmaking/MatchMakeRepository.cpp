/*
 * Sends the matchmaking requests as posts through a ServiceHandler. Each method writes a log line,
 * then posts to its fixed path and moves the callback along, so the result reaches the caller
 * through that callback and not through a return value. The class keeps no search or invitation
 * state, so the order of calls is up to the caller.
 */
#include "matchmaking/MatchMakeRepository.h"

#include "matchmaking/TeamMatchUserDto.h"

namespace dana::matchmaking {

using rest::ServiceHandler;

// The answer type is GuidesResponse because accepting yields tips, as starting a solo search does;
// the other calls here yield a bool.
void MatchMakeRepository::AcceptTeamMatchInvite(std::int64_t userId,
                                                rest::ResultCallback<GuidesResponse> callback) {
  ServiceHandler::LogNetworkInfo(
      "MatchMakeRepository:: TeamRankedGames:: AcceptTeamMatchInvite request sent!");
  requestHandler.PostRequest<GuidesResponse>("/api/v1/TeamRankedGames/AcceptTeamMatchInvite",
                                             ServiceHandler::ToJson(TeamMatchUserDto{userId}),
                                             std::move(callback));
}

// Takes no user id, so the request is posted without a body argument.
void MatchMakeRepository::CancelTeamMatchInvite(rest::ResultCallback<bool> callback) {
  ServiceHandler::LogNetworkInfo(
      "MatchMakeRepository:: TeamRankedGames:: CancelTeamMatchInvite request sent!");
  requestHandler.PostRequest<bool>("/api/v1/TeamRankedGames/CancelTeamMatchInvite", std::move(callback));
}

void MatchMakeRepository::InviteToTeamMatch(std::int64_t userId, rest::ResultCallback<bool> callback) {
  ServiceHandler::LogNetworkInfo("MatchMakeRepository:: TeamRankedGames:: InviteToTeamMatch request sent!");
  requestHandler.PostRequest<bool>("/api/v1/TeamRankedGames/InviteToTeamMatch",
                                   ServiceHandler::ToJson(TeamMatchUserDto{userId}), std::move(callback));
}

// Names a user in the JSON body, as inviting and accepting do, while CancelTeamMatchInvite names
// none.
void MatchMakeRepository::RejectTeamMatchInvite(std::int64_t userId, rest::ResultCallback<bool> callback) {
  ServiceHandler::LogNetworkInfo(
      "MatchMakeRepository:: TeamRankedGames:: RejectTeamMatchInvite request sent!");
  requestHandler.PostRequest<bool>("/api/v1/TeamRankedGames/RejectTeamMatchInvite",
                                   ServiceHandler::ToJson(TeamMatchUserDto{userId}), std::move(callback));
}

// The path ends in plain StopSearching; its TeamRankedGames part is what sets it apart from the
// solo stop.
void MatchMakeRepository::StopSearchingTeamMatch(rest::ResultCallback<bool> callback) {
  ServiceHandler::LogNetworkInfo(
      "MatchMakeRepository:: TeamRankedGames:: StopSearchingTeamMatch request sent!");
  requestHandler.PostRequest<bool>("/api/v1/TeamRankedGames/StopSearching", std::move(callback));
}

void MatchMakeRepository::StartSearchingSolo(rest::ResultCallback<GuidesResponse> callback) {
  ServiceHandler::LogNetworkInfo(
      "MatchMakeRepository:: StartSearchingSolo:: Start search for solo match request sent!");
  requestHandler.PostRequest<GuidesResponse>("/api/v1/SoloRankedGames/StartSearching", std::move(callback));
}

// The searching screen calls this through the service when a solo search is cancelled, and ignores
// the answer.
void MatchMakeRepository::StopSearchingSolo(rest::ResultCallback<bool> callback) {
  ServiceHandler::LogNetworkInfo(
      "MatchMakeRepository:: StopSearchingSolo:: Stop search for solo match request sent!");
  requestHandler.PostRequest<bool>("/api/v1/SoloRankedGames/StopSearching", std::move(callback));
}

}  // namespace dana::matchmaking
