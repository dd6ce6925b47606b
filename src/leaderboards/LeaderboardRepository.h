/*
 * Declares the leaderboard queries as an abstract interface, together with the class that carries
 * them out over a REST service handler. Callers start a query and receive its result through the
 * callback they pass, since the methods themselves return nothing. Level boards and score boards
 * use different response types.
 */
#pragma once

#include <cstdint>

#include "leaderboards/LeaderboardResponses.h"
#include "leaderboards/LeaderboardUserModel.h"
#include "rest/ServiceHandler.h"

namespace dana::leaderboards {

// The six leaderboard endpoints; `page` 1 is the running period (or the first page).
class ILeaderboardRepository2 {
 public:
  // Virtual, so an implementation can be deleted through a pointer to the interface.
  virtual ~ILeaderboardRepository2() = default;
  virtual void GetTopLevelUsers(rest::ResultCallback<LeaderboardByLevelResponse> callback,
                                std::int32_t page) = 0;
  // The one query without a page; it delivers a plain array of rows instead of a response object.
  virtual void GetNearbyLevelUsers(rest::ArrayResultCallback<LeaderboardUserByLevelModel> callback) = 0;
  // The four score queries have the same signature, so a caller can switch between periods without
  // changing its callback.
  virtual void GetWeeklyTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                                      std::int32_t page) = 0;
  virtual void GetMonthlyTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                                       std::int32_t page) = 0;
  virtual void GetSeasonalTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                                        std::int32_t page) = 0;
  virtual void GetOverallTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                                       std::int32_t page) = 0;
};

// Holds no state besides the handler reference and caches nothing, so the same query made twice
// sends two requests.
class LeaderboardRepository : public ILeaderboardRepository2 {
 public:
  // Explicit, so a service handler does not turn into a repository by implicit conversion.
  explicit LeaderboardRepository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void GetTopLevelUsers(rest::ResultCallback<LeaderboardByLevelResponse> callback,
                        std::int32_t page) override;
  void GetNearbyLevelUsers(rest::ArrayResultCallback<LeaderboardUserByLevelModel> callback) override;
  void GetWeeklyTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                              std::int32_t page) override;
  void GetMonthlyTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                               std::int32_t page) override;
  void GetSeasonalTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                                std::int32_t page) override;
  void GetOverallTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                               std::int32_t page) override;

 private:
  // Not owned: the handler must outlive this repository. As a reference member it cannot be
  // rebound, so the repository cannot be assigned to.
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::leaderboards
