#pragma once

#include "signalr/HubHost.h"

namespace dana::server::signalr {

// The hub methods clients of the game hub invoke, with their parameters:
//   MarkCategory(categoryId: 32-bit)
//   MarkAsAnswer(choiceIndex: 32-bit)           0 = A, 1 = B, 2 = C, 3 = D
//   AddExtraTime()
//   RemoveTwoChoices()
//   Like()
//   Dislike()
//   SendGift(targetId: 64-bit, giftId: 32-bit)
//   SendMessage(message: string)
// Registers a handler for each that checks the arguments (count and types; a mismatch is an
// error completion) and completes without further effect. The match engine gives them their
// effect by registering its own handler under the same name (Hub::RegisterMethod replaces),
// built with TypedMethod and the same parameter types.
void RegisterGameHubMethods(Hub& hub);

}  // namespace dana::server::signalr
