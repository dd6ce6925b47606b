#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Platform.h"
#include "wire/DateTime.h"
#include "wire/Record.h"

namespace dana::app {

// Model of the public start-up call: the server's clock and the version policy.
struct StartupResponse {
  std::string MinVersion;  // oldest client version that may still enter
  wire::DateTime ServerTime;
  std::string TargetVersion;  // newest client version
  std::optional<app::Platform> TokenPlatform;
  std::string TokenVersion;
  std::string UpdateLink;  // the store page
  std::string UpdateMessage;
};
DANA_RECORD(StartupResponse, (MinVersion, "MinVersion"), (ServerTime, "ServerTime"),
            (TargetVersion, "TargetVersion"), (TokenPlatform, "TokenPlatform"),
            (TokenVersion, "TokenVersion"), (UpdateLink, "UpdateLink"), (UpdateMessage, "UpdateMessage"))

// A version of two to four dot-separated non-negative integers (major.minor[.build[.revision]]),
// or nothing for any other text.
std::optional<std::vector<int>> ParseVersion(std::string_view text);

// -1, 0 or 1 comparing component by component; a missing component is lower than any present
// one (1.2 < 1.2.0). Nothing when either text is not a version.
std::optional<int> CompareVersions(std::string_view a, std::string_view b);

// TargetVersion is greater than the application's version; nothing when either is not a version.
std::optional<bool> IsUpdateAvailable(const StartupResponse& startup, std::string_view appVersion);

// The application's version is at least MinVersion; nothing when either is not a version.
std::optional<bool> IsAllowedToEnter(const StartupResponse& startup, std::string_view appVersion);

}  // namespace dana::app
