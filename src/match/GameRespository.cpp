/*
 * Turns game operations into HTTP requests through the shared request handler. A call writes a log
 * line, builds the URL or JSON body and hands the caller's callback on, so results arrive through
 * that callback and not as a return value. Reads go out as GET, while joining as a viewer and
 * leaving go out as POST. The template argument of the request names the type the callback
 * receives.
 */
#include "match/GameRespository.h"

#include "match/JoinAsViewerDto.h"

namespace dana::match {

using rest::ServiceHandler;

// The request carries no game id, so the caller has no way to choose a match here. The callback is
// moved into the handler and must not be used here afterwards.
void GameRespository::GetGame(rest::ResultCallback<GameModel> result) {
  ServiceHandler::LogNetworkInfo("GameRepository:: GetGame:: Get game data request sent!");
  requestHandler.GetRequest<GameModel>("/api/v1/Games/GetGame", std::move(result));
}

void GameRespository::GetGameHistories(rest::ResultCallback<GameHistoriesResponse> result) {
  ServiceHandler::LogNetworkInfo("GameRepository:: GetGameHistories:: Get game histories request sent!");
  requestHandler.GetRequest<GameHistoriesResponse>("/api/v1/Games/GetGameHistories", std::move(result));
}

void GameRespository::GetGameHistory(const std::string& id, rest::ResultCallback<GameResultModel> result) {
  const QString gameId = QString::fromStdString(id);
  ServiceHandler::LogNetworkInfo("GameRepository:: GetGameHistory:: Get game history with id " + gameId +
                                 " request sent!");
  // Game ids are GUID texts, which escaping leaves as they are; anything else cannot break the query.
  requestHandler.GetRequest<GameResultModel>(
      "/api/v1/Games/GetGameHistory?id=" + ServiceHandler::EscapeQueryValue(gameId), std::move(result));
}

void GameRespository::GetLiveGames(rest::ResultCallback<matchmaking::LiveGamesModel> result) {
  ServiceHandler::LogNetworkInfo("GameRepository:: GetLiveGames:: Get live games request sent!");
  requestHandler.GetRequest<matchmaking::LiveGamesModel>("/api/v1/Games/GetLiveGames", std::move(result));
}

// The body is built once and used for both the log line and the request, so the log shows exactly
// the JSON that is sent.
void GameRespository::JoinAsViewer(const std::string& gameId, rest::ResultCallback<bool> result) {
  const QString body = ServiceHandler::ToJson(JoinAsViewerDto{gameId});
  ServiceHandler::LogNetworkInfo("GameRepository:: JoinAsViewer:: Join as viewer request sent! Json: " +
                                 body);
  requestHandler.PostRequest<bool>("/api/v1/Games/JoinAsViewer", body, std::move(result));
}

// Sent without a body or a game id, as a match is not named by the caller.
void GameRespository::Leave(rest::ResultCallback<bool> result) {
  ServiceHandler::LogNetworkInfo("GameRepository:: Leave:: Leave game request sent!");
  requestHandler.PostRequest<bool>("/api/v1/Games/Leave", std::move(result));
}

}  // namespace dana::match
