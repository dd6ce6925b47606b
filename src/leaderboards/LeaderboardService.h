/*
 * Puts a service in front of the leaderboard repository, which it builds itself from the request
 * handler it is given. Callers reach the repository through the same set of operations. Each call
 * moves its callback on and passes the page number as it came, so no page check, caching or result
 * handling takes place at this layer.
 */
#pragma once

#include <memory>

#include "leaderboards/LeaderboardRepository.h"

namespace dana::leaderboards {

// Adds nothing to the repository's operations.
class ILeaderboardService : public ILeaderboardRepository2 {};

// Forwards every call to its LeaderboardRepository unchanged.
class LeaderboardService : public ILeaderboardService {
 public:
  // Inside the initialiser list both uses of the name mean the parameter, so building the
  // repository does not depend on the member being set first.
  explicit LeaderboardService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler),
        _repository(std::make_unique<LeaderboardRepository>(requestHandler)) {}

  void GetTopLevelUsers(rest::ResultCallback<LeaderboardByLevelResponse> callback,
                        std::int32_t page) override {
    _repository->GetTopLevelUsers(std::move(callback), page);
  }
  void GetNearbyLevelUsers(rest::ArrayResultCallback<LeaderboardUserByLevelModel> callback) override {
    _repository->GetNearbyLevelUsers(std::move(callback));
  }
  void GetWeeklyTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                              std::int32_t page) override {
    _repository->GetWeeklyTopScoreUsers(std::move(callback), page);
  }
  void GetMonthlyTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                               std::int32_t page) override {
    _repository->GetMonthlyTopScoreUsers(std::move(callback), page);
  }
  void GetSeasonalTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                                std::int32_t page) override {
    _repository->GetSeasonalTopScoreUsers(std::move(callback), page);
  }
  void GetOverallTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                               std::int32_t page) override {
    _repository->GetOverallTopScoreUsers(std::move(callback), page);
  }

 private:
  // Not owned: whoever creates the service must keep the handler alive while this reference is in
  // use.
  rest::ServiceHandler& requestHandler;
  std::unique_ptr<ILeaderboardRepository2> _repository;
};

}  // namespace dana::leaderboards
