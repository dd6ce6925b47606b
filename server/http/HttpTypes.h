#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dana::server {

// One request as the handlers see it: already read whole, the target split into path and
// decoded query values.
struct HttpRequest {
  std::string method;
  std::string path;
  std::map<std::string, std::string> query;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string remoteAddress;

  // The first header of that name (case-insensitive), or none.
  std::optional<std::string> Header(std::string_view name) const;
  // The query value of that name (case-insensitive), or none.
  std::optional<std::string> Query(std::string_view name) const;
};

struct HttpResponse {
  unsigned status = 200;
  std::string contentType = "application/json; charset=utf-8";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// Percent-decoding ("+" is a space in query components only); false when an escape is broken.
bool UrlDecode(std::string_view text, std::string& out, bool plusIsSpace = true);

// Splits "path?a=1&b=2" into its path and decoded query values; false on a broken escape.
bool SplitTarget(std::string_view target, std::string& path, std::map<std::string, std::string>& query);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace dana::server
