#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "matchmaking/MatchmakeFeed.h"
#include "matchmaking/MatchmakeType.h"

namespace dana::match {
class IGameService;
}

namespace dana::matchmaking {

class IMatchmakeService;

// What matchmaking asks of the long-lived services, each of which may be missing (tests,
// early start-up): then the call is logged and skipped.

// Stand-ins for the network client's services and main hub, used by every matchmaking object
// while set (tests).
struct MatchmakeOverrides {
  IMatchmakeService* matchmakeService = nullptr;
  match::IGameService* gameService = nullptr;
  std::optional<MatchmakeFeed> feed;
};
MatchmakeOverrides& Overrides();

// The REST services (the override, else the network client's pipeline), or null.
IMatchmakeService* DefaultMatchmakeService();
match::IGameService* DefaultGameService();

// The stored kind of the current search (None when nothing is stored).
MatchmakeType GetMatchType();
void SaveMatchType(MatchmakeType type);

// The entry price of a ranked match (game settings' RankedGameCoins; 0 before game data).
std::int32_t RankedGameCoins();

// The logging service's popup with `text`, no action.
void ShowMessagePopup(const QString& text);
// The same with the "Errors" text "VOICE_SERVER_IS_FUCKED".
void ShowVoiceServerPopup();

// Scene changes (the scene loader; logged when there is none).
void LoadScene(const QString& name, bool useFade);
void RestartGame();

}  // namespace dana::matchmaking
