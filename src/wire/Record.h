#pragma once

// Record mapping: each wire record declares its fields and their JSON names once,
//
//   struct TeamModel { int32_t TeamNumber = 0; std::vector<ResultPlayerModel> Players; ... };
//   DANA_RECORD(TeamModel, (TeamNumber, "Number"), (Players, "Players"), ...)
//
// and one reader and one writer serve every record.
//
// Reading (ReadRecord, FromJsonText) matches member names without regard to case, ignores
// members the record does not declare, leaves missing or null members at their defaults and
// never throws. A member of the wrong JSON type is left at its default and reported with one
// warning line naming record and member. Enumerations declared with DANA_ENUM are read from a
// name in any case or from a number; maps keyed by user id from objects with decimal member
// names; times (DateTime) from ISO 8601 texts.
//
// Writing (ToJson, ToJsonText) gives the declared names in declared order, leaves absent
// optionals and null JSON values out, and writes enumerations as numbers unless the field is
// declared Named: (Type, "Type", Named).
//
// Supported field types: bool, integers, float, double, std::string, enumerations, DateTime,
// nlohmann::ordered_json (any value), records, std::optional, std::vector and
// std::map<int64_t, V> of these.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "wire/DateTime.h"

namespace dana::wire {

using Json = nlohmann::ordered_json;

// ---------------------------------------------------------------------------------------------
// Declarations

enum class FieldOption { Plain, Named };

template <class T, class M>
struct Field {
  std::string_view name;
  M T::*member;
  FieldOption option;
};

namespace detail {
template <class P>
struct MemberPointer;
template <class C, class M>
struct MemberPointer<M C::*> {
  using Member = M;
};
}  // namespace detail

// One field of record T; `member` may name a member of a base class of T.
template <class T, class P>
constexpr auto MakeField(std::string_view name, P member, FieldOption option = FieldOption::Plain) {
  using M = typename detail::MemberPointer<P>::Member;
  return Field<T, M>{name, static_cast<M T::*>(member), option};
}

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class T>
concept Record = requires {
  DanaRecordFields(static_cast<const T*>(nullptr));
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
  DanaEnumNames(static_cast<const T*>(nullptr));
};

template <Record T>
constexpr std::string_view RecordName() {
  return DanaRecordName(static_cast<const T*>(nullptr));
}

// The declared name of an enumerator, or an empty view when it has none.
template <NamedEnum E>
std::string_view EnumToName(E value) {
  static constexpr auto names = DanaEnumNames(static_cast<const E*>(nullptr));
  for (const auto& entry : names) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// The enumerator whose declared name equals `name` without regard to case.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  static constexpr auto names = DanaEnumNames(static_cast<const E*>(nullptr));
  for (const auto& entry : names) {
    if (EqualsIgnoreCase(entry.name, name)) return entry.value;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Reading

template <class T>
struct ReadResult {
  T value{};
  bool ok = false;  // the text was JSON and its top-level value has the shape of a T
};

namespace detail {

// Outcome of reading one value. On Wrong the target is left unchanged; Partial means some
// entries of a map were dropped and the rest were read.
enum class ReadStatus { Ok, Wrong, Partial };

void LogWrongType(std::string_view record, std::string_view member, std::string_view expected,
                  std::string_view got);
void LogDroppedEntries(std::string_view record, std::string_view member);
std::optional<std::int64_t> ParseDecimalKey(std::string_view key);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsUserMap : std::false_type {};
template <class V, class C, class A>
struct IsUserMap<std::map<std::int64_t, V, C, A>> : std::true_type {};

template <class T>
constexpr std::string_view Expected() {
  if constexpr (std::is_same_v<T, bool>) {
    return "a boolean";
  } else if constexpr (std::is_integral_v<T>) {
    return "an integer";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "a number";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "a string";
  } else if constexpr (std::is_enum_v<T>) {
    return "an enumeration name or number";
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return "an ISO 8601 time";
  } else if constexpr (IsOptional<T>::value) {
    return Expected<typename T::value_type>();
  } else if constexpr (IsVector<T>::value) {
    return "an array";
  } else {
    return "an object";
  }
}

template <class I, class J>
ReadStatus ReadInteger(const J& j, I& out) {
  using Limits = std::numeric_limits<I>;
  if (const auto* u = j.template get_ptr<const typename J::number_unsigned_t*>()) {
    if (*u > static_cast<std::uint64_t>(Limits::max())) return ReadStatus::Wrong;
    out = static_cast<I>(*u);
    return ReadStatus::Ok;
  }
  if (const auto* s = j.template get_ptr<const typename J::number_integer_t*>()) {
    if constexpr (std::is_signed_v<I>) {
      if (*s < static_cast<std::int64_t>(Limits::min()) || *s > static_cast<std::int64_t>(Limits::max())) {
        return ReadStatus::Wrong;
      }
    } else {
      if (*s < 0 || static_cast<std::uint64_t>(*s) > static_cast<std::uint64_t>(Limits::max())) {
        return ReadStatus::Wrong;
      }
    }
    out = static_cast<I>(*s);
    return ReadStatus::Ok;
  }
  if (const auto* f = j.template get_ptr<const typename J::number_float_t*>()) {
    // 3.0 is an integer written as a float; 3.5 is not an integer. The range test comes first
    // so that the conversion below is always defined (max + 1 is a power of two, exact).
    const double v = *f;
    if (!(v >= static_cast<double>(Limits::min()) && v < static_cast<double>(Limits::max()) + 1.0) ||
        std::trunc(v) != v) {
      return ReadStatus::Wrong;
    }
    out = static_cast<I>(v);
    return ReadStatus::Ok;
  }
  return ReadStatus::Wrong;
}

template <class E, class J>
ReadStatus ReadEnum(const J& j, E& out) {
  using U = std::underlying_type_t<E>;
  if (j.is_number()) {
    U raw{};
    if (ReadInteger(j, raw) != ReadStatus::Ok) return ReadStatus::Wrong;
    out = static_cast<E>(raw);
    return ReadStatus::Ok;
  }
  if (!j.is_string()) return ReadStatus::Wrong;
  const std::string& text = j.template get_ref<const std::string&>();
  if constexpr (NamedEnum<E>) {
    if (auto value = EnumFromName<E>(text)) {
      out = *value;
      return ReadStatus::Ok;
    }
  }
  // A number written as a string ("4").
  if (auto number = ParseDecimalKey(text)) {
    if (*number >= static_cast<std::int64_t>(std::numeric_limits<U>::min()) &&
        *number <= static_cast<std::int64_t>(std::numeric_limits<U>::max())) {
      out = static_cast<E>(static_cast<U>(*number));
      return ReadStatus::Ok;
    }
  }
  return ReadStatus::Wrong;
}

template <class T, class J>
ReadStatus ReadValue(const J& j, T& out);

template <Record T, class J>
void ReadFields(const J& object, T& out);

template <class T, class J>
ReadStatus ReadValue(const J& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return ReadStatus::Wrong;
    out = j.template get<bool>();
    return ReadStatus::Ok;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(j, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return ReadStatus::Wrong;
    const double v = j.template get<double>();
    if (v < -static_cast<double>(std::numeric_limits<T>::max()) ||
        v > static_cast<double>(std::numeric_limits<T>::max())) {
      return ReadStatus::Wrong;
    }
    out = static_cast<T>(v);
    return ReadStatus::Ok;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return ReadStatus::Wrong;
    out = j.template get_ref<const std::string&>();
    return ReadStatus::Ok;
  } else if constexpr (std::is_enum_v<T>) {
    return ReadEnum(j, out);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (!j.is_string()) return ReadStatus::Wrong;
    auto time = DateTime::Parse(j.template get_ref<const std::string&>());
    if (!time) return ReadStatus::Wrong;
    out = *time;
    return ReadStatus::Ok;
  } else if constexpr (std::is_same_v<T, Json>) {
    out = Json(j);
    return ReadStatus::Ok;
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return ReadStatus::Ok;
    }
    typename T::value_type value{};
    ReadStatus status = ReadValue(j, value);
    if (status != ReadStatus::Wrong) out = std::move(value);
    return status;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return ReadStatus::Wrong;
    T items;
    items.reserve(j.size());
    ReadStatus status = ReadStatus::Ok;
    for (const auto& element : j) {
      typename T::value_type item{};
      ReadStatus s = ReadValue(element, item);
      if (s == ReadStatus::Wrong) return ReadStatus::Wrong;
      if (s == ReadStatus::Partial) status = s;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return status;
  } else if constexpr (IsUserMap<T>::value) {
    if (!j.is_object()) return ReadStatus::Wrong;
    T entries;
    bool dropped = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto key = ParseDecimalKey(it.key());
      typename T::mapped_type value{};
      if (!key || ReadValue(it.value(), value) == ReadStatus::Wrong) {
        dropped = true;
        continue;
      }
      entries[*key] = std::move(value);
    }
    out = std::move(entries);
    return dropped ? ReadStatus::Partial : ReadStatus::Ok;
  } else if constexpr (Record<T>) {
    if (!j.is_object()) return ReadStatus::Wrong;
    ReadFields(j, out);
    return ReadStatus::Ok;
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the record mapping");
  }
}

template <class T, class M, class J>
void ReadField(const J& j, M& target, const Field<T, M>& field) {
  if (j.is_null()) {
    // Null is absence: optionals become empty, everything else keeps its default.
    if constexpr (IsOptional<M>::value) target.reset();
    if constexpr (std::is_same_v<M, Json>) target = nullptr;
    return;
  }
  ReadStatus status = ReadValue(j, target);
  if (status == ReadStatus::Wrong) {
    LogWrongType(RecordName<T>(), field.name, Expected<M>(), j.type_name());
  } else if (status == ReadStatus::Partial) {
    LogDroppedEntries(RecordName<T>(), field.name);
  }
}

template <Record T, class J>
void ReadFields(const J& object, T& out) {
  static constexpr auto fields = DanaRecordFields(static_cast<const T*>(nullptr));
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    std::apply(
        [&](const auto&... field) {
          (void)((EqualsIgnoreCase(key, field.name) &&
                  (ReadField(it.value(), out.*(field.member), field), true)) ||
                 ...);
        },
        fields);
  }
}

template <class T>
constexpr std::string_view TypeName() {
  if constexpr (Record<T>) {
    return RecordName<T>();
  } else {
    return "value";
  }
}

}  // namespace detail

// Deepest nesting of arrays and objects a JSON text may have. Records nest a few levels; the
// limit keeps a hostile text from exhausting the stack when a parsed value is copied or written
// (both recurse).
inline constexpr int kMaxJsonDepth = 256;

// Parses a JSON text; nothing when it is not JSON or nests deeper than kMaxJsonDepth. Never throws.
std::optional<Json> ParseJsonText(std::string_view text);

// Reads a T from a JSON value (a record from an object, a vector from an array, ...).
// `ok` is false when the value is null (nothing to read, not logged) or has the wrong shape for
// a T (logged); `value` is then a default T.
template <class T, class J>
ReadResult<T> ReadRecord(const J& j) {
  ReadResult<T> result;
  if (j.is_null() || j.is_discarded()) return result;
  if (detail::ReadValue(j, result.value) == detail::ReadStatus::Wrong) {
    detail::LogWrongType(detail::TypeName<T>(), "", detail::Expected<T>(), j.type_name());
    result.value = T{};
    return result;
  }
  result.ok = true;
  return result;
}

// Parses a JSON text (see ParseJsonText) and reads a T from it; `ok` is false when the text is
// not JSON or its value has the wrong shape (only the latter is logged).
template <class T>
ReadResult<T> FromJsonText(std::string_view text) {
  std::optional<Json> j = ParseJsonText(text);
  if (!j) return ReadResult<T>{};
  return ReadRecord<T>(*j);
}

// ---------------------------------------------------------------------------------------------
// Writing

struct WriteOptions {
  // Lower-case the first letter of every declared name, as hub payloads are written.
  bool camelCase = false;
  // Spaces per level for ToJsonText; a negative value writes everything on one line.
  int indent = 2;
};

namespace detail {

template <class T>
bool IsAbsent(const T& value) {
  if constexpr (IsOptional<T>::value) {
    return !value.has_value();
  } else if constexpr (std::is_same_v<T, Json>) {
    return value.is_null();
  } else {
    return false;
  }
}

std::string CamelCase(std::string_view name);
std::string DumpJson(const Json& j, int indent);

template <class T>
Json WriteValue(const T& value, FieldOption option, const WriteOptions& options);

template <Record T>
Json WriteFields(const T& value, const WriteOptions& options) {
  static constexpr auto fields = DanaRecordFields(static_cast<const T*>(nullptr));
  Json object = Json::object();
  auto& members = object.template get_ref<Json::object_t&>();
  members.reserve(std::tuple_size_v<std::remove_cvref_t<decltype(fields)>>);
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              const auto& member = value.*(field.member);
              if (IsAbsent(member)) return;
              // Declared names are unique, so the members can be appended without a look-up.
              members.emplace_back(options.camelCase ? CamelCase(field.name) : std::string(field.name),
                                   WriteValue(member, field.option, options));
            }(),
            ...);
      },
      fields);
  return object;
}

template <class T>
Json WriteValue(const T& value, FieldOption option, const WriteOptions& options) {
  if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (NamedEnum<T>) {
      if (option == FieldOption::Named) {
        std::string_view name = EnumToName(value);
        if (!name.empty()) return Json(std::string(name));
      }
    }
    return Json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return Json(value.ToString());
  } else if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (IsOptional<T>::value) {
    return value ? WriteValue(*value, option, options) : Json(nullptr);
  } else if constexpr (IsVector<T>::value) {
    Json array = Json::array();
    auto& items = array.template get_ref<Json::array_t&>();
    items.reserve(value.size());
    for (const auto& item : value) items.push_back(WriteValue(item, option, options));
    return array;
  } else if constexpr (IsUserMap<T>::value) {
    Json object = Json::object();
    auto& members = object.template get_ref<Json::object_t&>();
    for (const auto& [key, item] : value)
      members.emplace_back(std::to_string(key), WriteValue(item, option, options));
    return object;
  } else if constexpr (Record<T>) {
    return WriteFields(value, options);
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the record mapping");
  }
}

}  // namespace detail

template <class T>
Json ToJson(const T& value, const WriteOptions& options = {}) {
  return detail::WriteValue(value, FieldOption::Plain, options);
}

// Indented JSON text (see WriteOptions); text that is not valid UTF-8 is replaced, never thrown on.
template <class T>
std::string ToJsonText(const T& value, const WriteOptions& options = {}) {
  return detail::DumpJson(ToJson(value, options), options.indent);
}

}  // namespace dana::wire

// ---------------------------------------------------------------------------------------------
// Declaration macros

#define DANA_WIRE_PARENS ()
#define DANA_WIRE_EXPAND(...) \
  DANA_WIRE_EXPAND3(DANA_WIRE_EXPAND3(DANA_WIRE_EXPAND3(DANA_WIRE_EXPAND3(__VA_ARGS__))))
#define DANA_WIRE_EXPAND3(...) \
  DANA_WIRE_EXPAND2(DANA_WIRE_EXPAND2(DANA_WIRE_EXPAND2(DANA_WIRE_EXPAND2(__VA_ARGS__))))
#define DANA_WIRE_EXPAND2(...) \
  DANA_WIRE_EXPAND1(DANA_WIRE_EXPAND1(DANA_WIRE_EXPAND1(DANA_WIRE_EXPAND1(__VA_ARGS__))))
#define DANA_WIRE_EXPAND1(...) __VA_ARGS__

// DANA_WIRE_FOR_EACH(m, a, b, c) -> m(a), m(b), m(c)
#define DANA_WIRE_FOR_EACH(macro, ...) \
  __VA_OPT__(DANA_WIRE_EXPAND(DANA_WIRE_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define DANA_WIRE_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(, DANA_WIRE_FOR_EACH_AGAIN DANA_WIRE_PARENS(macro, __VA_ARGS__))
#define DANA_WIRE_FOR_EACH_AGAIN() DANA_WIRE_FOR_EACH_STEP

#define DANA_WIRE_FIELD(spec) DANA_WIRE_FIELD_IMPL spec
#define DANA_WIRE_FIELD_IMPL(member, name, ...) \
  ::dana::wire::MakeField<DanaSelf>(name,       \
                                    &DanaSelf::member __VA_OPT__(, ::dana::wire::FieldOption::__VA_ARGS__))

// DANA_RECORD(Type, (Member, "JsonName"), (Member, "JsonName", Named), ...)
// Place it at namespace scope in the namespace of Type, after the struct.
#define DANA_RECORD(Type, ...)                                                \
  [[maybe_unused]] constexpr auto DanaRecordFields(const Type*) {             \
    using DanaSelf = Type;                                                    \
    return std::make_tuple(DANA_WIRE_FOR_EACH(DANA_WIRE_FIELD, __VA_ARGS__)); \
  }                                                                           \
  [[maybe_unused]] constexpr std::string_view DanaRecordName(const Type*) {   \
    return #Type;                                                             \
  }

#define DANA_WIRE_ENUM_ENTRY(name)   \
  ::dana::wire::EnumName<DanaEnum> { \
    DanaEnum::name, #name            \
  }

// DANA_ENUM(Type, Enumerator, Enumerator, ...): the names an enumeration is read from (any case)
// and, for fields declared Named, written as. Place it in the namespace of Type.
#define DANA_ENUM(Type, ...)                                                  \
  [[maybe_unused]] constexpr auto DanaEnumNames(const Type*) {                \
    using DanaEnum = Type;                                                    \
    return std::array{DANA_WIRE_FOR_EACH(DANA_WIRE_ENUM_ENTRY, __VA_ARGS__)}; \
  }
