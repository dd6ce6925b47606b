// Friends, profile, avatar and chat records against JSON written by hand from their tables.
#include <gtest/gtest.h>

#include "social/ChatMessageModel.h"
#include "social/ChatModel.h"
#include "social/FriendModel.h"
#include "social/PlayerAvatarsPacket.h"
#include "social/SearchUserModel.h"
#include "social/SendMessageDto.h"
#include "social/SetDisplayNameDto.h"
#include "social/UserIdDto.h"
#include "social/UserProfilePacket.h"

namespace {

using namespace dana::social;
using dana::wire::FromJsonText;
using dana::wire::ToJsonText;

// The requests give only an Id per entry; members left out of the JSON are no error.
TEST(SocialRecords, ReadsFriendsRequestsAndSearchResults) {
  auto friends = FromJsonText<FriendsResponse>(R"({"Friends": [
    {"Avatar": "4", "DisplayName": "علی", "Id": 12, "IsOnline": true, "Level": 8, "IsInGame": true}]})");
  ASSERT_EQ(friends.value.Friends.size(), 1u);
  const FriendModel& f = friends.value.Friends[0];
  EXPECT_EQ(f.Avatar, "4");
  EXPECT_EQ(f.DisplayName, "علی");
  EXPECT_EQ(f.Id, 12);
  EXPECT_TRUE(f.IsOnline);
  EXPECT_EQ(f.Level, 8);
  EXPECT_TRUE(f.IsInGame);

  auto requests = FromJsonText<FriendRequestsResponse>(R"({"Requests": [{"Id": 3}, {"Id": 4}]})");
  ASSERT_EQ(requests.value.Requests.size(), 2u);
  // Checking the second entry shows that each element is read on its own and the order is kept.
  EXPECT_EQ(requests.value.Requests[1].Id, 4);

  auto search = FromJsonText<SearchUserResponse>(
      R"({"Users": [{"Avatar": "1", "DisplayName": "x", "Id": 9, "Level": 2}]})");
  ASSERT_EQ(search.value.Users.size(), 1u);
  EXPECT_EQ(search.value.Users[0].Avatar, "1");
  EXPECT_EQ(search.value.Users[0].DisplayName, "x");
  EXPECT_EQ(search.value.Users[0].Id, 9);
  EXPECT_EQ(search.value.Users[0].Level, 2);
}

// Some JSON names differ from the fields: "Categories" fills CategoriesStats, and "Name" fills
// CategoryName. The extra key "CategoryName" is there to prove that the field name itself is not
// matched.
TEST(SocialRecords, ReadsAProfileWithCategoriesAndLeagueRecord) {
  auto profile = FromJsonText<UserProfilePacket>(R"({
    "UniqueCode": "U-1", "Avatar": "8", "DisplayName": "مریم", "PlayedTime": "2.03:04:05",
    "LeagueRecord": {"MonthlyFirstRank": 1, "MonthlySecondRank": null, "WeeklyThirdRank": 4,
                     "SeasonalFirstRank": 2, "SeasonalSecondRank": 3, "SeasonalThirdRank": 5,
                     "MonthlyThirdRank": 6, "WeeklyFirstRank": 7, "WeeklySecondRank": 8},
    "Categories": [{"Name": "تاریخ", "CorrectAnswered": 17, "Slug": "history", "CategoryName": "ignored"}],
    "FriendlyWins": 3, "RankWins": 11, "Level": 14, "MaxScoreRecord": 320, "Rank": 52, "Score": 1500})");
  ASSERT_TRUE(profile.ok);
  const UserProfilePacket& p = profile.value;
  EXPECT_EQ(p.UniqueCode, "U-1");
  EXPECT_EQ(p.Avatar, "8");
  EXPECT_EQ(p.DisplayName, "مریم");
  // The play time is kept as the text that came; GetPlayTime turns it into a duration when asked.
  EXPECT_EQ(p.PlayedTime, "2.03:04:05");
  // Every rank in the JSON that is not null has a different number, so two swapped entries in the
  // record's table would show up here.
  EXPECT_EQ(p.LeagueRecord.MonthlyFirstRank, 1);
  // A null rank gives an empty optional, which callers can tell apart from a rank of 0.
  EXPECT_FALSE(p.LeagueRecord.MonthlySecondRank.has_value());
  EXPECT_EQ(p.LeagueRecord.MonthlyThirdRank, 6);
  EXPECT_EQ(p.LeagueRecord.SeasonalFirstRank, 2);
  EXPECT_EQ(p.LeagueRecord.SeasonalSecondRank, 3);
  EXPECT_EQ(p.LeagueRecord.SeasonalThirdRank, 5);
  EXPECT_EQ(p.LeagueRecord.WeeklyFirstRank, 7);
  EXPECT_EQ(p.LeagueRecord.WeeklySecondRank, 8);
  EXPECT_EQ(p.LeagueRecord.WeeklyThirdRank, 4);
  ASSERT_EQ(p.CategoriesStats.size(), 1u);
  // The value comes from "Name"; reading "CategoryName" would have given "ignored".
  EXPECT_EQ(p.CategoriesStats[0].CategoryName, "تاریخ");
  EXPECT_EQ(p.CategoriesStats[0].CorrectAnswered, 17);
  EXPECT_EQ(p.CategoriesStats[0].Slug, "history");
  EXPECT_EQ(p.FriendlyWins, 3);
  EXPECT_EQ(p.RankWins, 11);
  EXPECT_EQ(p.Level, 14);
  EXPECT_EQ(p.MaxScoreRecord, 320);
  EXPECT_EQ(p.Rank, 52);
  EXPECT_EQ(p.Score, 1500);

  // Writing uses the same declared names as reading, so the field CategoryName goes out as "Name".
  EXPECT_EQ(ToJsonText(CategoryStatResponse{"c", 2, "s"}, {.indent = -1}),
            R"({"Name":"c","CorrectAnswered":2,"Slug":"s"})");
  LeagueRecordModel league;
  league.WeeklyFirstRank = 2;
  // The ranks that were not set are left out entirely instead of being written as null.
  EXPECT_EQ(ToJsonText(league, {.indent = -1}), R"({"WeeklyFirstRank":2})");
}

// The accepted form is hours and minutes, with optional days and a dot in front, and optional
// seconds with a fraction behind. Anything else gives an empty result rather than a partial value.
TEST(SocialRecords, ParsesThePlayTime) {
  using namespace std::chrono;
  struct Case {
    const char* text;
    seconds expected;
  };
  // "2.03:04:05" is 2 days, 3 hours, 4 minutes and 5 seconds: 172800 + 10800 + 240 + 5 = 183845
  // seconds. With only two parts, "10:30" means hours and minutes, not minutes and seconds. Days
  // have no limit of a month or so, as 125 shows.
  const Case cases[] = {{"2.03:04:05", days{2} + hours{3} + minutes{4} + seconds{5}},
                        {"03:04:05", hours{3} + minutes{4} + seconds{5}},
                        {"00:00:00", seconds{0}},
                        {"125.23:59:59", days{125} + hours{23} + minutes{59} + seconds{59}},
                        {"10:30", hours{10} + minutes{30}}};
  for (const auto& c : cases) {
    auto t = ParsePlayTime(c.text);
    // The optional is dereferenced on the next line, so an empty one has to stop the test here.
    ASSERT_TRUE(t.has_value()) << c.text;
    EXPECT_EQ(duration_cast<seconds>(*t), c.expected) << c.text;
  }
  auto fraction = ParsePlayTime("00:00:01.5");
  ASSERT_TRUE(fraction);
  // Half a second must survive, so PlayTime is finer than whole seconds and the checks cast it to
  // the unit they compare.
  EXPECT_EQ(duration_cast<milliseconds>(*fraction), milliseconds{1500});
  // Hours stop at 23 and minutes and seconds at 59, so a full day has to be written as
  // "1.00:00:00" and not "24:00:00". A lone number, a dot without hours after it and trailing
  // characters are refused too.
  for (const char* bad :
       {"", "abc", "1.2.3", "24:00:00", "00:60:00", "00:00:60", "5", "1.:00:00", "00:00:00x"}) {
    EXPECT_FALSE(ParsePlayTime(bad).has_value()) << bad;
  }
  UserProfilePacket p;
  p.PlayedTime = "1.00:00:00";
  // The packet's text runs through the same format: "1.00:00:00" is exactly one day.
  EXPECT_EQ(GetPlayTime(p), duration_cast<PlayTime>(days{1}));
}

// Avatars are text even when they look like numbers, while the shop entry's Id and prices are real
// numbers.
TEST(SocialRecords, ReadsAvatars) {
  auto avatars = FromJsonText<PlayerAvatarsPacket>(R"({"InventoryAvatars": ["1", "7"],
    "ShopAvatars": [{"Avatar": "12", "Id": 301, "RequiredCoins": 500, "RequiredGems": 0}]})");
  EXPECT_EQ(avatars.value.InventoryAvatars, (std::vector<std::string>{"1", "7"}));
  ASSERT_EQ(avatars.value.ShopAvatars.size(), 1u);
  const ShopAvatar& s = avatars.value.ShopAvatars[0];
  EXPECT_EQ(s.Avatar, "12");
  EXPECT_EQ(s.Id, 301);
  EXPECT_EQ(s.RequiredCoins, 500);
  EXPECT_EQ(s.RequiredGems, 0);
}

// The line breaks inside the raw strings fall between JSON members, where whitespace has no
// meaning.
TEST(SocialRecords, ReadsChatsAndMessagesWithTheirOffset) {
  auto chats =
      FromJsonText<ChatsResponse>(R"({"Chats": [{"Avatar": "2", "DisplayName": "رضا", "IsOnline": true,
    "LastMessage": "کجایی؟", "UnseenMessageCount": 2, "UserId": 55}]})");
  ASSERT_EQ(chats.value.Chats.size(), 1u);
  const ChatModel& c = chats.value.Chats[0];
  EXPECT_EQ(c.Avatar, "2");
  EXPECT_EQ(c.DisplayName, "رضا");
  EXPECT_TRUE(c.IsOnline);
  EXPECT_EQ(c.LastMessage, "کجایی؟");
  // The unseen count and the other chat members are checked one by one, so a mix-up of names in
  // the table points to its field.
  EXPECT_EQ(c.UnseenMessageCount, 2);
  EXPECT_EQ(c.UserId, 55);

  auto page = FromJsonText<ChatMessagesResponse>(R"({"Messages": [{"CreatedDate": "2024-03-01T10:00:00+03:30",
    "Edited": true, "Message": "سلام", "Seen": false, "SenderUserId": 55, "MessageId": 9001}]})");
  ASSERT_EQ(page.value.Messages.size(), 1u);
  const ChatMessageModel& m = page.value.Messages[0];
  // CreatedTime is filled from "CreatedDate", and the offset is kept as it was sent.
  EXPECT_EQ(m.CreatedTime.ToString(), "2024-03-01T10:00:00+03:30");
  // The time without its offset still says 10:00; the clock reading is not shifted.
  EXPECT_EQ(m.CreatedTime.WithoutOffset().ToString(), "2024-03-01T10:00:00");
  EXPECT_TRUE(m.Edited);
  EXPECT_EQ(m.Message, "سلام");
  EXPECT_FALSE(m.Seen);
  EXPECT_EQ(m.SenderUserId, 55);
  EXPECT_EQ(m.MessageId, 9001);
}

// The braces fill each body by position, so reordering the fields of a record would change what
// these calls send.
TEST(SocialRecords, RequestBodiesCarryTheirKeysInOrder) {
  EXPECT_EQ(ToJsonText(SetDisplayNameDto{"نام"}, {.indent = -1}), R"({"DisplayName":"نام"})");
  // The avatar is written as a number here, although the profile, friend and chat records read it
  // as a string.
  EXPECT_EQ(ToJsonText(SetAvatarDto{12}, {.indent = -1}), R"({"Avatar":12})");
  EXPECT_EQ(ToJsonText(BuyAvatarDto{301}, {.indent = -1}), R"({"ShopItemId":301})");
  EXPECT_EQ(ToJsonText(UserIdDto{55}, {.indent = -1}), R"({"UserId":55})");
  EXPECT_EQ(ToJsonText(DeleteMessageDto{9001}, {.indent = -1}), R"({"MessageId":9001})");
  // The text comes first and the id second, in both the braces and the written body.
  EXPECT_EQ(ToJsonText(EditMessageDto{"new", 9001}, {.indent = -1}),
            R"({"EditedMessage":"new","MessageId":9001})");
  // Without a message to reply to, the key is missing altogether instead of being null.
  EXPECT_EQ(ToJsonText(SendMessageDto{"hi", 55, std::nullopt}, {.indent = -1}),
            R"({"Message":"hi","UserId":55})");
  // With a value present, the reply id is written last, after the user id.
  EXPECT_EQ(ToJsonText(SendMessageDto{"hi", 55, 7}, {.indent = -1}),
            R"({"Message":"hi","UserId":55,"ReplyToMessageId":7})");
}

}  // namespace
