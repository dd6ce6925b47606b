#pragma once

#include "signalr/HubHost.h"

namespace dana::server::signalr {

// The hub methods clients of the main hub invoke, with their parameters:
//   SetVoiceId(voiceId: string)                the caller's player name in the voice layer
//   WatchingLiveGames(value: bool)             true while the live-games list is shown
//   MarkMessagesAsSeen(userId: 64-bit)         the chat partner whose messages were read
//   GetVoiceConnectionDetails()                answered with "VoiceConnectionNeeded"
// Registers a handler for each that checks the arguments (count and types; a mismatch is an
// error completion) and completes without further effect. The features that give them their
// effect register their own handler under the same name (Hub::RegisterMethod replaces),
// built with TypedMethod and the same parameter types.
void RegisterMainHubMethods(Hub& hub);

}  // namespace dana::server::signalr
