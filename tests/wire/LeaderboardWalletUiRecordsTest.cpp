// Leaderboard, daily-reward and menu-screen records against JSON written by hand from their tables.
#include <gtest/gtest.h>

#include "leaderboards/LeaderboardResponses.h"
#include "ui/NewsResponse.h"
#include "ui/PrivacyPolicyResponse.h"
#include "ui/RateDto.h"
#include "ui/ReportDtos.h"
#include "ui/SettingStatusDto.h"
#include "wallet/ShopItemsResponse.h"

namespace {

using dana::wire::FromJsonText;
using dana::wire::ToJsonText;

TEST(LeaderboardRecords, ReadsScoreAndLevelBoards) {
  using namespace dana::leaderboards;
  // The rows carry ranks 1, 2 and 40 with different scores, so a mix-up between the TopUsers list
  // and the separate User row would show in the checks below.
  auto score = FromJsonText<LeaderboardByScoreResponse>(R"({
    "TopUsers": [{"Avatar": "3", "DisplayName": "اول", "Rank": 1, "UserId": 70, "Score": 980},
                 {"Avatar": "4", "DisplayName": "دوم", "Rank": 2, "UserId": 71, "Score": 900}],
    "User": {"Avatar": "9", "DisplayName": "من", "Rank": 40, "UserId": 1001, "Score": 120}})");
  ASSERT_TRUE(score.ok);
  ASSERT_EQ(score.value.TopUsers.size(), 2u);
  const LeaderboardUserByScoreModel& top = score.value.TopUsers[0];
  EXPECT_EQ(top.Avatar, "3");
  EXPECT_EQ(top.DisplayName, "اول");
  EXPECT_EQ(top.Rank, 1);
  EXPECT_EQ(top.UserId, 70);
  EXPECT_EQ(top.Score, 980);
  EXPECT_EQ(score.value.User.UserId, 1001);
  EXPECT_EQ(score.value.User.Score, 120);

  // The row has no Avatar or DisplayName and must still be read. Rank, UserId and Level all
  // differ, so that swapped members cannot pass unnoticed.
  auto level =
      FromJsonText<LeaderboardByLevelResponse>(R"({"Users": [{"Rank": 4, "UserId": 5, "Level": 30}]})");
  ASSERT_EQ(level.value.Users.size(), 1u);
  EXPECT_EQ(level.value.Users[0].Level, 30);
  EXPECT_EQ(level.value.Users[0].Rank, 4);

  // The near-level list is a bare array.
  auto nearby =
      FromJsonText<std::vector<LeaderboardUserByLevelModel>>(R"([{"UserId": 1, "Level": 7}, {"UserId": 2}])");
  // The second row has no Level, and the list as a whole still counts as read: a missing member is
  // not an error.
  ASSERT_TRUE(nearby.ok);
  ASSERT_EQ(nearby.value.size(), 2u);
  EXPECT_EQ(nearby.value[0].Level, 7);

  LeaderboardUserByScoreModel row;
  row.Avatar = "a";
  row.Rank = 3;
  row.UserId = 8;
  row.Score = 10;
  // DisplayName was never set but is written as an empty string. It is a plain member, not an
  // optional one, so it is not left out.
  EXPECT_EQ(ToJsonText(row, {.indent = -1}),
            R"({"Avatar":"a","DisplayName":"","Rank":3,"UserId":8,"Score":10})");
}

TEST(WalletRecords, ReadsTheDailyRewardsWithTheirNullableAmounts) {
  using namespace dana::wallet;
  // The first pack gives Gems as null and the second has no Coins key at all. Both must end as an
  // empty optional, which keeps "no such reward" apart from an amount of 0.
  auto shop = FromJsonText<ShopItemsResponse>(R"({
    "DailyRewards": [{"Coins": 50, "Gems": null, "Day": 1, "PictureId": 3},
                     {"Gems": 2, "Day": 2, "PictureId": 4},
                     {"Coins": 100, "Gems": 5, "Day": 3, "PictureId": 5}],
    "DailyRewardClaimableDay": 4, "DailyRewardLastClaimedDay": 3, "Consumables": []})");
  ASSERT_TRUE(shop.ok);
  ASSERT_EQ(shop.value.DailyRewards.size(), 3u);
  EXPECT_EQ(shop.value.DailyRewards[0].Coins, 50);
  EXPECT_FALSE(shop.value.DailyRewards[0].Gems.has_value());
  EXPECT_FALSE(shop.value.DailyRewards[1].Coins.has_value());
  EXPECT_EQ(shop.value.DailyRewards[1].Gems, 2);
  EXPECT_EQ(shop.value.DailyRewards[2].Day, 3);
  EXPECT_EQ(shop.value.DailyRewards[2].PictureId, 5);
  EXPECT_EQ(shop.value.DailyRewardClaimableDay, 4);
  EXPECT_EQ(shop.value.DailyRewardLastClaimedDay, 3);

  // A null claimable day reads as no value, so callers must test it before use. The last claimed
  // day next to it is still given.
  auto none =
      FromJsonText<ShopItemsResponse>(R"({"DailyRewardClaimableDay": null, "DailyRewardLastClaimedDay": 2})");
  EXPECT_FALSE(none.value.DailyRewardClaimableDay.has_value());

  // When writing, an empty amount disappears instead of becoming null, so the text holds Coins but
  // no Gems.
  EXPECT_EQ(ToJsonText(DailyRewardPackModel{.Coins = 50, .Gems = std::nullopt, .Day = 1, .PictureId = 3},
                       {.indent = -1}),
            R"({"Coins":50,"Day":1,"PictureId":3})");
}

TEST(UiRecords, ReadsNewsAndThePrivacyPolicy) {
  using namespace dana::ui;
  auto news = FromJsonText<NewsResponse>(R"({"Messages": [
    {"CreatedTime": "2024-03-01T08:30:00+03:30", "Description": "متن", "PageUrl": null, "Title": "خبر"},
    {"CreatedTime": "2024-02-28T12:00:00+03:30", "Description": "d", "PageUrl": "https://example.invalid", "Title": "t"}]})");
  ASSERT_TRUE(news.ok);
  ASSERT_EQ(news.value.Messages.size(), 2u);
  const MessageResponse& m = news.value.Messages[0];
  // The time comes back with +03:30 still attached, so reading has not moved it to UTC or to local
  // time.
  EXPECT_EQ(m.CreatedTime.ToString(), "2024-03-01T08:30:00+03:30");
  EXPECT_EQ(m.Description, "متن");
  // PageUrl is null in the JSON but ends as an empty string, so code that shows a message tests
  // for empty text rather than for a missing value.
  EXPECT_EQ(m.PageUrl, "");
  EXPECT_EQ(m.Title, "خبر");
  EXPECT_EQ(news.value.Messages[1].PageUrl, "https://example.invalid");

  EXPECT_EQ(FromJsonText<PrivacyPolicyResponse>(R"({"PrivacyPolicy": "سیاست"})").value.PrivacyPolicy,
            "سیاست");
}

TEST(UiRecords, RequestBodiesCarryTheirMembersInOrderWithEnumerationsAsNumbers) {
  using namespace dana::ui;
  // false is written in full: a member equal to its default is not dropped from a request body.
  EXPECT_EQ(ToJsonText(SettingStatusDto{false}), "{\n  \"Enabled\": false\n}");
  EXPECT_EQ(ToJsonText(RateDto{"خوب بود", 2}, {.indent = -1}), R"({"Description":"خوب بود","Stars":2})");
  // With the default indent even a list of one enumeration value is spread over several lines.
  // Offensive appears as 2, its number, not its name.
  EXPECT_EQ(ToJsonText(ReportQuestionDto{5521, {QuestionReportType::Offensive}}),
            "{\n  \"QuestionId\": 5521,\n  \"ReportTypes\": [\n    2\n  ]\n}");
  // C is written as the number 2. The id is 2^53 + 1, which would lose its last digit if it were
  // turned into a double.
  EXPECT_EQ(ToJsonText(ReportUserDto{{UserReportType::C}, 9007199254740993LL}, {.indent = -1}),
            R"({"Types":[2],"UserId":9007199254740993})");
  // Reading is looser than writing: enumeration names are accepted in any case, also inside a
  // list, so "wronganswer" gives WrongAnswer although this record writes numbers.
  auto report = FromJsonText<ReportQuestionDto>(R"({"questionId": 3, "reportTypes": ["wronganswer"]})");
  EXPECT_EQ(report.value.ReportTypes, (std::vector<QuestionReportType>{QuestionReportType::WrongAnswer}));
}

}  // namespace
