/*
 * Decodes the target of a request into a path and a query map, and looks up headers and query
 * values without regard to case. SplitTarget cuts at '?', '&' and '=' before it passes the pieces
 * to UrlDecode, so an escaped separator stays part of a name or value. When either returns false,
 * its outputs may be partly filled.
 */
#include "http/HttpTypes.h"

#include <cctype>

namespace dana::server {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::optional<std::string> HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

std::optional<std::string> HttpRequest::Query(std::string_view name) const {
  // Scans in key order, since the map itself compares case exactly: with both "A" and "a" present,
  // "A" sorts first and wins.
  for (const auto& [key, value] : query) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool UrlDecode(std::string_view text, std::string& out, bool plusIsSpace) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plusIsSpace) {
      out.push_back(' ');
    } else if (c == '%') {
      // Both digits must lie inside the text: "%4" has i + 2 = 2, equal to its size, and is
      // refused.
      if (i + 2 >= text.size()) return false;
      const int hi = HexValue(text[i + 1]);
      const int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return false;
      // "%2F" gives 2 * 16 + 15 = 47, the character '/'.
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return true;
}

bool SplitTarget(std::string_view target, std::string& path, std::map<std::string, std::string>& query) {
  const auto mark = target.find('?');
  if (!UrlDecode(target.substr(0, mark), path, false)) return false;
  query.clear();
  if (mark == std::string_view::npos) return true;
  std::string_view rest = target.substr(mark + 1);
  while (!rest.empty()) {
    const auto amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    std::string key, value;
    if (!UrlDecode(pair.substr(0, eq), key)) return false;
    if (eq != std::string_view::npos && !UrlDecode(pair.substr(eq + 1), value)) return false;
    // emplace keeps the first value of a repeated name: "a=1&a=2" yields a = 1.
    query.emplace(std::move(key), std::move(value));
  }
  return true;
}

}  // namespace dana::server
