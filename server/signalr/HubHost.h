#pragma once

// The realtime hubs as the rest of the server sees them. The server runs two hubs, "main"
// (everything outside the match board) and "game" (the running match); each is a `Hub`.
// Feature code (matchmaking, the match engine, chat, ...) pushes events through it and
// registers the handlers of the hub methods clients invoke. Nothing here knows about
// WebSockets; the transport lives in HubServer, so a fan-out over several server processes
// can later implement the same interface.
//
// Payloads are JSON values. Records go out camelCase, as the hub protocol's default
// serializer writes them: wire::ToJson(record, {.camelCase = true}).
//
// Threads. Every member function may be called from any thread, also from inside a method
// handler or a connection callback. Sends never block on the network: a message is
// serialized once per call and queued on each receiving connection; a connection whose
// queue passes its bound is disconnected, so a slow client never holds up the others.
//
// Method handlers and connection callbacks run on the hubs' worker threads, one at a time
// per connection and in arrival order: a connection's "connected" callback runs before any
// of its invocations, its "disconnected" callback after the last one. Calls of different
// connections run in parallel. A handler may block briefly (a store query) but should not
// wait for long: the connection's later messages wait behind it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wire/Record.h"

namespace dana::server::signalr {

using Json = wire::Json;

// Who invoked a hub method or (dis)connected.
struct CallContext {
  int64_t userId = 0;        // the account of the connection's bearer token
  std::string connectionId;  // unique per connection, handed to the client by negotiate
  std::string uniqueId;      // the "UniqueId" header of the connection (the device); may be empty
};

// What a hub method answers: a result (null: none) or an error. The error text is sent to
// the caller in the completion as it stands, so it must be fit for a client to read. A
// handler that throws answers the generic "An unexpected error occurred invoking '<name>'
// on the server." and the exception's text goes to the server log only.
struct HubResult {
  Json value;                        // completion "result"; null leaves it out
  std::optional<std::string> error;  // completion "error"

  static HubResult Ok(Json value = nullptr) { return HubResult{std::move(value), std::nullopt}; }
  static HubResult Error(std::string message) { return HubResult{nullptr, std::move(message)}; }
  bool Failed() const { return error.has_value(); }
};

// A hub method; `arguments` is the invocation's argument array (checked to be an array).
// See HubArguments.h for handlers with typed, checked parameters.
using MethodHandler = std::function<HubResult(const CallContext& caller, const Json& arguments)>;

// `firstOfUser`: the user had no other connection to this hub.
using ConnectedHandler = std::function<void(const CallContext& connection, bool firstOfUser)>;
// `lastOfUser`: no other connection of the user to this hub remains.
using DisconnectedHandler = std::function<void(const CallContext& connection, bool lastOfUser)>;

class Hub {
 public:
  virtual ~Hub() = default;

  // "main" or "game".
  virtual const std::string& Name() const = 0;

  // --- Hub methods and callbacks ------------------------------------------------------------

  // Registers the handler of a hub method. Names match without regard to case; registering
  // a name again replaces the earlier handler (this is how a feature takes over one of the
  // placeholder handlers the hubs start with). An invocation of a name without a handler is
  // answered with an error completion; the connection stays.
  virtual void RegisterMethod(std::string_view name, MethodHandler handler) = 0;

  // Adds a callback for every new connection (after its handshake) and for every connection
  // that ends (closed by either side, timed out, or dropped). Callbacks run in the order added.
  virtual void OnConnected(ConnectedHandler handler) = 0;
  virtual void OnDisconnected(DisconnectedHandler handler) = 0;

  // --- Sending: a server-to-client invocation of `target` with `arguments` in order ------------
  // Each returns the number of connections the message was queued on (0: nobody connected).
  // A braced list ({state}) copies its values; move a large payload in instead:
  //   std::vector<Json> args; args.push_back(wire::ToJson(game, {.camelCase = true}));
  //   hub.SendToGroup(group, "GameUpdated", std::move(args));

  // Every connection of the user (a user may hold several).
  virtual std::size_t SendToUser(int64_t userId, std::string_view target, std::vector<Json> arguments) = 0;
  // Every connection of each listed user; a user listed twice receives it once.
  virtual std::size_t SendToUsers(const std::vector<int64_t>& userIds, std::string_view target,
                                  std::vector<Json> arguments) = 0;
  // Every connection in the group (see below), except `exceptConnectionId` when given.
  virtual std::size_t SendToGroup(std::string_view group, std::string_view target,
                                  std::vector<Json> arguments, std::string_view exceptConnectionId = {}) = 0;
  virtual std::size_t SendToConnection(std::string_view connectionId, std::string_view target,
                                       std::vector<Json> arguments) = 0;
  virtual std::size_t SendToAll(std::string_view target, std::vector<Json> arguments) = 0;

  // --- Groups ------------------------------------------------------------------------------
  // A group is a named set of connections and users (e.g. "match:<id>" for a match's players
  // and viewers). A connection in a group leaves it when it ends. A user in a group stays in
  // it until removed: all the user's connections receive the group's messages, also those
  // opened later (a player who reconnects keeps getting the match's events). Adding twice or
  // removing what is not there is harmless. Groups need no creation.

  virtual void AddConnectionToGroup(std::string_view connectionId, std::string_view group) = 0;
  virtual void RemoveConnectionFromGroup(std::string_view connectionId, std::string_view group) = 0;
  virtual void AddUserToGroup(int64_t userId, std::string_view group) = 0;
  virtual void RemoveUserFromGroup(int64_t userId, std::string_view group) = 0;
  // Empties the group (e.g. when a match ends).
  virtual void RemoveGroup(std::string_view group) = 0;
  virtual bool IsUserInGroup(int64_t userId, std::string_view group) const = 0;

  // --- Presence ----------------------------------------------------------------------------

  virtual bool IsUserConnected(int64_t userId) const = 0;
  virtual std::vector<int64_t> ConnectedUsers() const = 0;
  // The ids of the user's open connections (empty when none).
  virtual std::vector<std::string> ConnectionsOf(int64_t userId) const = 0;

  // --- Closing -----------------------------------------------------------------------------
  // Sends the protocol's close message (with `error` when given: clients treat a close with
  // an error as a lost connection and connect again) after what is already queued, then
  // ends the connection. Returns the number of connections closed.

  virtual std::size_t CloseUser(int64_t userId, const std::optional<std::string>& error) = 0;
  virtual bool CloseConnection(std::string_view connectionId, const std::optional<std::string>& error) = 0;
};

}  // namespace dana::server::signalr
