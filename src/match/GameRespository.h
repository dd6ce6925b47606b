/*
 * Declares the asynchronous game operations as an interface, with an implementation that sends
 * them through a ServiceHandler. Callers pass a callback typed for the answer and get nothing back
 * from the call itself.
 */
#pragma once

#include <string>

#include "match/GameHistoriesResponse.h"
#include "match/GameModel.h"
#include "match/GameResultModel.h"
#include "matchmaking/LiveGamesModel.h"
#include "rest/ServiceHandler.h"

namespace dana::match {

// The game endpoints: the running match, histories, live games, watching and leaving.
class IGameRepository2 {
 public:
  // Virtual because GameService owns its repository through a pointer to this interface and
  // deletes it that way.
  virtual ~IGameRepository2() = default;
  virtual void GetGame(rest::ResultCallback<GameModel> result) = 0;
  virtual void GetGameHistories(rest::ResultCallback<GameHistoriesResponse> result) = 0;
  virtual void GetGameHistory(const std::string& id, rest::ResultCallback<GameResultModel> result) = 0;
  virtual void GetLiveGames(rest::ResultCallback<matchmaking::LiveGamesModel> result) = 0;
  virtual void JoinAsViewer(const std::string& gameId, rest::ResultCallback<bool> result) = 0;
  virtual void Leave(rest::ResultCallback<bool> result) = 0;
};

class GameRespository : public IGameRepository2 {
 public:
  // Keeps a reference to the handler and does not own it, so the handler must outlive this object.
  explicit GameRespository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void GetGame(rest::ResultCallback<GameModel> result) override;
  void GetGameHistories(rest::ResultCallback<GameHistoriesResponse> result) override;
  void GetGameHistory(const std::string& id, rest::ResultCallback<GameResultModel> result) override;
  void GetLiveGames(rest::ResultCallback<matchmaking::LiveGamesModel> result) override;
  void JoinAsViewer(const std::string& gameId, rest::ResultCallback<bool> result) override;
  void Leave(rest::ResultCallback<bool> result) override;

 private:
  // The parameter and this member share a name; inside the method bodies the name means this
  // member.
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::match
