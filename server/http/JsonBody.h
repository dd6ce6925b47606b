#pragma once

#include <string>
#include <tuple>

#include "http/Envelope.h"
#include "http/HttpTypes.h"
#include "wire/Record.h"

namespace dana::server {

namespace detail {

// The first member of `object` that a field of T matches by name but whose value has the
// wrong type, as "member \"X\" must be ...", or an empty text when every member fits.
template <wire::Record T>
std::string WrongMember(const wire::Json& object) {
  static constexpr auto fields = DanaRecordFields(static_cast<const T*>(nullptr));
  std::string problem;
  for (auto it = object.begin(); it != object.end() && problem.empty(); ++it) {
    std::apply(
        [&](const auto&... field) {
          (
              [&] {
                if (!problem.empty() || !wire::EqualsIgnoreCase(it.key(), field.name) ||
                    it.value().is_null()) {
                  return;
                }
                using M = std::remove_cvref_t<decltype(std::declval<T>().*(field.member))>;
                M probe{};
                if (wire::detail::ReadValue(it.value(), probe) == wire::detail::ReadStatus::Wrong) {
                  problem = "member \"" + std::string(field.name) + "\" must be " +
                            std::string(wire::detail::Expected<M>());
                }
              }(),
              ...);
        },
        fields);
  }
  return problem;
}

}  // namespace detail

// Reads the request body as a T. Answers 400 GeneralError naming the fault when the body is
// empty, not JSON, not an object, or has a member of the wrong type.
template <wire::Record T>
T ReadJsonBody(const HttpRequest& request) {
  if (request.body.empty()) ThrowBadRequest("The request body is empty; a JSON object is expected");
  wire::Json document = wire::Json::parse(request.body, nullptr, false);
  if (document.is_discarded()) ThrowBadRequest("The request body is not valid JSON");
  if (!document.is_object()) ThrowBadRequest("The request body must be a JSON object");
  if (std::string problem = detail::WrongMember<T>(document); !problem.empty()) {
    ThrowBadRequest("Invalid request body: " + problem);
  }
  auto result = wire::ReadRecord<T>(document);
  if (!result.ok) ThrowBadRequest("Invalid request body");
  return std::move(result.value);
}

}  // namespace dana::server
