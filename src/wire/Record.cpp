/*
 * Holds the parts of the record mapping that need no templates: name comparison, warning lines,
 * map keys and JSON text in both directions. Reading starts in ParseJsonText, which measures
 * nesting before it parses; writing ends in DumpJson.
 */
#include "wire/Record.h"

#include <charconv>

#include "wire/Log.h"

namespace dana::wire {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x == y) continue;
    // Folds ASCII letters only, independent of locale; other bytes must match exactly.
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

namespace detail {

void LogWrongType(std::string_view record, std::string_view member, std::string_view expected,
                  std::string_view got) {
  std::string line = "RecordReader:: Read:: ";
  line += record;
  if (!member.empty()) {
    line += '.';
    line += member;
  }
  line += ": expected ";
  line += expected;
  line += ", got ";
  line += got;
  // An empty member name marks a mismatch of the top-level value itself.
  line += member.empty() ? "; nothing read" : "; left at its default";
  Log(LogLevel::Warning, line);
}

void LogDroppedEntries(std::string_view record, std::string_view member) {
  std::string line = "RecordReader:: Read:: ";
  line += record;
  line += '.';
  line += member;
  line += ": entries with a key that is not a decimal user id or a value of the wrong type were dropped";
  Log(LogLevel::Warning, line);
}

std::optional<std::int64_t> ParseDecimalKey(std::string_view key) {
  std::int64_t value = 0;
  if (key.empty()) return std::nullopt;
  const char* begin = key.data();
  const char* end = key.data() + key.size();
  if (*begin == '+') return std::nullopt;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole key must be consumed and fit 64 bits: "12a" fails, "-5" passes, and "007" gives the
  // same key as "7".
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

std::string CamelCase(std::string_view name) {
  std::string out(name);
  // Only the first letter changes: "TeamNumber" becomes "teamNumber".
  if (!out.empty() && out[0] >= 'A' && out[0] <= 'Z') out[0] = static_cast<char>(out[0] - 'A' + 'a');
  return out;
}

std::string DumpJson(const Json& j, int indent) {
  // Replaces invalid UTF-8 instead of throwing, and leaves non-ASCII text unescaped.
  return j.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

}  // namespace detail

namespace {

// The deepest nesting of brackets outside strings; stops counting past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    // Brackets inside strings don't nest, and a quote after a backslash doesn't end the string.
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        ++depth;
        if (depth > deepest) deepest = depth;
        if (deepest > limit) return deepest;
        break;
      case ']':
      case '}':
        // An unmatched closer can make this negative, but the parser rejects such text anyway.
        --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

}  // namespace

std::optional<Json> ParseJsonText(std::string_view text) {
  // Runs before parsing so that no deeply nested value is ever built; depth 256 passes, 257
  // doesn't.
  if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) return std::nullopt;
  // With exceptions off, a syntax error comes back as a discarded value, tested next.
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace dana::wire
