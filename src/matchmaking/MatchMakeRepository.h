/*
 * Declares the matchmaking calls as an interface and implements it over a ServiceHandler. Each
 * call returns nothing and takes a callback for its result. The service layer extends the same
 * interface, so a service can stand wherever this interface is expected.
 */
#pragma once

#include <cstdint>

#include "matchmaking/GuidesResponse.h"
#include "rest/ServiceHandler.h"

namespace dana::matchmaking {

// The matchmaking endpoints: solo search, team search and team invitations.
class IMatchesRepository2 {
 public:
  // MatchmakeService owns its repository through a pointer to this type, so deletion needs the
  // virtual destructor.
  virtual ~IMatchesRepository2() = default;
  virtual void AcceptTeamMatchInvite(std::int64_t userId, rest::ResultCallback<GuidesResponse> callback) = 0;
  virtual void CancelTeamMatchInvite(rest::ResultCallback<bool> callback) = 0;
  virtual void InviteToTeamMatch(std::int64_t userId, rest::ResultCallback<bool> callback) = 0;
  virtual void RejectTeamMatchInvite(std::int64_t userId, rest::ResultCallback<bool> callback) = 0;
  virtual void StopSearchingTeamMatch(rest::ResultCallback<bool> callback) = 0;
  // Solo search has a start and a stop here; team search has only a stop.
  virtual void StartSearchingSolo(rest::ResultCallback<GuidesResponse> callback) = 0;
  virtual void StopSearchingSolo(rest::ResultCallback<bool> callback) = 0;
};

class MatchMakeRepository : public IMatchesRepository2 {
 public:
  explicit MatchMakeRepository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void AcceptTeamMatchInvite(std::int64_t userId, rest::ResultCallback<GuidesResponse> callback) override;
  void CancelTeamMatchInvite(rest::ResultCallback<bool> callback) override;
  void InviteToTeamMatch(std::int64_t userId, rest::ResultCallback<bool> callback) override;
  void RejectTeamMatchInvite(std::int64_t userId, rest::ResultCallback<bool> callback) override;
  void StopSearchingTeamMatch(rest::ResultCallback<bool> callback) override;
  void StartSearchingSolo(rest::ResultCallback<GuidesResponse> callback) override;
  void StopSearchingSolo(rest::ResultCallback<bool> callback) override;

 private:
  // Held by reference, not owned: the handler must outlive the repository.
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::matchmaking
