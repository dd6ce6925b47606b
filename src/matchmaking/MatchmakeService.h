/*
 * Gives callers a matchmaking service that passes each request to a repository it owns, which
 * posts it through the ServiceHandler. Callbacks are moved down the chain, so the service neither
 * sees nor changes a result.
 */
#pragma once

#include <memory>

#include "matchmaking/MatchMakeRepository.h"

namespace dana::matchmaking {

// Adds nothing to the repository's operations.
class IMatchmakeService : public IMatchesRepository2 {};

// Forwards every call to its MatchMakeRepository unchanged.
class MatchmakeService : public IMatchmakeService {
 public:
  // One handler serves both: the service keeps the reference and passes it to the repository, so
  // it must outlive them.
  explicit MatchmakeService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler), _repository(std::make_unique<MatchMakeRepository>(requestHandler)) {}

  void AcceptTeamMatchInvite(std::int64_t userId, rest::ResultCallback<GuidesResponse> callback) override {
    _repository->AcceptTeamMatchInvite(userId, std::move(callback));
  }
  void CancelTeamMatchInvite(rest::ResultCallback<bool> callback) override {
    _repository->CancelTeamMatchInvite(std::move(callback));
  }
  void InviteToTeamMatch(std::int64_t userId, rest::ResultCallback<bool> callback) override {
    _repository->InviteToTeamMatch(userId, std::move(callback));
  }
  void RejectTeamMatchInvite(std::int64_t userId, rest::ResultCallback<bool> callback) override {
    _repository->RejectTeamMatchInvite(userId, std::move(callback));
  }
  // LeaveMatchmake uses this when the stored kind is Team, and StopSearchingSolo when it is Solo.
  void StopSearchingTeamMatch(rest::ResultCallback<bool> callback) override {
    _repository->StopSearchingTeamMatch(std::move(callback));
  }
  void StartSearchingSolo(rest::ResultCallback<GuidesResponse> callback) override {
    _repository->StartSearchingSolo(std::move(callback));
  }
  void StopSearchingSolo(rest::ResultCallback<bool> callback) override {
    _repository->StopSearchingSolo(std::move(callback));
  }

 private:
  rest::ServiceHandler& requestHandler;
  // Held by the interface type, so calls go through its virtual methods; the repository dies with
  // the service.
  std::unique_ptr<IMatchesRepository2> _repository;
};

}  // namespace dana::matchmaking
