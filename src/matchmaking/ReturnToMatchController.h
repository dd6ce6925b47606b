#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QQmlParserStatus>
#include <cstdint>
#include <memory>
#include <optional>

#include "match/GameModel.h"
#include "rest/RequestResult.h"

namespace dana::matchmaking {

// Takes a player who is still part of a running match back into it: asks the server for the
// user's current game and, when there is one, hands its state to the match scene and opens it.
// A user who is not among the game's active players enters as a viewer, counted among them.
// The hand-over is GameManager::RETURN_TO_GAME / RETURN_TO_GAME_DATA and
// MatchmakeController::CURRENT_PLAYERS.
//
// In QML (the menu scene): `ReturnToMatchController { isActive: true }` checks as the scene starts.
class ReturnToMatchController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(bool isActive READ IsActive WRITE SetIsActive NOTIFY isActiveChanged)

 public:
  explicit ReturnToMatchController(QObject* parent = nullptr);
  ~ReturnToMatchController() override;

  // The controller of the active scene (the most recent one when there are several), or null.
  static ReturnToMatchController* InCurrentScene();

  // Asks for the current game: found → ReturnToGame; otherwise GameManager::RETURN_TO_GAME is cleared
  // (with the voice-server popup first for that refusal). One question at a time.
  Q_INVOKABLE void CheckAnyGameExistance();
  void ReturnToGame(match::GameModel data);

  bool IsActive() const { return isActive_; }
  void SetIsActive(bool active);

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void isActiveChanged();

 private:
  void OnGame(const rest::RequestResult<match::GameModel>& result);
  std::int64_t SignedInUserId() const;

  bool isActive_ = false;
  bool asking_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Closes the game-hub connection when the scene that holds it starts (scenes without a match).
class GameSocketDisconnector : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)

 public:
  explicit GameSocketDisconnector(QObject* parent = nullptr) : QObject(parent) {}
  void classBegin() override {}
  void componentComplete() override;
};

}  // namespace dana::matchmaking
