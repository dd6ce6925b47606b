/*
 * Gives the main hub four methods whose handlers ignore their arguments and return a plain
 * success, so that calling them is not answered as an unknown method.
 */
#include "signalr/MainHubMethods.h"

#include <string>

#include "signalr/HubArguments.h"

namespace dana::server::signalr {

void RegisterMainHubMethods(Hub& hub) {
  // The hub files the handler under the first name and TypedMethod gets its own copy, so change
  // both together.
  hub.RegisterMethod("SetVoiceId",
                     TypedMethod<std::string>(
                         "SetVoiceId", [](const CallContext&, std::string) { return HubResult::Ok(); }));
  hub.RegisterMethod(
      "WatchingLiveGames",
      TypedMethod<bool>("WatchingLiveGames", [](const CallContext&, bool) { return HubResult::Ok(); }));
  hub.RegisterMethod("MarkMessagesAsSeen",
                     TypedMethod<int64_t>("MarkMessagesAsSeen",
                                          [](const CallContext&, int64_t) { return HubResult::Ok(); }));
  hub.RegisterMethod(
      "GetVoiceConnectionDetails",
      TypedMethod<>("GetVoiceConnectionDetails", [](const CallContext&) { return HubResult::Ok(); }));
}

}  // namespace dana::server::signalr
