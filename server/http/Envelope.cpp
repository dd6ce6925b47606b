/*
 * Builds the JSON envelope and the responses around it; the response helpers all end in
 * EnvelopeJson, so their bodies share one shape.
 */
#include "http/Envelope.h"

namespace dana::server {

std::string EnvelopeJson(ResultCode code, const std::optional<std::string>& message,
                         const nlohmann::ordered_json& model) {
  // ordered_json keeps insertion order: Message, Code, Model.
  nlohmann::ordered_json envelope;
  envelope["Message"] = message ? nlohmann::ordered_json(*message) : nlohmann::ordered_json(nullptr);
  envelope["Code"] = static_cast<int32_t>(code);
  envelope["Model"] = model;
  // Compact output. Invalid UTF-8 is replaced, since by default dump would throw and the answer
  // would be lost.
  return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

HttpResponse EnvelopeResponse(unsigned status, ResultCode code, const std::optional<std::string>& message,
                              const nlohmann::ordered_json& model) {
  HttpResponse response;
  response.status = status;
  response.body = EnvelopeJson(code, message, model);
  return response;
}

HttpResponse OkResponse(const nlohmann::ordered_json& model) {
  return EnvelopeResponse(200, ResultCode::Ok, std::nullopt, model);
}

HttpResponse FailureResponse(ResultCode code, const std::string& message) {
  // The model is left at its default, null.
  return EnvelopeResponse(200, code, message);
}

void ThrowBadRequest(const std::string& what) {
  throw ApiError(400, ResultCode::GeneralError, what);
}

}  // namespace dana::server
