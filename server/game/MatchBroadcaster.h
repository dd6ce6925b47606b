#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wire/Record.h"

namespace dana::server::game {

// The two realtime channels a match speaks on: the game hub (the board) and the main hub
// (the start of a game, the search counters).
enum class HubChannel { Main, Game };

// One server-to-client hub event: its name and its positional arguments (records written
// camelCase, as hub payloads are).
struct HubEvent {
  std::string target;
  std::vector<wire::Json> arguments;
};

// Where the match engine and the matchmaker send their events. The running server hands
// them to the hubs; tests record them. Calls come from many threads at once and must not
// block on the network.
class MatchBroadcaster {
 public:
  virtual ~MatchBroadcaster() = default;
  virtual void Send(HubChannel channel, const std::vector<int64_t>& userIds, const HubEvent& event) = 0;
};

// A hub argument from a record, as the hub protocol writes it.
template <class T>
wire::Json HubArgument(const T& value) {
  return wire::ToJson(value, wire::WriteOptions{.camelCase = true});
}

}  // namespace dana::server::game
