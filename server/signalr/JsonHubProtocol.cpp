#include "signalr/JsonHubProtocol.h"

namespace dana::server::signalr {
namespace {

std::string Dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Record(const Json& value) {
  std::string text = Dump(value);
  text.push_back(kRecordSeparator);
  return text;
}

// Shortened for error texts and log lines.
std::string Clip(std::string_view text) {
  constexpr std::size_t kMax = 64;
  if (text.size() <= kMax) return std::string(text);
  return std::string(text.substr(0, kMax)) + "...";
}

}  // namespace

std::optional<std::string> CheckHandshakeRequest(std::string_view record) {
  const std::optional<Json> document = wire::ParseJsonText(record);
  if (!document || !document->is_object()) {
    return std::string("The handshake request is not a JSON object.");
  }
  const auto protocol = document->find("protocol");
  if (protocol == document->end() || !protocol->is_string()) {
    return std::string("The handshake request names no protocol.");
  }
  const auto version = document->find("version");
  if (version == document->end() || !version->is_number_integer()) {
    return std::string("The handshake request names no protocol version.");
  }
  const std::string name = protocol->get<std::string>();
  if (name != "json") return "The protocol '" + Clip(name) + "' is not supported.";
  if (version->get<int64_t>() != 1) {
    return "The server does not support version " + std::to_string(version->get<int64_t>()) +
           " of the 'json' protocol.";
  }
  return std::nullopt;
}

ParsedClientMessage ParseClientMessage(std::string_view record) {
  ParsedClientMessage out;
  const std::optional<Json> document = wire::ParseJsonText(record);
  if (!document) {
    out.problem = "not JSON";
    return out;
  }
  if (!document->is_object()) {
    out.problem = "not a JSON object";
    return out;
  }
  const Json& j = *document;
  const auto type = j.find("type");
  if (type == j.end() || !type->is_number_integer()) {
    out.problem = "no message type";
    return out;
  }
  ClientMessage message;
  const int64_t typeNumber = type->get<int64_t>();
  if (typeNumber < 1 || typeNumber > 9) {
    out.problem = "unknown message type " + std::to_string(typeNumber);
    return out;
  }
  message.type = static_cast<MessageType>(typeNumber);

  if (const auto id = j.find("invocationId"); id != j.end() && !id->is_null()) {
    if (!id->is_string()) {
      out.problem = "the invocation id is not a string";
      return out;
    }
    const std::string& text = id->get_ref<const std::string&>();
    if (text.size() > kMaxInvocationIdLength) {
      out.problem = "the invocation id is longer than " + std::to_string(kMaxInvocationIdLength);
      return out;
    }
    message.invocationId = text;
  }

  switch (message.type) {
    case MessageType::Invocation:
    case MessageType::StreamInvocation: {
      // From here on a fault can be answered: the caller is waiting on this id.
      out.invocationId = message.invocationId;
      if (message.type == MessageType::StreamInvocation && !message.invocationId) {
        out.problem = "a stream invocation has no invocation id";
        return out;
      }
      const auto target = j.find("target");
      if (target == j.end() || !target->is_string() || target->get_ref<const std::string&>().empty()) {
        out.problem = "the invocation names no target";
        return out;
      }
      if (target->get_ref<const std::string&>().size() > kMaxTargetLength) {
        out.problem = "the target name is longer than " + std::to_string(kMaxTargetLength);
        return out;
      }
      message.target = target->get<std::string>();
      const auto arguments = j.find("arguments");
      if (arguments == j.end() || !arguments->is_array()) {
        out.problem = "the invocation of '" + Clip(message.target) + "' has no argument array";
        return out;
      }
      message.arguments = *arguments;
      if (const auto streams = j.find("streamIds"); streams != j.end() && streams->is_array()) {
        message.hasStreams = !streams->empty();
      }
      break;
    }
    case MessageType::Close:
      if (const auto error = j.find("error"); error != j.end() && error->is_string()) {
        message.error = error->get<std::string>();
      }
      break;
    default:
      break;
  }
  out.message = std::move(message);
  return out;
}

bool RecordSplitter::Append(std::string_view data, std::vector<std::string>& records) {
  while (!data.empty()) {
    const auto end = data.find(kRecordSeparator);
    if (end == std::string_view::npos) {
      if (pending_.size() + data.size() > maxPending_) {
        pending_.clear();
        return false;
      }
      pending_.append(data);
      return true;
    }
    if (pending_.size() + end > maxPending_) {
      pending_.clear();
      return false;
    }
    pending_.append(data.substr(0, end));
    records.push_back(std::move(pending_));
    pending_.clear();
    data.remove_prefix(end + 1);
  }
  return true;
}

std::string WriteHandshakeResponse(const std::optional<std::string>& error) {
  Json response = Json::object();
  if (error) response["error"] = *error;
  return Record(response);
}

std::string WriteInvocation(std::string_view target, Json arguments) {
  Json message = Json::object();
  message["type"] = static_cast<int>(MessageType::Invocation);
  message["target"] = std::string(target);
  message["arguments"] = arguments.is_array() ? std::move(arguments) : Json::array();
  return Record(message);
}

std::string WriteCompletion(std::string_view invocationId, const HubResult& result) {
  Json message = Json::object();
  message["type"] = static_cast<int>(MessageType::Completion);
  message["invocationId"] = std::string(invocationId);
  if (result.error) {
    message["error"] = *result.error;
  } else if (!result.value.is_null()) {
    message["result"] = result.value;
  }
  return Record(message);
}

std::string WritePing() {
  return Record(Json{{"type", static_cast<int>(MessageType::Ping)}});
}

std::string WriteClose(const std::optional<std::string>& error, bool allowReconnect) {
  Json message = Json::object();
  message["type"] = static_cast<int>(MessageType::Close);
  if (error) message["error"] = *error;
  if (allowReconnect) message["allowReconnect"] = true;
  return Record(message);
}

}  // namespace dana::server::signalr
