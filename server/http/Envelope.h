#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "http/HttpTypes.h"
#include "http/ResultCodes.h"

namespace dana::server {

// The body every REST answer carries: {"Message": text or null, "Code": number, "Model": value}.
std::string EnvelopeJson(ResultCode code, const std::optional<std::string>& message,
                         const nlohmann::ordered_json& model = nullptr);

HttpResponse EnvelopeResponse(unsigned status, ResultCode code, const std::optional<std::string>& message,
                              const nlohmann::ordered_json& model = nullptr);

// A successful answer (status 200, code Ok) with the given model.
HttpResponse OkResponse(const nlohmann::ordered_json& model);

// An outcome the client is meant to show: status 200 so that the client reads the code and
// the message (it drops the message of any status from 400 up).
HttpResponse FailureResponse(ResultCode code, const std::string& message);

// Thrown by handlers to end a request early with an envelope; the router turns it into the
// answer. Not for internal faults (those become 500 without detail).
struct ApiError : std::runtime_error {
  ApiError(unsigned status, ResultCode code, const std::string& message)
      : std::runtime_error(message), status(status), code(code) {}
  unsigned status;
  ResultCode code;
};

// 400 GeneralError naming what is wrong with the request.
[[noreturn]] void ThrowBadRequest(const std::string& what);

// Ends the request with a refusal the player reads: status 200, so the client shows `message`.
[[noreturn]] inline void Refuse(const std::string& message) {
  throw ApiError(200, ResultCode::GeneralError, message);
}

}  // namespace dana::server
