/*
 * Registers an authenticated POST route for each notification switch, driven by a table that pairs
 * a route name with the setting it changes. A handler resolves the account from the token, reads
 * the new state from the JSON body and writes it to the store.
 */
#include <nlohmann/json.hpp>

#include "http/JsonBody.h"
#include "support/EndpointGroups.h"
#include "ui/SettingStatusDto.h"

namespace dana::server::support {
namespace {

struct Switch {
  const char* path;
  NotificationSetting setting;
};

constexpr Switch kSwitches[] = {
    {"SetInboxNotificationStatus", NotificationSetting::Inbox},
    {"SetPrivateChatNotificationStatus", NotificationSetting::PrivateChat},
    {"SetFriendshipRequestStatus", NotificationSetting::FriendshipRequests},
    {"SetDailyRewardNotificationStatus", NotificationSetting::DailyReward},
};

// The switch's new state. A body without "Enabled" is refused rather than read as "off".
bool ReadEnabled(const HttpRequest& request) {
  const auto dto = ReadJsonBody<ui::SettingStatusDto>(request);
  // The bool in the record cannot show whether it was sent, so the raw body is parsed again to
  // look for a boolean "Enabled" in any letter case: {"enabled": false} gives false, {} is
  // refused.
  const auto body = nlohmann::json::parse(request.body, nullptr, false);
  for (auto it = body.begin(); it != body.end(); ++it) {
    if (wire::EqualsIgnoreCase(it.key(), "Enabled") && it.value().is_boolean()) return dto.Enabled;
  }
  ThrowBadRequest("The request body must have the member \"Enabled\": true or false");
}

}  // namespace

void AddSettingsEndpoints(Router& router, ServerContext& c) {
  for (const Switch& s : kSwitches) {
    // The setting is copied into the handler, but the context is held by reference and must
    // outlive the router.
    router.Add("POST", std::string("/api/v1/Settings/") + s.path,
               [&c, setting = s.setting](const HttpRequest& request) {
                 const int64_t accountId = c.tokens.RequireAccount(request);
                 c.store.SetNotificationSetting(accountId, setting, ReadEnabled(request));
                 return OkResponse(true);
               });
  }
}

}  // namespace dana::server::support
