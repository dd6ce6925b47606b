/*
 * Turns each leaderboard query into one GET request on the shared service handler. A method writes
 * its log line, builds the address with the page number where there is one, and moves the caller's
 * callback into the request. Nothing is returned or stored here; the result type named in the
 * request matches the one the callback takes.
 */
#include "leaderboards/LeaderboardRepository.h"

namespace dana::leaderboards {

using rest::ServiceHandler;

// The page goes into the query as given, with no range check: 2 ends the address with "?page=2".
void LeaderboardRepository::GetTopLevelUsers(rest::ResultCallback<LeaderboardByLevelResponse> callback,
                                             std::int32_t page) {
  ServiceHandler::LogNetworkInfo("LeaderboardRepository:: GetTopLevelUsers:: Get leaderboard request sent!");
  requestHandler.GetRequest<LeaderboardByLevelResponse>(
      QStringLiteral("/api/v1/Leaderboards/GetTopLevelUsers?page=%1").arg(page), std::move(callback));
}

void LeaderboardRepository::GetNearbyLevelUsers(
    rest::ArrayResultCallback<LeaderboardUserByLevelModel> callback) {
  ServiceHandler::LogNetworkInfo(
      "LeaderboardRepository:: GetNearbyLevelUsers:: Get leaderboard request sent!");
  // The template argument names one row, while the callback takes an array of them. There is no
  // page to choose.
  requestHandler.GetRequest<LeaderboardUserByLevelModel>("/api/v1/Leaderboards/GetNearbyLevelUsers",
                                                         std::nullopt, std::move(callback), false);
}

// Weekly, monthly, seasonal and overall boards share one response type, so only the address tells
// them apart.
void LeaderboardRepository::GetWeeklyTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                                                   std::int32_t page) {
  ServiceHandler::LogNetworkInfo(
      "LeaderboardRepository:: GetWeeklyTopScoreUsers:: Get leaderboard request sent!");
  requestHandler.GetRequest<LeaderboardByScoreResponse>(
      QStringLiteral("/api/v1/Leaderboards/GetWeeklyTopScoreUsers?page=%1").arg(page), std::move(callback));
}

// The callback is moved, so the parameter must not be used after the request line.
void LeaderboardRepository::GetMonthlyTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                                                    std::int32_t page) {
  ServiceHandler::LogNetworkInfo(
      "LeaderboardRepository:: GetMonthlyTopScoreUsers:: Get leaderboard request sent!");
  requestHandler.GetRequest<LeaderboardByScoreResponse>(
      QStringLiteral("/api/v1/Leaderboards/GetMonthlyTopScoreUsers?page=%1").arg(page), std::move(callback));
}

// Follows the weekly method with the seasonal path; a change to the paging should be made in all
// the paged methods.
void LeaderboardRepository::GetSeasonalTopScoreUsers(
    rest::ResultCallback<LeaderboardByScoreResponse> callback, std::int32_t page) {
  ServiceHandler::LogNetworkInfo(
      "LeaderboardRepository:: GetSeasonalTopScoreUsers:: Get leaderboard request sent!");
  requestHandler.GetRequest<LeaderboardByScoreResponse>(
      QStringLiteral("/api/v1/Leaderboards/GetSeasonalTopScoreUsers?page=%1").arg(page), std::move(callback));
}

// The server's path says "GetAllTimeTopUsers" and does not follow the method's name, so it cannot
// be derived from it as in the other methods.
void LeaderboardRepository::GetOverallTopScoreUsers(rest::ResultCallback<LeaderboardByScoreResponse> callback,
                                                    std::int32_t page) {
  ServiceHandler::LogNetworkInfo(
      "LeaderboardRepository:: GetOverallTopScoreUsers:: Get leaderboard request sent!");
  requestHandler.GetRequest<LeaderboardByScoreResponse>(
      QStringLiteral("/api/v1/Leaderboards/GetAllTimeTopUsers?page=%1").arg(page), std::move(callback));
}

}  // namespace dana::leaderboards
