// Hub payload records; the server's hubs write camelCase.
#include <gtest/gtest.h>

#include "hubs/TeamMatchInviteUserModel.h"
#include "hubs/UserVoiceDataModel.h"
#include "match/PlayerModel.h"

namespace {

using namespace dana::hubs;
using dana::wire::FromJsonText;
using dana::wire::ToJsonText;

TEST(HubRecords, ReadsCamelCasePayloads) {
  // A bare JSON array reads straight into a vector, with no wrapping record. The same member names
  // that are written as "UserId" elsewhere are found here as "userId".
  auto voices = FromJsonText<std::vector<UserVoiceDataModel>>(
      R"([{"userId": 1001, "voiceId": "p-1001"}, {"userId": 1002, "voiceId": "p-1002"}])");
  ASSERT_TRUE(voices.ok);
  ASSERT_EQ(voices.value.size(), 2u);
  EXPECT_EQ(voices.value[1].UserId, 1002);
  EXPECT_EQ(voices.value[1].VoiceId, "p-1002");

  auto invite = FromJsonText<TeamMatchInviteUserModel>(
      R"({"avatar": "6", "displayName": "نگار", "id": 1004, "level": 12})");
  EXPECT_EQ(invite.value.Avatar, "6");
  EXPECT_EQ(invite.value.DisplayName, "نگار");
  EXPECT_EQ(invite.value.Id, 1004);
  EXPECT_EQ(invite.value.Level, 12);

  auto players = FromJsonText<std::vector<dana::match::PlayerModel>>(
      R"([{"avatar": "3", "displayName": "a", "id": 1, "teamNumber": 2, "isConnected": true}])");
  // The size is asserted before the element is used, because indexing an empty vector is
  // undefined. The JSON leaves out members such as Seat, and the row is still read.
  ASSERT_EQ(players.value.size(), 1u);
  EXPECT_EQ(players.value[0].TeamNumber, 2);
  EXPECT_TRUE(players.value[0].IsConnected);
}

TEST(HubRecords, WritesCamelCasePayloads) {
  // The camelCase option changes the names only when writing: UserId becomes userId, and the
  // values stay as they are.
  EXPECT_EQ(ToJsonText(UserVoiceDataModel{1001, "p-1001"}, {.camelCase = true, .indent = -1}),
            R"({"userId":1001,"voiceId":"p-1001"})");
  EXPECT_EQ(ToJsonText(TeamMatchInviteUserModel{"6", "n", 1004, 12}, {.camelCase = true, .indent = -1}),
            R"({"avatar":"6","displayName":"n","id":1004,"level":12})");
  // The same record without the option keeps the capitalised names, so the casing is chosen for
  // each call and is not fixed in the record.
  EXPECT_EQ(ToJsonText(TeamMatchInviteUserModel{"6", "n", 1004, 12}, {.indent = -1}),
            R"({"Avatar":"6","DisplayName":"n","Id":1004,"Level":12})");
}

}  // namespace
