/*
 * Puts a service layer over the game repository: the service has the same interface, owns one
 * repository and passes calls and callbacks straight through. Logging, URLs and JSON stay in the
 * repository.
 */
#pragma once

#include <memory>

#include "match/GameRespository.h"

namespace dana::match {

// Adds nothing to the repository's operations.
class IGameService : public IGameRepository2 {};

// Forwards every call to its GameRespository unchanged.
class GameService : public IGameService {
 public:
  // The repository is built here on the same handler, which is held by reference in both objects
  // and must therefore outlive the service.
  explicit GameService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler), _repository(std::make_unique<GameRespository>(requestHandler)) {}

  void GetGame(rest::ResultCallback<GameModel> result) override { _repository->GetGame(std::move(result)); }
  void GetGameHistories(rest::ResultCallback<GameHistoriesResponse> result) override {
    _repository->GetGameHistories(std::move(result));
  }
  void GetGameHistory(const std::string& id, rest::ResultCallback<GameResultModel> result) override {
    _repository->GetGameHistory(id, std::move(result));
  }
  void GetLiveGames(rest::ResultCallback<matchmaking::LiveGamesModel> result) override {
    _repository->GetLiveGames(std::move(result));
  }
  void JoinAsViewer(const std::string& gameId, rest::ResultCallback<bool> result) override {
    _repository->JoinAsViewer(gameId, std::move(result));
  }
  void Leave(rest::ResultCallback<bool> result) override { _repository->Leave(std::move(result)); }

 private:
  rest::ServiceHandler& requestHandler;
  // Held by the interface type, so the forwarding methods depend on its operations alone; it is
  // destroyed together with the service.
  std::unique_ptr<IGameRepository2> _repository;
};

}  // namespace dana::match
