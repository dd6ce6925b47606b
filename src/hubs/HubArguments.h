#pragma once

// Turns the positional arguments of a hub invocation into typed values with the record
// mapping: records and lists read without regard to case, enumerations from a name or a
// number, times from ISO 8601 texts.

#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "wire/Record.h"

namespace dana::hubs {

namespace detail {

template <class T>
struct IsOptionalArg : std::false_type {};
template <class T>
struct IsOptionalArg<std::optional<T>> : std::true_type {};

// A null argument is an empty text or an absent optional; for anything else it is wrong.
template <class T>
bool ReadArgument(const wire::Json& j, T& out) {
  if (j.is_null()) {
    if constexpr (std::is_same_v<T, std::string>) {
      out.clear();
      return true;
    } else if constexpr (IsOptionalArg<T>::value) {
      out.reset();
      return true;
    } else {
      return false;
    }
  }
  wire::ReadResult<T> read = wire::ReadRecord<T>(j);
  if (!read.ok) return false;
  out = std::move(read.value);
  return true;
}

template <class Tuple, std::size_t... I>
bool ReadAll(const wire::Json& arguments, Tuple& values, std::string& error, std::index_sequence<I...>) {
  bool ok = true;
  (void)((ReadArgument(arguments[I], std::get<I>(values)) ||
          (ok = false,
           error =
               "argument " + std::to_string(I + 1) + " has the wrong type (" + arguments[I].type_name() + ")",
           false)) &&
         ...);
  return ok;
}

}  // namespace detail

// The typed arguments of one invocation, or nothing with `error` telling why: not an array,
// another number of arguments than the handler takes, or an argument of the wrong type.
template <class... A>
std::optional<std::tuple<A...>> BindArguments(const wire::Json& arguments, std::string& error) {
  if (!arguments.is_array()) {
    error = "the arguments are not an array";
    return std::nullopt;
  }
  if (arguments.size() != sizeof...(A)) {
    error =
        "expected " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(arguments.size());
    return std::nullopt;
  }
  std::tuple<A...> values;
  if (!detail::ReadAll(arguments, values, error, std::index_sequence_for<A...>{})) return std::nullopt;
  return values;
}

}  // namespace dana::hubs
