/*
 * Decides from the server's version policy whether a client is outdated or shut out. ParseVersion
 * turns text into numbers, CompareVersions orders two of them, and both policy checks pass on its
 * nullopt when either text is no version, so callers must handle that third answer.
 */
#include "app/StartupResponse.h"

#include <charconv>
#include <limits>

namespace dana::app {

std::optional<std::vector<int>> ParseVersion(std::string_view text) {
  std::vector<int> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // from_chars would accept a minus sign, so signs are refused here; the empty test catches 1..2
    // and a trailing dot.
    if (part.empty() || part.front() == '+' || part.front() == '-') return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Rejects overflow of int and leftovers such as the b in 2b.
    if (ec != std::errc{} || ptr != part.data() + part.size()) return std::nullopt;
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  return parts;
}

std::optional<int> CompareVersions(std::string_view a, std::string_view b) {
  auto x = ParseVersion(a);
  auto y = ParseVersion(b);
  if (!x || !y) return std::nullopt;
  // Lexicographic order puts a version that stops early before a longer one with the same start.
  if (*x < *y) return -1;
  if (*y < *x) return 1;
  return 0;
}

std::optional<bool> IsUpdateAvailable(const StartupResponse& startup, std::string_view appVersion) {
  auto order = CompareVersions(startup.TargetVersion, appVersion);
  if (!order) return std::nullopt;
  return *order > 0;
}

std::optional<bool> IsAllowedToEnter(const StartupResponse& startup, std::string_view appVersion) {
  auto order = CompareVersions(appVersion, startup.MinVersion);
  if (!order) return std::nullopt;
  return *order >= 0;
}

}  // namespace dana::app
