#pragma once

// Small text helpers for the hubs' log lines.

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "wire/Record.h"

namespace dana::hubs {

inline std::string Text(std::int64_t value) {
  return std::to_string(value);
}
inline std::string Text(std::int32_t value) {
  return std::to_string(value);
}
inline std::string Text(bool value) {
  return value ? "True" : "False";
}

// The shortest text that reads back as the same float ("12.5", "15").
inline std::string Text(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return std::to_string(value);
  return std::string(buffer, end);
}

// A record, list or value as one line of JSON with its declared names.
template <class T>
std::string AsJson(const T& value) {
  wire::WriteOptions options;
  options.indent = -1;
  return wire::ToJsonText(value, options);
}

}  // namespace dana::hubs
