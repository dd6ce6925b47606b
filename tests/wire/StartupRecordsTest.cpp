// Start-up and game-data records against JSON written by hand from their tables.
#include <gtest/gtest.h>

#include "app/GameDataResponse.h"
#include "app/SetNotificationTokenDto.h"
#include "app/StartupResponse.h"

namespace {

using namespace dana::app;
using dana::wire::FromJsonText;
using dana::wire::ToJsonText;

TEST(StartupRecords, ReadsTheStartupData) {
  auto startup = FromJsonText<StartupResponse>(R"({
    "MinVersion": "1.2.0", "ServerTime": "2024-03-01T10:00:00.1234567+03:30", "TargetVersion": "1.3.0",
    "TokenPlatform": "AndroidMyket", "TokenVersion": "7", "UpdateLink": "https://example.invalid/app",
    "UpdateMessage": "نسخهٔ تازه آمد"})");
  // The whole record must be readable before the single members are worth checking.
  ASSERT_TRUE(startup.ok);
  const StartupResponse& s = startup.value;
  EXPECT_EQ(s.MinVersion, "1.2.0");
  // Seven digits of fraction come back unchanged, so the time is not rounded to milliseconds or
  // microseconds.
  EXPECT_EQ(s.ServerTime.ToString(), "2024-03-01T10:00:00.1234567+03:30");
  EXPECT_EQ(s.TargetVersion, "1.3.0");
  // The platform is read from its name, and the field is optional, so a missing platform is
  // distinct from any real one.
  EXPECT_EQ(s.TokenPlatform, Platform::AndroidMyket);
  EXPECT_EQ(s.TokenVersion, "7");
  EXPECT_EQ(s.UpdateLink, "https://example.invalid/app");
  EXPECT_EQ(s.UpdateMessage, "نسخهٔ تازه آمد");
  EXPECT_FALSE(FromJsonText<StartupResponse>(R"({"TokenPlatform": null})").value.TokenPlatform.has_value());
}

// Also shows the difference between an empty optional and an empty string: TokenPlatform is left
// out of the text, while TokenVersion is written as "".
TEST(StartupRecords, WritingAndReadingAgainGivesAnIndependentEqualCopy) {
  // The parsed time is dereferenced without a check, so its text has to stay one that
  // DateTime::Parse accepts.
  StartupResponse s{.MinVersion = "1.0",
                    .ServerTime = *dana::wire::DateTime::Parse("2024-03-01T10:00:00+03:30"),
                    .TargetVersion = "1.1",
                    .TokenPlatform = std::nullopt,
                    .TokenVersion = "",
                    .UpdateLink = "u",
                    .UpdateMessage = "m"};
  const std::string text = ToJsonText(s);
  EXPECT_EQ(text, R"({
  "MinVersion": "1.0",
  "ServerTime": "2024-03-01T10:00:00+03:30",
  "TargetVersion": "1.1",
  "TokenVersion": "",
  "UpdateLink": "u",
  "UpdateMessage": "m"
})");
  // Two records are read from one text so that a change to the first would reveal any state shared
  // with the second.
  auto first = FromJsonText<StartupResponse>(text);
  auto second = FromJsonText<StartupResponse>(text);
  first.value.UpdateMessage = "changed";
  EXPECT_EQ(second.value.UpdateMessage, "m");
  // Equality of the time is checked against the record that was written, which covers the way
  // through text and back.
  EXPECT_EQ(second.value.ServerTime, s.ServerTime);
}

// An update is available when the target is above the app version, and entry is allowed when the
// app version is not below the minimum. Both compare component by component as numbers.
TEST(StartupRecords, ComparesVersionsNumerically) {
  struct Case {
    const char* app;
    const char* target;
    const char* min;
    bool update;
    bool enter;
  };
  // In the third row 1.2.0 is below the minimum 1.2.1, so an update exists and entry is refused.
  // In the last row the app is ahead of its target, 5 against 4 in the fourth component, so no
  // update is offered.
  const Case cases[] = {
      {"1.2.0", "1.2.0", "1.0", false, true},
      {"1.2.0", "1.2.1", "1.2.0", true, true},
      {"1.2.0", "1.2.1", "1.2.1", true, false},
      {"1.9", "1.10", "1.9", true, true},   // 10 > 9, not text order
      {"1.2", "1.2.0", "1.2", true, true},  // a missing component is lower than any present one
      {"1.2.0.5", "1.2.0.4", "1.2.0.5", false, true},
  };
  for (const auto& c : cases) {
    StartupResponse s;
    s.TargetVersion = c.target;
    s.MinVersion = c.min;
    // The functions return an optional bool. An empty one does not equal false, so a row that
    // expects false also proves that the versions could be parsed.
    EXPECT_EQ(IsUpdateAvailable(s, c.app), c.update) << c.app << " vs " << c.target;
    EXPECT_EQ(IsAllowedToEnter(s, c.app), c.enter) << c.app << " vs " << c.min;
  }
  // A version needs two to four components made of digits only: no sign, space, letter or empty
  // part. The last text has a component far above the 32-bit range, which must be refused instead
  // of wrapping.
  for (const char* bad : {"", "1", "1.2.3.4.5", "1..2", "1.x", "-1.2", "1.2 ", "v1.2", "1.99999999999"}) {
    EXPECT_FALSE(ParseVersion(bad).has_value()) << bad;
    StartupResponse s;
    s.TargetVersion = bad;
    s.MinVersion = bad;
    // An unreadable version gives no answer, which is not the same as "no update". Callers must
    // check for a value first, since testing the optional itself in a condition asks whether an
    // answer exists, not what it is.
    EXPECT_FALSE(IsUpdateAvailable(s, "1.0").has_value()) << bad;
    EXPECT_FALSE(IsAllowedToEnter(s, "1.0").has_value()) << bad;
  }
}

// Some fields have JSON names that do not match them: XP is read from "Experience", XPCapacity
// from "ExperienceCapacity" and RemoveTwoChoiceCoins from "RemoveTwoChoicesCoins". The JSON also
// carries keys spelled like the fields, with the values 1, 2 and 999, which must be ignored.
TEST(StartupRecords, ReadsTheGameDataWithItsIrregularNames) {
  auto data = FromJsonText<GameDataResponse>(R"({
    "AccountDetails": {
      "Id": 77, "UserId": 1001, "Avatar": "5", "Coins": 1200, "Gems": 14, "DisplayName": "سارا", "Level": 9,
      "Experience": 340, "ExperienceCapacity": 500, "XP": 1, "XPCapacity": 2,
      "FriendshipRequestStatusEnabled": true, "InboxNotificationStatusEnabled": false,
      "PrivateChatNotificationStatusEnabled": true, "DailyRewardNotificationStatusEnabled": true,
      "NewInboxMessageCount": 3, "Rate": true, "SeasonScore": 88, "StickerCount": 6, "UniqueCode": "SARA-42",
      "NotificationToken": "", "SomethingNew": [1]},
    "HasActiveMatch": true,
    "Settings": {"ExtraTimeCoins": 20, "RankedGameCoins": 50, "RemoveTwoChoicesCoins": 30,
                 "RemoveTwoChoiceCoins": 999, "SetDisplayNameCoins": 100, "GiftCoins": 10}})");
  ASSERT_TRUE(data.ok);
  const auto& a = data.value.AccountDetails;
  EXPECT_EQ(a.Id, 77);
  EXPECT_EQ(a.UserId, 1001);
  EXPECT_EQ(a.Avatar, "5");
  EXPECT_EQ(a.Coins, 1200);
  EXPECT_EQ(a.Gems, 14);
  EXPECT_EQ(a.DisplayName, "سارا");
  EXPECT_EQ(a.Level, 9);
  // 340 comes from "Experience"; a result of 1 would mean that the key "XP" was matched.
  EXPECT_EQ(a.XP, 340);
  EXPECT_EQ(a.XPCapacity, 500);
  EXPECT_TRUE(a.FriendshipRequestStatusEnabled);
  EXPECT_FALSE(a.InboxNotificationStatusEnabled);
  EXPECT_TRUE(a.PrivateChatNotificationStatusEnabled);
  EXPECT_TRUE(a.DailyRewardNotificationStatusEnabled);
  EXPECT_EQ(a.NewInboxMessageCount, 3);
  EXPECT_TRUE(a.Rate);
  EXPECT_EQ(a.SeasonScore, 88);
  EXPECT_EQ(a.StickerCount, 6);
  EXPECT_EQ(a.UniqueCode, "SARA-42");
  EXPECT_EQ(a.NotificationToken, "");
  EXPECT_TRUE(data.value.HasActiveMatch);
  const auto& s = data.value.Settings;
  EXPECT_EQ(s.ExtraTimeCoins, 20);
  EXPECT_EQ(s.RankedGameCoins, 50);
  // 30 comes from the key with "Choices"; 999 would mean that the field's own spelling was
  // matched.
  EXPECT_EQ(s.RemoveTwoChoiceCoins, 30);
  EXPECT_EQ(s.SetDisplayNameCoins, 100);
  EXPECT_EQ(s.GiftCoins, 10);
}

// Zeros, false and empty strings are all written, since only null values are left out. The
// irregular names must appear here just as in reading.
TEST(StartupRecords, WritesTheGameDataInDeclaredOrder) {
  GameDataResponse data;
  data.AccountDetails.XP = 5;
  data.AccountDetails.XPCapacity = 6;
  data.Settings.RemoveTwoChoiceCoins = 30;
  // The raw string pieces are joined into one literal, so the breaks between them are not part of
  // the expected text.
  EXPECT_EQ(
      ToJsonText(data, {.indent = -1}),
      R"({"AccountDetails":{"Id":0,"UserId":0,"Avatar":"","Coins":0,"Gems":0,"DisplayName":"","Level":0,)"
      R"("Experience":5,"ExperienceCapacity":6,"FriendshipRequestStatusEnabled":false,)"
      R"("InboxNotificationStatusEnabled":false,"PrivateChatNotificationStatusEnabled":false,)"
      R"("DailyRewardNotificationStatusEnabled":false,"NewInboxMessageCount":0,"Rate":false,"SeasonScore":0,)"
      R"("StickerCount":0,"UniqueCode":"","NotificationToken":""},"HasActiveMatch":false,)"
      R"("Settings":{"ExtraTimeCoins":0,"RankedGameCoins":0,"RemoveTwoChoicesCoins":30,)"
      R"("SetDisplayNameCoins":0,"GiftCoins":0}})");
}

TEST(StartupRecords, NotificationTokenBodyHasTheOneMemberToken) {
  // With default options the body is spread over lines and indented by two spaces.
  EXPECT_EQ(ToJsonText(SetNotificationTokenDto{"push-1"}), "{\n  \"Token\": \"push-1\"\n}");
}

}  // namespace
