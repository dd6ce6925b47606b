#pragma once

// Hub method handlers with typed parameters. The argument array of an invocation is checked
// against the parameter list before the handler runs: a wrong count or a value of the wrong
// type is answered with an error completion naming the fault, and the handler does not run.
//
//   hub.RegisterMethod("MarkCategory",
//       TypedMethod<int32_t>("MarkCategory", [&](const CallContext& caller, int32_t categoryId) {
//         ...
//         return HubResult::Ok();
//       }));
//
// Accepted values: bool from true/false; integers from JSON integers within the type's range
// (not from 2.0 or "2"); float and double from any number; std::string from a string (null is
// the empty text); std::optional<T> also from null; Json from anything; records and lists
// through the record mapping (members without regard to case).

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "signalr/HubHost.h"

namespace dana::server::signalr {

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
constexpr const char* ExpectedName() {
  if constexpr (std::is_same_v<T, bool>) {
    return "a boolean";
  } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
    return "a 32-bit integer";
  } else if constexpr (std::is_integral_v<T>) {
    return "a 64-bit integer";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "a number";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "a string";
  } else if constexpr (IsOptional<T>::value) {
    return ExpectedName<typename T::value_type>();
  } else {
    return "an object or array of the expected shape";
  }
}

template <class T>
bool ReadArgument(const Json& j, T& out) {
  if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type inner{};
    if (!ReadArgument(j, inner)) return false;
    out = std::move(inner);
    return true;
  } else if constexpr (std::is_same_v<T, Json>) {
    out = j;
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      const auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(v);
      return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<int64_t>();
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
      return false;
    }
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    out = j.get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_null()) {
      out.clear();
      return true;
    }
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else {
    if (j.is_null()) return false;
    auto read = wire::ReadRecord<T>(j);
    if (!read.ok) return false;
    out = std::move(read.value);
    return true;
  }
}

template <class Tuple, std::size_t... I>
std::optional<std::string> ReadAll([[maybe_unused]] std::string_view method,
                                   [[maybe_unused]] const Json& arguments, [[maybe_unused]] Tuple& values,
                                   std::index_sequence<I...>) {
  std::optional<std::string> error;
  (void)((ReadArgument(arguments[I], std::get<I>(values)) ||
          (error = std::string(method) + ": argument " + std::to_string(I + 1) + " must be " +
                   ExpectedName<std::tuple_element_t<I, Tuple>>(),
           false)) &&
         ...);
  return error;
}

}  // namespace detail

// Checks `arguments` against the parameter types Args and fills `values`; the error text for
// the completion when they do not fit.
template <class... Args>
std::optional<std::string> ReadArguments(std::string_view method, const Json& arguments,
                                         std::tuple<Args...>& values) {
  if (!arguments.is_array() || arguments.size() != sizeof...(Args)) {
    const std::size_t got = arguments.is_array() ? arguments.size() : 0;
    return std::string(method) + " takes " + std::to_string(sizeof...(Args)) +
           (sizeof...(Args) == 1 ? " argument" : " arguments") + ", not " + std::to_string(got);
  }
  return detail::ReadAll(method, arguments, values, std::index_sequence_for<Args...>{});
}

// A MethodHandler that checks the arguments against Args and calls
// `fn(const CallContext&, Args...)`, which returns a HubResult.
template <class... Args, class F>
MethodHandler TypedMethod(std::string method, F fn) {
  return [method = std::move(method), fn = std::move(fn)](const CallContext& caller,
                                                          const Json& arguments) -> HubResult {
    std::tuple<std::decay_t<Args>...> values;
    if (auto error = ReadArguments(method, arguments, values)) return HubResult::Error(std::move(*error));
    return std::apply([&](auto&... v) { return fn(caller, std::move(v)...); }, values);
  };
}

}  // namespace dana::server::signalr
