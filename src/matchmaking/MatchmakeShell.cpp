/*
 * Gathers what matchmaking needs from the rest of the app: services, the stored search kind, the
 * entry price, popups and scene changes. The lookups ask for the current app object at the time of
 * the call and meet its absence with a null, a default, a log line or another route. Overrides,
 * where set, come before the network client's services.
 */
#include "matchmaking/MatchmakeShell.h"

#include "app/DataHolder.h"
#include "app/LoggerManager.h"
#include "app/NetworkClient.h"
#include "app/PlayerPrefsManager.h"
#include "app/SceneLoader.h"
#include "engine/Strings.h"
#include "match/GameService.h"
#include "matchmaking/MatchmakeService.h"
#include "rest/ServiceHandler.h"
#include "rest/ServiceHandlerHooks.h"
#include "wire/Log.h"

namespace dana::matchmaking {

// One shared instance, built on first use; a changed service entry takes effect at the next
// lookup.
MatchmakeOverrides& Overrides() {
  static MatchmakeOverrides overrides;
  return overrides;
}

IMatchmakeService* DefaultMatchmakeService() {
  if (Overrides().matchmakeService) return Overrides().matchmakeService;
  app::NetworkClient* client = app::NetworkClient::Instance();
  rest::ServiceHandler* handler = client ? client->ServiceHandler() : nullptr;
  // Null without a client or handler, so callers must check, as LeaveMatchmake does.
  return handler ? &handler->MatchmakeService() : nullptr;
}

match::IGameService* DefaultGameService() {
  if (Overrides().gameService) return Overrides().gameService;
  app::NetworkClient* client = app::NetworkClient::Instance();
  rest::ServiceHandler* handler = client ? client->ServiceHandler() : nullptr;
  return handler ? &handler->GameService() : nullptr;
}

MatchmakeType GetMatchType() {
  app::PlayerPrefsManager* prefs = app::PlayerPrefsManager::Instance();
  const int stored = prefs ? prefs->GetMatchType() : 0;
  // A number that is neither 1 nor 2, such as 7, reads as None, and so does a missing store.
  switch (stored) {
    case 1:
      return MatchmakeType::Solo;
    case 2:
      return MatchmakeType::Team;
    default:
      return MatchmakeType::None;
  }
}

void SaveMatchType(MatchmakeType type) {
  if (app::PlayerPrefsManager* prefs = app::PlayerPrefsManager::Instance()) {
    // The enum's numbers must agree with the cases in GetMatchType, or the kind is read back
    // wrongly.
    prefs->SaveMatchType(static_cast<int>(type));
  } else {
    wire::Log(wire::LogLevel::Warning, "Matchmake:: SaveMatchType:: no preference store");
  }
}

std::int32_t RankedGameCoins() {
  const app::DataHolder* holder = app::DataHolder::Instance();
  // Gives 0 while there is no game data, so OnStartGame then asks the wallet to take 0 coins.
  return holder && holder->GameData() ? holder->GameData()->Settings.RankedGameCoins : 0;
}

void ShowMessagePopup(const QString& text) {
  if (app::LoggerManager* logger = app::LoggerManager::Instance()) {
    logger->ShowPopup(text, {});
  } else {
    rest::ShowInfoPopup(text, {}, std::nullopt);
  }
}

void ShowVoiceServerPopup() {
  ShowMessagePopup(engine::Strings::Get(QStringLiteral("Errors"), QStringLiteral("VOICE_SERVER_IS_FUCKED")));
}

void LoadScene(const QString& name, bool useFade) {
  if (app::SceneLoader* loader = app::SceneLoader::Instance()) {
    loader->LoadScene(name, useFade);
  } else {
    // The caller gets no sign of this; only the log shows that nothing was loaded.
    wire::Log(wire::LogLevel::Warning, "Matchmake:: LoadScene:: no scene loader for " + name.toStdString());
  }
}

// Stopped and cancelled searches in MatchmakeController end here.
void RestartGame() {
  rest::RestartGame();
}

}  // namespace dana::matchmaking
