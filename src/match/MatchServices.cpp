/*
 * Connects the match scene to the rest of the client through a table of replaceable functions.
 * Defaults() fills the table with lambdas that look up the owning singleton at each call, and
 * Current() holds the one table in use. Install() overlays chosen members on it and Reset() puts
 * the defaults back. Many defaults have a fallback for a missing owner: actions do nothing,
 * queries return a neutral value.
 */
#include "match/MatchServices.h"

#include "analytics/Analytics.h"
#include "analytics/GameEvents.h"
#include "app/DataHolder.h"
#include "app/InfoManager.h"
#include "app/NetworkClient.h"
#include "app/PlayerPrefsManager.h"
#include "app/SceneLoader.h"
#include "match/GameService.h"
#include "match/ReportQuestionController.h"
#include "matchmaking/MatchmakeController.h"
#include "rest/ServiceHandler.h"
#include "ui/AudioManager.h"
#include "ui/ConfirmPopup.h"
#include "ui/OnScreenNotification.h"
#include "ui/PopupLayer.h"
#include "wallet/WealthManager.h"
#include "wire/Log.h"

namespace dana::match {

namespace {

constexpr int kRemovedPopupCode = 0;

void PlayOn(ui::AudioManager& audio, MatchSound sound) {
  // Lists each MatchSound without a default case, so a compiler can warn when a new sound is added
  // to the enum but not here.
  switch (sound) {
    case MatchSound::StartMyTurn:
      return audio.PlayStartMyTurnSFX();
    case MatchSound::Thinking:
      return audio.PlayThinkingSFX();
    case MatchSound::NotMyTurn:
      return audio.PlayNotMyTurnSFX();
    case MatchSound::CorrectAnswer:
      return audio.PlayCorrectAnswerSFX();
    case MatchSound::IncorrectAnswer:
      return audio.PlayIncorrectAnswerSFX();
    case MatchSound::TimeOut:
      return audio.PlayTimeOutSFX();
    case MatchSound::MatchButton:
      return audio.PlayInMatchButtonSFX();
    case MatchSound::Click:
      return audio.PlayClickSFX();
    case MatchSound::Rank1Win:
      return audio.PlayRank1WinSFX();
    case MatchSound::OtherRanksWin:
      return audio.PlayOtherRanksWinSFX();
  }
}

// Returns a copy, and default-constructed settings while no game data is loaded, so the price
// lookups need no null checks of their own.
app::GameDataResponse::GameSettings GameSettings() {
  auto* data = app::DataHolder::Instance();
  return data && data->GameData() ? data->GameData()->Settings : app::GameDataResponse::GameSettings{};
}

template <class T>
void Take(T& into, const T& from) {
  // An empty std::function tests false, so a member the caller left unset keeps its present
  // function.
  if (from) into = from;
}

}  // namespace

MatchServices MatchServices::Defaults() {
  MatchServices s;
  // The singleton is looked up inside the lambda, not captured, so the table can be built before
  // that object exists and picks up a later one.
  s.signedInUserId = [] {
    auto* data = app::DataHolder::Instance();
    const auto* account = data ? data->Account() : nullptr;
    return account ? account->UserId : std::int64_t{0};
  };
  s.currentPlayers = [] { return matchmaking::MatchmakeController::CURRENT_PLAYERS; };
  s.matchKind = [] {
    auto* prefs = app::PlayerPrefsManager::Instance();
    // 0 is neither solo (1) nor team (2), so it stands apart from a stored kind.
    return prefs ? prefs->GetMatchType() : 0;
  };
  s.extraTimeCoins = [] { return GameSettings().ExtraTimeCoins; };
  s.removeTwoChoiceCoins = [] { return GameSettings().RemoveTwoChoiceCoins; };
  // Without a wallet the server's own check is the only one.
  s.hasEnoughCoins = [](std::int32_t coins) {
    auto* wallet = wallet::WealthManager::Instance();
    return wallet ? wallet->HasEnoughCoins(coins) : true;
  };
  s.decreaseCoins = [](std::int32_t coins) {
    if (auto* wallet = wallet::WealthManager::Instance()) wallet->DecreaseCoins(coins);
  };
  s.leave = [](std::function<void()> done) {
    auto* client = app::NetworkClient::Instance();
    auto handler = client ? client->SharedServiceHandler() : nullptr;
    // Without a connection there is nothing to leave, so done() runs at once, before this call
    // returns. Otherwise it runs when the answer arrives, so callers must cope with both orders.
    if (!handler) {
      done();
      return;
    }
    // The pipeline (and its game service) lives until the answer arrives.
    handler->GameService().Leave(
        [handler, done = std::move(done)](const rest::RequestResult<bool>&) { done(); });
  };
  s.restartGame = [] {
    if (auto* loader = app::SceneLoader::Instance()) loader->RestartGame();
  };
  s.notify = [](const QString& text) {
    if (auto* n = ui::OnScreenNotification::Instance()) n->Notify(text);
  };
  s.playSound = [](MatchSound sound) {
    if (auto* audio = ui::AudioManager::Instance()) PlayOn(*audio, sound);
  };
  s.stopThinking = [] {
    if (auto* audio = ui::AudioManager::Instance()) audio->StopStoppableSFX(audio->thinkingSFX);
  };
  s.designEvent = [](const std::string& name) { analytics::Analytics::DesignEvent(name); };
  s.gameEnd = [](const GameResultModel&) { analytics::GameEvents::GameEnd(); };
  s.removedPopup = [](const QString& text, std::function<void()> onClick) {
    if (auto* info = app::InfoManager::Instance())
      info->OpenPopup(text, std::move(onClick), false, kRemovedPopupCode);
  };
  // Cancel comes before confirm, here and in Setup(); both have the same type, so a swap would
  // still compile. With no popup layer, or if creation fails, the result is null and neither
  // callback runs.
  s.exitPopup = [](const QString& text, std::function<void()> onCancel,
                   std::function<void()> onConfirm) -> QObject* {
    auto* layer = ui::PopupLayer::Current();
    if (!layer) return nullptr;
    auto* popup = layer->CreateAs<ui::ConfirmPopup>(ui::PopupLayer::TemplateUrl("ConfirmPopupTemplate.qml"));
    if (popup) popup->Setup(text, std::move(onCancel), std::move(onConfirm));
    return popup;
  };
  s.reportQuestion = [](std::int32_t id) { ReportQuestionController::Open(id); };
  s.guides = [] {
    auto* data = app::DataHolder::Instance();
    // An empty list makes HintText end its rotation.
    return data ? data->Guides() : std::vector<std::string>{};
  };
  return s;
}

MatchServices& MatchServices::Current() {
  // Built on the first call, not at program start, so it does not depend on the initialisation
  // order of other globals.
  static MatchServices current = Defaults();
  return current;
}

void MatchServices::Install(const MatchServices& c) {
  // Changes the shared table in place, so successive installs add up: one that sets `notify` and a
  // later one that sets `playSound` both stay in force. An empty member cannot remove a function;
  // Reset() brings the default back.
  MatchServices& s = Current();
  // Each member of the struct needs its own line here; one without it would be ignored by
  // Install() with no error.
  Take(s.signedInUserId, c.signedInUserId);
  Take(s.currentPlayers, c.currentPlayers);
  Take(s.matchKind, c.matchKind);
  Take(s.extraTimeCoins, c.extraTimeCoins);
  Take(s.removeTwoChoiceCoins, c.removeTwoChoiceCoins);
  Take(s.hasEnoughCoins, c.hasEnoughCoins);
  Take(s.decreaseCoins, c.decreaseCoins);
  Take(s.leave, c.leave);
  Take(s.restartGame, c.restartGame);
  Take(s.notify, c.notify);
  Take(s.playSound, c.playSound);
  Take(s.stopThinking, c.stopThinking);
  Take(s.designEvent, c.designEvent);
  Take(s.gameEnd, c.gameEnd);
  Take(s.removedPopup, c.removedPopup);
  Take(s.exitPopup, c.exitPopup);
  Take(s.reportQuestion, c.reportQuestion);
  Take(s.guides, c.guides);
}

void MatchServices::Reset() {
  // Assigns into the same object, so references obtained from Current() stay valid and see the
  // defaults. Everything installed before is dropped, the app's own replacements included.
  Current() = Defaults();
}

}  // namespace dana::match
