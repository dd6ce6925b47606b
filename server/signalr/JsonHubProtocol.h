#pragma once

// The server's side of the SignalR hub protocol in its JSON encoding: the handshake, the
// messages a client sends, the messages the server writes, and the record separator that
// ends each of them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "signalr/HubHost.h"

namespace dana::server::signalr {

inline constexpr char kRecordSeparator = '\x1e';

// Message types of the protocol.
enum class MessageType : int {
  Invocation = 1,
  StreamItem = 2,
  Completion = 3,
  StreamInvocation = 4,
  CancelInvocation = 5,
  Ping = 6,
  Close = 7,
  Ack = 8,
  Sequence = 9,
};

// Longest invocation id and target name accepted; longer ones make the message malformed.
inline constexpr std::size_t kMaxInvocationIdLength = 128;
inline constexpr std::size_t kMaxTargetLength = 256;

// Reads the client's handshake request. Nothing when it asks for the JSON protocol, version
// 1; otherwise the error text for the handshake response.
std::optional<std::string> CheckHandshakeRequest(std::string_view record);

// One message from a client, as far as the server needs it.
struct ClientMessage {
  MessageType type = MessageType::Ping;
  std::optional<std::string> invocationId;  // Invocation (absent: no completion wanted), ...
  std::string target;                       // Invocation, StreamInvocation
  Json arguments = Json::array();           // Invocation, StreamInvocation
  bool hasStreams = false;                  // "streamIds" names client-to-server streams
  std::optional<std::string> error;         // Close
};

struct ParsedClientMessage {
  std::optional<ClientMessage> message;
  std::string problem;                      // why the record is not a valid message
  std::optional<std::string> invocationId;  // of an invalid invocation, so it can be answered
};

// Reads one record (without its separator). Property names are matched exactly, as the
// protocol has them; unknown properties ("headers", ...) are ignored.
ParsedClientMessage ParseClientMessage(std::string_view record);

// Splits received text into records. A record may arrive in pieces and one piece may hold
// several records; an unfinished record is kept, up to `maxPending` bytes.
class RecordSplitter {
 public:
  explicit RecordSplitter(std::size_t maxPending) : maxPending_(maxPending) {}
  // Appends `data`; moves every finished record (without separator) to `records`. False when
  // the unfinished record grew past the bound (the pending text is then dropped).
  bool Append(std::string_view data, std::vector<std::string>& records);

 private:
  std::size_t maxPending_;
  std::string pending_;
};

// Writers; every result ends with the record separator.
std::string WriteHandshakeResponse(const std::optional<std::string>& error);
// A server-to-client invocation (no invocation id: the server waits for no answer); the
// argument array is moved in, not copied.
std::string WriteInvocation(std::string_view target, Json arguments);
std::string WriteCompletion(std::string_view invocationId, const HubResult& result);
std::string WritePing();
std::string WriteClose(const std::optional<std::string>& error, bool allowReconnect);

}  // namespace dana::server::signalr
