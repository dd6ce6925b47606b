/*
 * Gives the game hub handlers that accept a well-formed call and answer with an empty success. The
 * lambdas ignore their values; TypedMethod's argument check is what can turn a call down.
 */
#include "signalr/GameHubMethods.h"

#include <string>

#include "signalr/HubArguments.h"

namespace dana::server::signalr {

void RegisterGameHubMethods(Hub& hub) {
  // The empty parameter list makes extra arguments an error: "Like" called with [1] answers "Like
  // takes 0 arguments, not 1".
  const auto none = [](const char* name) {
    return TypedMethod<>(name, [](const CallContext&) { return HubResult::Ok(); });
  };
  hub.RegisterMethod("MarkCategory", TypedMethod<int32_t>("MarkCategory", [](const CallContext&, int32_t) {
                       return HubResult::Ok();
                     }));
  hub.RegisterMethod("MarkAsAnswer", TypedMethod<int32_t>("MarkAsAnswer", [](const CallContext&, int32_t) {
                       return HubResult::Ok();
                     }));
  hub.RegisterMethod("AddExtraTime", none("AddExtraTime"));
  hub.RegisterMethod("RemoveTwoChoices", none("RemoveTwoChoices"));
  hub.RegisterMethod("Like", none("Like"));
  hub.RegisterMethod("Dislike", none("Dislike"));
  // The widths differ: 3000000000 fits the first argument, but as the second it answers "SendGift:
  // argument 2 must be a 32-bit integer".
  hub.RegisterMethod("SendGift",
                     TypedMethod<int64_t, int32_t>(
                         "SendGift", [](const CallContext&, int64_t, int32_t) { return HubResult::Ok(); }));
  hub.RegisterMethod("SendMessage",
                     TypedMethod<std::string>(
                         "SendMessage", [](const CallContext&, std::string) { return HubResult::Ok(); }));
}

}  // namespace dana::server::signalr
