/*
 * Lets a holder of the development key push a hub event over HTTP. PrepareDevKey yields the key,
 * either from the settings or freshly generated into the data folder, and AddDevPushEndpoint keeps
 * it inside the route's handler. A request passes the key check, then the body checks, then goes
 * to one user or one group, and the number of connections reached decides between success and 404.
 */
#include "signalr/DevPushEndpoint.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/Crypto.h"
#include "http/Envelope.h"
#include "http/JsonBody.h"
#include "wire/Log.h"

namespace dana::server::signalr {

namespace {

struct DevPushDto {
  int64_t UserId = 0;
  std::string Group;
  std::string Hub;
  std::string Target;
  wire::Json Args;
};
DANA_RECORD(DevPushDto, (UserId, "UserId"), (Group, "Group"), (Hub, "Hub"), (Target, "Target"),
            (Args, "Args"))

}  // namespace

std::string PrepareDevKey(const DevSettings& settings, const std::string& dataDir) {
  if (!settings.key.empty()) return settings.key;
  if (dataDir.empty()) return {};
  const std::string key = Base64UrlEncode(RandomBytes(24));
  const auto path = std::filesystem::path(dataDir) / "dev-key";
  std::error_code ec;
  // An old file has to go first: opening an existing one would keep its permissions, since the
  // umask applies only on creation. A missing file is no error here.
  std::filesystem::remove(path, ec);
  {
    // Created for the owner alone before the key goes in.
    const mode_t old = ::umask(077);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    ::umask(old);
    if (!out) return {};
    out << key << '\n';
    if (!out) return {};
  }
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  return key;
}

void AddDevPushEndpoint(Router& router, HubServer& hubs, std::string key) {
  router.Add("POST", "/dev/push", [&hubs, key = std::move(key)](const HttpRequest& request) {
    const auto given = request.Header("X-Dev-Key");
    // Checked before the body is read, so a wrong key answers 403 even when the body is malformed.
    if (!given || !ConstantTimeEquals(*given, key)) {
      return EnvelopeResponse(403, ResultCode::GeneralError, "Wrong or missing X-Dev-Key header");
    }
    DevPushDto push = ReadJsonBody<DevPushDto>(request);
    Hub* hub = hubs.Find(push.Hub);
    if (!hub) ThrowBadRequest("\"Hub\" must be \"main\" or \"game\"");
    if (push.Target.empty()) ThrowBadRequest("\"Target\" names the event to send");
    // Leaving out "Args" means an event without arguments; other non-array values are rejected
    // below.
    if (push.Args.is_null()) push.Args = wire::Json::array();
    if (!push.Args.is_array()) ThrowBadRequest("\"Args\" must be an array");
    // A group takes precedence when both are given, so the user id has to be positive only without
    // one.
    if (push.Group.empty() && push.UserId <= 0)
      ThrowBadRequest("\"UserId\" (or \"Group\") names the receiver");

    std::vector<wire::Json> args(push.Args.begin(), push.Args.end());
    const std::string receiver =
        push.Group.empty() ? "user " + std::to_string(push.UserId) : "group " + push.Group;
    const std::size_t reached = push.Group.empty()
                                    ? hub->SendToUser(push.UserId, push.Target, std::move(args))
                                    : hub->SendToGroup(push.Group, push.Target, std::move(args));
    wire::Log(wire::LogLevel::Info, "DevPush:: " + hub->Name() + " " + push.Target + " to " + receiver +
                                        ": " + std::to_string(reached) + " connection(s)");
    if (reached == 0) {
      return EnvelopeResponse(404, ResultCode::NotFound,
                              "No connection of " + receiver + " to the " + hub->Name() + " hub");
    }
    return OkResponse(wire::Json{{"Connections", reached}});
  });
}

}  // namespace dana::server::signalr
