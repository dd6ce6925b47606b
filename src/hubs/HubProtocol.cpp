/*
 * Turns the text stream of the JSON hub protocol into messages and back. Received data passes
 * through RecordBuffer, which cuts it into whole records; ParseHandshakeResponse reads a handshake
 * answer and ParseMessage any other record. The Write functions build a JSON object and end in
 * Record, which adds the separator the receiving side cuts at. Bad input comes back as a reason in
 * text, and only RecordBuffer keeps state between calls.
 */
#include "hubs/HubProtocol.h"

#include <utility>

namespace dana::hubs {

using wire::Json;

// Joins records split across calls: "ab", then "c", a separator and "d", gives "abc" and keeps "d"
// pending. False means the unfinished tail outgrew maxPending_; records completed earlier in the
// same call are still in the list.
bool RecordBuffer::Append(std::string_view data, std::vector<std::string>& records) {
  std::size_t start = 0;
  while (start < data.size()) {
    const std::size_t end = data.find(kRecordSeparator, start);
    if (end == std::string_view::npos) break;
    if (pending_.empty()) {
      records.emplace_back(data.substr(start, end - start));
    } else {
      pending_.append(data.substr(start, end - start));
      records.push_back(std::move(pending_));
      // A moved-from string has unspecified content, and the empty test above decides whether the
      // next record starts fresh.
      pending_.clear();
    }
    start = end + 1;
  }
  if (start < data.size()) {
    if (pending_.size() + (data.size() - start) > maxPending_) {
      // The start of the oversized message is lost here, so a later call would deliver its
      // remainder as if it were a whole record.
      pending_.clear();
      return false;
    }
    pending_.append(data.substr(start));
  }
  return true;
}

namespace {

ParsedMessage Fail(std::string why) {
  return ParsedMessage{std::nullopt, std::move(why)};
}

// Reads an optional string property; false when it is present with another type.
bool OptionalString(const Json& object, const char* name, std::optional<std::string>& out) {
  // Null counts as absent: the call succeeds and leaves `out` untouched, so callers that require
  // the property must also test `out`.
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

ParsedMessage ParseMessage(std::string_view record) {
  std::optional<Json> parsed = wire::ParseJsonText(record);
  if (!parsed) return Fail("not a JSON text");
  Json& j = *parsed;
  if (!j.is_object()) return Fail(std::string("a message must be a JSON object, not ") + j.type_name());
  auto type = j.find("type");
  // The number must be written as an integer; 1.0 and "1" are both refused.
  if (type == j.end() || !type->is_number_integer()) return Fail("missing or non-integer \"type\"");

  HubMessage m;
  m.type = static_cast<MessageType>(type->get<std::int64_t>());
  switch (m.type) {
    case MessageType::Invocation:
    case MessageType::StreamInvocation: {
      if (!OptionalString(j, "invocationId", m.invocationId)) return Fail("\"invocationId\" is not a string");
      // A plain invocation may omit the id, which means no completion is expected; a stream needs
      // it to tie its items to the call.
      if (m.type == MessageType::StreamInvocation && !m.invocationId) return Fail("missing \"invocationId\"");
      auto target = j.find("target");
      if (target == j.end() || !target->is_string()) return Fail("missing or non-string \"target\"");
      m.target = target->get<std::string>();
      auto arguments = j.find("arguments");
      if (arguments == j.end() || !arguments->is_array()) return Fail("missing or non-array \"arguments\"");
      m.arguments = std::move(*arguments);  // the payload is not copied
      break;
    }
    case MessageType::StreamItem:
    case MessageType::Completion:
    case MessageType::CancelInvocation: {
      if (!OptionalString(j, "invocationId", m.invocationId) || !m.invocationId) {
        return Fail("missing or non-string \"invocationId\"");
      }
      if (m.type == MessageType::Completion) {
        if (!OptionalString(j, "error", m.error)) return Fail("\"error\" is not a string");
        // A present null still counts as a result, so "result": null beside an error text is
        // refused below, while "error": null counts as no error.
        if (auto result = j.find("result"); result != j.end()) m.result = std::move(*result);
        if (m.error && m.result) return Fail("a completion carries both \"result\" and \"error\"");
      } else if (m.type == MessageType::StreamItem) {
        if (auto item = j.find("item"); item != j.end()) m.result = std::move(*item);
      }
      break;
    }
    case MessageType::Ping:
    case MessageType::Ack:
    case MessageType::Sequence:
      break;
    case MessageType::Close: {
      if (!OptionalString(j, "error", m.error)) return Fail("\"error\" is not a string");
      if (auto allow = j.find("allowReconnect"); allow != j.end() && !allow->is_null()) {
        if (!allow->is_boolean()) return Fail("\"allowReconnect\" is not a boolean");
        m.allowReconnect = allow->get<bool>();
      }
      break;
    }
    default:
      return Fail("unknown message type " + std::to_string(type->get<std::int64_t>()));
  }
  return ParsedMessage{std::move(m), {}};
}

// Nothing returned means the handshake succeeded, as for {}. An error that is not a string is
// still a failure and is reported as its JSON text.
std::optional<std::string> ParseHandshakeResponse(std::string_view record) {
  std::optional<Json> parsed = wire::ParseJsonText(record);
  if (!parsed || !parsed->is_object()) return std::string("the handshake response is not a JSON object");
  auto error = parsed->find("error");
  if (error != parsed->end() && !error->is_null()) {
    return error->is_string() ? error->get<std::string>() : CompactJson(*error);
  }
  return std::nullopt;
}

std::string CompactJson(const Json& value) {
  // With `replace`, invalid UTF-8 becomes the replacement character; the default handler would
  // throw.
  return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

namespace {
std::string Record(const Json& message) {
  // JSON escapes control characters inside strings, so SignalR's separator, itself one, cannot
  // occur within the text.
  return CompactJson(message) + kRecordSeparator;
}
}  // namespace

std::string WriteHandshakeRequest(std::string_view protocol, int version) {
  Json j = Json::object();
  j["protocol"] = std::string(protocol);
  j["version"] = version;
  return Record(j);
}

std::string WriteHandshakeResponse(const std::optional<std::string>& error) {
  Json j = Json::object();
  if (error) j["error"] = *error;
  return Record(j);
}

// Arguments always go out as an array: 5 becomes [5], null becomes [], and [1,2] stays two
// arguments. To pass one list as a single argument, wrap it as [[1,2]].
std::string WriteInvocation(const std::optional<std::string>& invocationId, std::string_view target,
                            const Json& arguments) {
  Json j = Json::object();
  j["type"] = static_cast<int>(MessageType::Invocation);
  if (invocationId) j["invocationId"] = *invocationId;
  j["target"] = std::string(target);
  if (arguments.is_array()) {
    j["arguments"] = arguments;
  } else {
    // A single value is one argument; nothing is no argument.
    Json list = Json::array();
    if (!arguments.is_null()) list.push_back(arguments);
    j["arguments"] = std::move(list);
  }
  return Record(j);
}

std::string WriteCompletion(std::string_view invocationId, const std::optional<std::string>& error,
                            const std::optional<Json>& result) {
  Json j = Json::object();
  j["type"] = static_cast<int>(MessageType::Completion);
  j["invocationId"] = std::string(invocationId);
  // The error wins when both are given, since ParseMessage refuses a completion carrying both.
  if (error) {
    j["error"] = *error;
  } else if (result) {
    j["result"] = *result;
  }
  return Record(j);
}

std::string WritePing() {
  return Record(Json{{"type", static_cast<int>(MessageType::Ping)}});
}

std::string WriteClose(const std::optional<std::string>& error, bool allowReconnect) {
  Json j = Json::object();
  j["type"] = static_cast<int>(MessageType::Close);
  if (error) j["error"] = *error;
  if (allowReconnect) j["allowReconnect"] = true;
  return Record(j);
}

}  // namespace dana::hubs
