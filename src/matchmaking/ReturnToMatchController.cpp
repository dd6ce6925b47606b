/*
 * Keeps a list of living controllers and, on request, asks the game service whether the signed-in
 * user has a running game. A check begins when an active controller's QML setup completes or when
 * other code calls for it, and its answer comes back through OnGame. A found game is written into
 * static hand-over fields before the match scene is loaded, and the game socket is opened after
 * that. Any other answer clears the return flag, so the static state reflects the latest answer.
 */
#include "matchmaking/ReturnToMatchController.h"

#include <QPointer>
#include <algorithm>
#include <vector>

#include "app/DataHolder.h"
#include "app/NetworkClient.h"
#include "app/SceneLoader.h"
#include "match/GameManager.h"
#include "match/GameService.h"
#include "matchmaking/MatchmakeController.h"
#include "matchmaking/MatchmakeShell.h"
#include "rest/ResultCode.h"
#include "wire/Log.h"

namespace dana::matchmaking {
namespace {

std::vector<QPointer<ReturnToMatchController>>& Living() {
  static std::vector<QPointer<ReturnToMatchController>> living;
  return living;
}

// The walk starts at the object itself, so an object counts as inside itself. A null ancestor
// gives false, because the loop ends before a null is compared.
bool IsInside(const QObject* object, const QObject* ancestor) {
  for (; object; object = object->parent()) {
    if (object == ancestor) return true;
  }
  return false;
}

}  // namespace

ReturnToMatchController::ReturnToMatchController(QObject* parent) : QObject(parent) {
  Living().push_back(this);
}

ReturnToMatchController::~ReturnToMatchController() {
  *alive_ = false;
  // The QPointer to this object is not yet null here, hence the test by address; entries that are
  // already null are swept out as well.
  auto& living = Living();
  living.erase(std::remove_if(living.begin(), living.end(),
                              [this](const auto& p) { return p.isNull() || p.data() == this; }),
               living.end());
}

ReturnToMatchController* ReturnToMatchController::InCurrentScene() {
  const app::SceneLoader* loader = app::SceneLoader::Instance();
  const QObject* scene = loader ? loader->ActiveScene() : nullptr;
  auto& living = Living();
  // Goes from the newest to the oldest. Without a loader any living controller will do; with a
  // loader but no active scene none matches and the result is null.
  for (auto it = living.rbegin(); it != living.rend(); ++it) {
    if (*it && (!loader || IsInside(it->data(), scene))) return it->data();
  }
  return nullptr;
}

void ReturnToMatchController::SetIsActive(bool active) {
  if (isActive_ == active) return;
  isActive_ = active;
  emit isActiveChanged();
}

void ReturnToMatchController::componentComplete() {
  // Bindings are applied by now, so isActive_ holds the value declared in QML. Setting it later
  // just stores and signals the change, without a check.
  if (isActive_) CheckAnyGameExistance();
}

std::int64_t ReturnToMatchController::SignedInUserId() const {
  const app::DataHolder* holder = app::DataHolder::Instance();
  const auto* account = holder ? holder->Account() : nullptr;
  return account ? account->UserId : 0;
}

void ReturnToMatchController::CheckAnyGameExistance() {
  if (asking_) return;  // the answer on its way will take the player back
  match::IGameService* service = DefaultGameService();
  if (!service) {
    wire::Log(wire::LogLevel::Warning, "ReturnToMatchController:: CheckAnyGameExistance:: no game service");
    return;
  }
  // Set before the call, so that an answer delivered inside GetGame itself would still leave it
  // false at the end.
  asking_ = true;
  std::weak_ptr<bool> alive = alive_;
  service->GetGame([this, alive](const rest::RequestResult<match::GameModel>& result) {
    // The weak pointer expires with the controller's own shared pointer, so this test has to come
    // before any use of a member.
    if (alive.expired()) return;
    asking_ = false;
    OnGame(result);
  });
}

void ReturnToMatchController::OnGame(const rest::RequestResult<match::GameModel>& result) {
  if (result.Result == rest::ResultCode::VoiceServerIsUnavailable) ShowVoiceServerPopup();
  if (result.Success()) {
    ReturnToGame(result.Data);
  } else {
    match::GameManager::RETURN_TO_GAME = false;
  }
}

void ReturnToMatchController::ReturnToGame(match::GameModel data) {
  // Copied here because data is moved away further down.
  MatchmakeController::CURRENT_PLAYERS = data.Players;
  const std::int64_t me = SignedInUserId();
  // A player who has left no longer counts as playing: with 4 viewers, such a user makes it 5.
  const bool playing =
      std::any_of(data.Players.begin(), data.Players.end(),
                  [me](const match::PlayerModel& p) { return p.Id == me && !p.HasLeftTheGame; });
  if (!playing) data.ViewerCount += 1;
  match::GameManager::RETURN_TO_GAME = true;
  match::GameManager::RETURN_TO_GAME_DATA = std::move(data);
  // A steady clock keeps the time elapsed since the answer right even if the system time is
  // changed.
  match::GameManager::RETURN_TO_GAME_RECEIVED_AT = std::chrono::steady_clock::now();
  LoadScene(QStringLiteral("Match"), false);
  if (app::NetworkClient* client = app::NetworkClient::Instance()) client->ConnectToGameSocket();
}

void GameSocketDisconnector::componentComplete() {
  if (app::NetworkClient* client = app::NetworkClient::Instance()) client->DisconnectGameSocket();
}

}  // namespace dana::matchmaking
