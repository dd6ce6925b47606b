#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rest/ResultCode.h"
#include "wire/Record.h"

namespace dana::rest {

// What a single-record request hands to its callback. For T = bool the data stays false and
// callers look at Success().
template <class T>
struct RequestResult {
  std::optional<std::string> Message;
  ResultCode Result = ResultCode::Ok;
  T Data{};

  bool Success() const { return Result == ResultCode::Ok; }
};

// What a list request hands to its callback.
template <class T>
struct RequestArrayResult {
  std::optional<std::string> Message;
  ResultCode Result = ResultCode::Ok;
  std::vector<T> Data;

  bool Success() const { return Result == ResultCode::Ok; }
};

// Both are written (their text form) with the envelope's names.
template <class T>
constexpr auto DanaRecordFields(const RequestResult<T>*) {
  using Self = RequestResult<T>;
  return std::make_tuple(wire::MakeField<Self>("Message", &Self::Message),
                         wire::MakeField<Self>("Code", &Self::Result),
                         wire::MakeField<Self>("Model", &Self::Data));
}
template <class T>
constexpr std::string_view DanaRecordName(const RequestResult<T>*) {
  return "RequestResult";
}

template <class T>
constexpr auto DanaRecordFields(const RequestArrayResult<T>*) {
  using Self = RequestArrayResult<T>;
  return std::make_tuple(wire::MakeField<Self>("Message", &Self::Message),
                         wire::MakeField<Self>("Code", &Self::Result),
                         wire::MakeField<Self>("Model", &Self::Data));
}
template <class T>
constexpr std::string_view DanaRecordName(const RequestArrayResult<T>*) {
  return "RequestArrayResult";
}

}  // namespace dana::rest
