// Matchmaking and live-game records against JSON written by hand from their tables.
#include <gtest/gtest.h>

#include "matchmaking/GuidesResponse.h"
#include "matchmaking/LiveGamesModel.h"
#include "matchmaking/TeamMatchUserDto.h"

namespace {

using namespace dana::matchmaking;
using dana::match::GameType;
using dana::wire::FromJsonText;
using dana::wire::ToJsonText;

// Guides arrive as UTF-8 text, and the list keeps the order of the JSON array.
TEST(MatchmakingRecords, ReadsGuides) {
  auto guides = FromJsonText<GuidesResponse>(R"({"Guides": ["نکته ۱", "نکته ۲"]})");
  ASSERT_TRUE(guides.ok);
  EXPECT_EQ(guides.value.Guides, (std::vector<std::string>{"نکته ۱", "نکته ۲"}));
  // A null list reads as an empty vector, so code that loops over Guides needs no separate null
  // case.
  EXPECT_TRUE(FromJsonText<GuidesResponse>(R"({"Guides": null})").value.Guides.empty());
}

// 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. If the id passed
// through floating point it would come out as 9007199254740992.
TEST(MatchmakingRecords, TeamInvitationBodyUsesTheLowerCaseUserId) {
  EXPECT_EQ(ToJsonText(TeamMatchUserDto{9007199254740993LL}), "{\n  \"userId\": 9007199254740993\n}");
  // Reading ignores case, so "UserId" still fills the member that is written as "userId".
  EXPECT_EQ(FromJsonText<TeamMatchUserDto>(R"({"UserId": 5})").value.UserId, 5);
}

TEST(MatchmakingRecords, ReadsLiveGames) {
  auto live = FromJsonText<LiveGamesModel>(R"({"LiveGames": [{
    "GameId": "g1", "GameType": 1, "StartDate": "2024-03-01T10:00:00+03:30", "ViewerCount": 4,
    "Players": [{"Avatar": "3", "DisplayName": "b", "Id": 11, "Seat": 2}, {"Avatar": "1", "DisplayName": "a", "Id": 10, "Seat": 0}]
  }]})");
  ASSERT_TRUE(live.ok);
  ASSERT_EQ(live.value.LiveGames.size(), 1u);
  const LiveGame& g = live.value.LiveGames[0];
  EXPECT_EQ(g.GameId, "g1");
  EXPECT_EQ(g.GameType, GameType::Friendly);
  EXPECT_EQ(g.StartDate.ToString(), "2024-03-01T10:00:00+03:30");
  EXPECT_EQ(g.ViewerCount, 4);
  // The size is asserted before indexing, because [0] on an empty vector is undefined.
  ASSERT_EQ(g.Players.size(), 2u);
  // The player in seat 2 comes first in the text and stays at index 0: the reader keeps array
  // order and does not sort by seat or id.
  EXPECT_EQ(g.Players[0].Avatar, "3");
  EXPECT_EQ(g.Players[0].DisplayName, "b");
  EXPECT_EQ(g.Players[0].Id, 11);
  EXPECT_EQ(g.Players[0].Seat, 2);
}

TEST(MatchmakingRecords, WritesALiveGameWithItsTypeAsNumber) {
  // Designated initialisers must follow the order in which LiveGame declares its members. The
  // player is filled by position: avatar, name, id, seat.
  LiveGame g{.GameId = "g1",
             .GameType = GameType::Friendly,
             .Players = {{"1", "a", 10, 0}},
             .StartDate = *dana::wire::DateTime::Parse("2024-03-01T10:00:00+03:30"),
             .ViewerCount = 2};
  // An indent of -1 puts everything on one line, and camelCase also reaches the members of the
  // nested players.
  EXPECT_EQ(ToJsonText(g, {.camelCase = true, .indent = -1}),
            R"({"gameId":"g1","gameType":1,"players":[{"avatar":"1","displayName":"a","id":10,"seat":0}],)"
            R"("startDate":"2024-03-01T10:00:00+03:30","viewerCount":2})");
}

}  // namespace
