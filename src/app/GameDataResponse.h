#pragma once

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace dana::app {

// Model of the game-data call: the signed-in account and the server's prices.
struct GameDataResponse {
  // The signed-in user.
  struct Account {
    std::int64_t Id = 0;      // account record id
    std::int64_t UserId = 0;  // the user's id, which players are matched against
    std::string Avatar;       // avatar id
    std::int32_t Coins = 0;
    std::int32_t Gems = 0;
    std::string DisplayName;
    std::int32_t Level = 0;
    std::int32_t XP = 0;          // experience within the level
    std::int32_t XPCapacity = 0;  // experience needed for the next level
    bool FriendshipRequestStatusEnabled = false;
    bool InboxNotificationStatusEnabled = false;
    bool PrivateChatNotificationStatusEnabled = false;
    bool DailyRewardNotificationStatusEnabled = false;
    std::int32_t NewInboxMessageCount = 0;
    bool Rate = false;  // the menu asks for a rating as it starts
    std::int32_t SeasonScore = 0;
    std::int32_t StickerCount = 0;
    std::string UniqueCode;         // shareable code for friend search
    std::string NotificationToken;  // push token the server holds; empty when none
  };

  // Prices in coins.
  struct GameSettings {
    std::int32_t ExtraTimeCoins = 0;
    std::int32_t RankedGameCoins = 0;
    std::int32_t RemoveTwoChoiceCoins = 0;
    std::int32_t SetDisplayNameCoins = 0;
    std::int32_t GiftCoins = 0;
  };

  Account AccountDetails;
  bool HasActiveMatch = false;
  GameSettings Settings;
};
DANA_RECORD(GameDataResponse::Account, (Id, "Id"), (UserId, "UserId"), (Avatar, "Avatar"), (Coins, "Coins"),
            (Gems, "Gems"), (DisplayName, "DisplayName"), (Level, "Level"), (XP, "Experience"),
            (XPCapacity, "ExperienceCapacity"),
            (FriendshipRequestStatusEnabled, "FriendshipRequestStatusEnabled"),
            (InboxNotificationStatusEnabled, "InboxNotificationStatusEnabled"),
            (PrivateChatNotificationStatusEnabled, "PrivateChatNotificationStatusEnabled"),
            (DailyRewardNotificationStatusEnabled, "DailyRewardNotificationStatusEnabled"),
            (NewInboxMessageCount, "NewInboxMessageCount"), (Rate, "Rate"), (SeasonScore, "SeasonScore"),
            (StickerCount, "StickerCount"), (UniqueCode, "UniqueCode"),
            (NotificationToken, "NotificationToken"))
DANA_RECORD(GameDataResponse::GameSettings, (ExtraTimeCoins, "ExtraTimeCoins"),
            (RankedGameCoins, "RankedGameCoins"), (RemoveTwoChoiceCoins, "RemoveTwoChoicesCoins"),
            (SetDisplayNameCoins, "SetDisplayNameCoins"), (GiftCoins, "GiftCoins"))
DANA_RECORD(GameDataResponse, (AccountDetails, "AccountDetails"), (HasActiveMatch, "HasActiveMatch"),
            (Settings, "Settings"))

}  // namespace dana::app
