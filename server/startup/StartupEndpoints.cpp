/*
 * Registers three HTTP routes for the data a client needs around start-up. GetStartupData answers
 * from the settings and the clock without asking for a token, while the other two first resolve
 * the account through c.tokens and then read or write c.store. The handlers keep a reference to
 * the server context, so it must outlive the router.
 */
#include "startup/StartupEndpoints.h"

#include <charconv>

#include "app/GameDataResponse.h"
#include "app/SetNotificationTokenDto.h"
#include "app/StartupResponse.h"
#include "core/Text.h"
#include "core/TimeFormat.h"
#include "http/JsonBody.h"

namespace dana::server {
namespace {

constexpr std::size_t kMaxNotificationTokenBytes = 4096;

// Fields are copied by hand, so one added to Account is not sent until it is copied here too.
app::GameDataResponse::Account AccountDetails(const Account& a) {
  app::GameDataResponse::Account d;
  d.Id = a.id;
  d.UserId = a.userId;
  d.Avatar = a.avatar;
  d.Coins = a.coins;
  d.Gems = a.gems;
  d.DisplayName = a.displayName;
  d.Level = a.level;
  d.XP = a.experience;
  d.XPCapacity = a.experienceCapacity;
  d.FriendshipRequestStatusEnabled = a.friendshipRequestStatusEnabled;
  d.InboxNotificationStatusEnabled = a.inboxNotificationStatusEnabled;
  d.PrivateChatNotificationStatusEnabled = a.privateChatNotificationStatusEnabled;
  d.DailyRewardNotificationStatusEnabled = a.dailyRewardNotificationStatusEnabled;
  d.NewInboxMessageCount = a.newInboxMessageCount;
  d.Rate = a.rate;
  d.SeasonScore = a.seasonScore;
  d.StickerCount = a.stickerCount;
  d.UniqueCode = a.uniqueCode;
  d.NotificationToken = a.notificationToken;
  return d;
}

app::GameDataResponse::GameSettings Prices(const PriceSettings& p) {
  app::GameDataResponse::GameSettings s;
  s.ExtraTimeCoins = p.extraTimeCoins;
  s.RankedGameCoins = p.rankedGameCoins;
  s.RemoveTwoChoiceCoins = p.removeTwoChoicesCoins;
  s.SetDisplayNameCoins = p.setDisplayNameCoins;
  s.GiftCoins = p.giftCoins;
  return s;
}

}  // namespace

void AddStartupEndpoints(Router& router, ServerContext& c) {
  const std::string base = "/api/v1/Startup/";

  router.Add("GET", base + "GetStartupData", [&c](const HttpRequest& request) {
    int32_t platform = 0;
    if (const auto text = request.Query("platform"); text && !text->empty()) {
      // Parsing must use up the whole text: "12a" stops at the a and is refused, as are "+1" and
      // 3000000000, which overflows 32 bits. A missing or empty value leaves platform at 0.
      const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), platform);
      if (ec != std::errc{} || end != text->data() + text->size()) {
        ThrowBadRequest("The query value \"platform\" must be a whole number");
      }
    }
    // A platform with its own entry uses that policy whole; its fields are not merged with the
    // general one.
    const auto special = c.settings.platformVersionPolicies.find(platform);
    const VersionPolicy& policy =
        special != c.settings.platformVersionPolicies.end() ? special->second : c.settings.versionPolicy;
    app::StartupResponse startup;
    startup.MinVersion = policy.minVersion;
    startup.ServerTime = ToTehranDateTime(c.clock());
    startup.TargetVersion = policy.targetVersion;
    startup.TokenPlatform = static_cast<app::Platform>(platform);
    startup.TokenVersion = policy.tokenVersion;
    startup.UpdateLink = policy.updateLink;
    startup.UpdateMessage = policy.updateMessage;
    return OkResponse(wire::ToJson(startup));
  });

  router.Add("GET", base + "GetGameData", [&c](const HttpRequest& request) {
    const int64_t accountId = c.tokens.RequireAccount(request);
    const auto account = c.store.FindAccount(accountId);
    // A token can be accepted although its account is not found; that is answered as an invalid
    // session.
    if (!account) throw ApiError(401, ResultCode::InvalidToken, kInvalidSessionMessage);
    app::GameDataResponse data;
    data.AccountDetails = AccountDetails(*account);
    // hasActiveMatch may be unset, which gives false. It takes the user id, not the account id.
    data.HasActiveMatch = c.hasActiveMatch && c.hasActiveMatch(account->userId);
    data.Settings = Prices(c.settings.prices);
    return OkResponse(wire::ToJson(data));
  });

  router.Add("POST", base + "SetNotificationToken", [&c](const HttpRequest& request) {
    const int64_t accountId = c.tokens.RequireAccount(request);
    const auto dto = ReadJsonBody<app::SetNotificationTokenDto>(request);
    // The limit counts bytes, not characters: 4096 pass, 4097 do not. The message repeats the
    // number, so change both together.
    if (dto.Token.size() > kMaxNotificationTokenBytes) ThrowBadRequest("\"Token\" is longer than 4096 bytes");
    if (!IsCleanText(dto.Token)) ThrowBadRequest("\"Token\" must be text without control characters");
    c.store.SetNotificationToken(accountId, dto.Token);
    return OkResponse(true);
  });
}

}  // namespace dana::server
