#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "support/EndpointGroups.h"
#include "support/SupportText.h"
#include "ui/PrivacyPolicyResponse.h"
#include "wire/Log.h"

#ifndef DANA_SERVER_ASSETS_DIR
#define DANA_SERVER_ASSETS_DIR ""
#endif

namespace dana::server::support {
namespace {

// What a player reads when the server has no policy text to give.
constexpr const char* kPolicyUnavailable = "متن حریم خصوصی اکنون در دسترس نیست؛ کمی بعد دوباره تلاش کنید.";

constexpr std::uintmax_t kMaxPolicyBytes = 256 * 1024;

std::string DefaultPolicyPath() {
  const char* assets = std::getenv("DANA_ASSETS_DIR");
  const std::string root = assets && *assets ? assets : DANA_SERVER_ASSETS_DIR;
  return (std::filesystem::path(root) / "legal" / "privacy-fa.txt").string();
}

// The policy text of `path`, or why it cannot be used.
std::string ReadPolicy(const std::string& path, std::string& problem) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    problem = "cannot read " + path + ": " + ec.message();
    return {};
  }
  if (size > kMaxPolicyBytes) {
    problem = path + " is larger than " + std::to_string(kMaxPolicyBytes) + " bytes";
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  if (!in) {
    problem = "cannot read " + path;
    return {};
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a byte order mark some editors write
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty() || !IsCleanMultilineText(text)) {
    problem = path + " must hold UTF-8 text without control characters other than line breaks";
    return {};
  }
  return text;
}

// The configured file must be usable (a wrong path is a setup mistake to stop at); without a
// setting, a missing asset leaves the policy unavailable and the server running.
std::optional<std::string> LoadPolicy(const SupportSettings& settings) {
  const bool configured = !settings.privacyPolicyPath.empty();
  const std::string path = configured ? settings.privacyPolicyPath : DefaultPolicyPath();
  std::string problem;
  std::string text = ReadPolicy(path, problem);
  if (!problem.empty()) {
    if (configured) throw std::runtime_error("the privacy policy (support.privacyPolicyPath): " + problem);
    wire::Log(wire::LogLevel::Warning, "LegalEndpoints:: the privacy policy is unavailable: " + problem);
    return std::nullopt;
  }
  return text;
}

}  // namespace

void AddLegalEndpoints(Router& router, ServerContext& c) {
  auto policy = LoadPolicy(c.settings.support);
  // Public: the client asks for it without a token (also before signing in).
  router.Add("GET", "/api/v1/Legal/GetPrivacyPolicy", [policy = std::move(policy)](const HttpRequest&) {
    if (!policy) Refuse(kPolicyUnavailable);
    return OkResponse(wire::ToJson(ui::PrivacyPolicyResponse{*policy}));
  });
}

}  // namespace dana::server::support
