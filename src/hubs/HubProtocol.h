#pragma once

// The SignalR hub protocol in its JSON encoding: the handshake, the hub messages and the
// record separator that ends every message. Qt-free, so the server's hubs can share it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/Record.h"

namespace dana::hubs {

// Ends every JSON message of the protocol, the handshake included.
inline constexpr char kRecordSeparator = '\x1e';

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

// One hub message; the members a type does not use stay empty.
struct HubMessage {
  MessageType type = MessageType::Ping;
  std::optional<std::string> invocationId;  // Invocation (absent: non-blocking), Completion, ...
  std::string target;                       // Invocation, StreamInvocation
  wire::Json arguments = wire::Json::array();
  std::optional<std::string> error;  // Completion, Close
  std::optional<wire::Json> result;  // Completion; StreamItem's item
  bool allowReconnect = false;       // Close
};

// Splits a stream of text into the records the separator ends. A record may arrive in several
// pieces and one piece may hold several records; an unfinished record is kept until its end
// arrives. `maxPending` bounds what is kept of an unfinished record.
class RecordBuffer {
 public:
  explicit RecordBuffer(std::size_t maxPending = 16 * 1024 * 1024) : maxPending_(maxPending) {}

  // Appends `data` and moves every record it completes (without its separator) to `records`.
  // Returns false when the unfinished record grew past the bound; the buffer is then cleared.
  bool Append(std::string_view data, std::vector<std::string>& records);
  std::size_t Pending() const { return pending_.size(); }
  void Clear() { pending_.clear(); }

 private:
  std::size_t maxPending_;
  std::string pending_;
};

// The outcome of reading one record.
struct ParsedMessage {
  std::optional<HubMessage> message;  // empty when the record is not a valid message
  std::string error;                  // why not
};

// Reads one record (without its separator) as a hub message. Property names are matched
// exactly, as the protocol wants; unknown properties (e.g. "headers") are ignored.
ParsedMessage ParseMessage(std::string_view record);

// Reads the server's handshake response: nothing when it accepts, the reason when it refuses
// or when the record is not a handshake response.
std::optional<std::string> ParseHandshakeResponse(std::string_view record);

// Writers; each result ends with the separator.
std::string WriteHandshakeRequest(std::string_view protocol = "json", int version = 1);
std::string WriteHandshakeResponse(const std::optional<std::string>& error = std::nullopt);
std::string WriteInvocation(const std::optional<std::string>& invocationId, std::string_view target,
                            const wire::Json& arguments);
std::string WriteCompletion(std::string_view invocationId, const std::optional<std::string>& error,
                            const std::optional<wire::Json>& result = std::nullopt);
std::string WritePing();
std::string WriteClose(const std::optional<std::string>& error = std::nullopt, bool allowReconnect = false);

// Compact JSON text, invalid UTF-8 replaced rather than thrown on.
std::string CompactJson(const wire::Json& value);

}  // namespace dana::hubs
