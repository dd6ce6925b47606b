// Match records against JSON written by hand from their tables.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "LogCapture.h"
#include "match/GameHistoriesResponse.h"
#include "match/GameModel.h"
#include "match/GameResultModel.h"
#include "match/JoinAsViewerDto.h"

namespace {

using namespace dana::match;
using dana::wire::FromJsonText;
using dana::wire::ToJsonText;

// A file that cannot be opened gives an empty string, not an error here, so a missing fixture
// shows up only when the caller checks the result of the read.
std::string Fixture(const char* name) {
  std::ifstream file(std::string(DANA_WIRE_FIXTURES) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Adds a hidden check to every test that uses it: reading and writing these records must not log
// anything. A test can therefore fail on a log line even when all its own expectations hold.
class MatchRecords : public ::testing::Test {
 protected:
  dana::wire::testing::LogCapture log;
  // Runs while log is still alive and reports each captured line as its own failure, so the output
  // shows all of them and not just the first.
  void TearDown() override {
    for (const auto& line : log.Lines()) ADD_FAILURE() << "unexpected log line: " << line.text;
  }
};

TEST_F(MatchRecords, ReadsTheQuestionPhaseOfAnEightPlayerMatch) {
  auto game = FromJsonText<GameModel>(Fixture("game_model_question.json"));
  ASSERT_TRUE(game.ok);
  const GameModel& g = game.value;
  EXPECT_EQ(g.Id, "b3f1c2d4-5e6f-4a7b-8c9d-0e1f2a3b4c5d");
  EXPECT_EQ(g.HostAddress, "127.0.0.1");
  EXPECT_EQ(g.Port, 7777);
  // ChatMessages is optional, which keeps "not sent" apart from an empty list.
  EXPECT_FALSE(g.ChatMessages.has_value());
  EXPECT_EQ(g.ViewerCount, 3);

  ASSERT_EQ(g.Players.size(), 8u);
  const PlayerModel& p = g.Players[5];
  EXPECT_EQ(p.Avatar, "9");
  EXPECT_EQ(p.DisplayName, "حسین");
  EXPECT_TRUE(p.HasLeftTheGame);
  EXPECT_EQ(p.Id, 1005);
  EXPECT_FALSE(p.IsConnected);
  EXPECT_EQ(p.Seat, 5);
  EXPECT_EQ(p.TeamNumber, 3);
  EXPECT_EQ(p.RemainingHintCount, 3);
  ASSERT_EQ(g.TeamPoints.size(), 4u);
  // Team numbers start at 1 in this data, so index 1 holds team 2. Look a team up by its
  // TeamNumber, not by using the number as an index.
  EXPECT_EQ(g.TeamPoints[1].Points, 25);
  EXPECT_EQ(g.TeamPoints[1].TeamNumber, 2);

  ASSERT_TRUE(g.LastEvent.has_value());
  const EventModel& e = *g.LastEvent;
  EXPECT_EQ(e.Type, GameEventType::ShowingQuestion);
  EXPECT_FLOAT_EQ(e.RemainingSeconds, 14.5f);
  EXPECT_FLOAT_EQ(e.TotalSeconds, 20.f);
  // An event has one optional record for each phase. In this message the one matching Type is set
  // and the five others must stay empty.
  EXPECT_FALSE(e.ShowingAnswerResultEvent || e.ShowingTurnDirectionEvent || e.ShowingTeamTurnStartEvent ||
               e.ShowingSelectedCategoryEvent || e.ShowingCategoriesEvent);
  ASSERT_TRUE(e.ShowingQuestionEvent.has_value());
  const ShowingQuestion& q = *e.ShowingQuestionEvent;
  EXPECT_FALSE(q.ExtraTimeRequsterId.has_value());
  // The two requester ids are optional: this one holds the player who asked, while the extra-time
  // one above is empty because nobody did.
  EXPECT_EQ(q.RemoveTwoChoicesRequesterId, 1002);
  EXPECT_EQ(q.TeamNumber, 2);
  EXPECT_EQ(q.WrongChoiceIndexes, (std::vector<std::int32_t>{0, 3}));
  // JSON object keys are text, so the reader has to turn "1002" into the 64-bit id 1002 before it
  // can fill this map.
  EXPECT_EQ(q.UsersSelectedIndexes, (std::map<std::int64_t, std::int32_t>{{1002, 1}, {1003, 2}}));
  EXPECT_EQ(q.GameQuestion.Id, 5521);
  EXPECT_EQ(q.GameQuestion.CategoryId, 12);
  EXPECT_EQ(q.GameQuestion.CategoryName, "تاریخ");
  EXPECT_EQ(q.GameQuestion.Difficulty, Difficulty::Hard);
  EXPECT_EQ(q.GameQuestion.ChoiceA, "کوروش");
  EXPECT_EQ(q.GameQuestion.ChoiceD, "اردشیر");
  EXPECT_EQ(q.GameQuestion.QuestionText,
            "بنیان‌گذار شاهنشاهی هخامنشی چه کسی بود؟");
  // No correct choice is present while the question is being shown. The record is the same one the
  // answer phase uses, where the index is filled in, so code must test it before use.
  EXPECT_FALSE(q.GameQuestion.CorrectChoiceIndex.has_value());
}

TEST_F(MatchRecords, ReadsEveryPhaseRecord) {
  // One event carries five phase records at once, although Type names just one. This works because
  // the reader fills whatever records are present and does not compare them with Type. The
  // enumerations are spelled in different ways on purpose: by name, in small letters and by
  // number.
  auto event = FromJsonText<EventModel>(R"({
    "RemainingSeconds": 3, "TotalSeconds": 5, "Type": 0,
    "ShowingTurnDirectionEvent": {"StarterTeamNumber": 3, "Direction": "counterclockwise"},
    "ShowingTeamTurnStartEvent": {"TeamHasLeft": true, "TeamNumber": 4},
    "ShowingCategoriesEvent": {"TeamNumber": 1, "AvailableCategoryIds": [4, 9],
      "AllCategories": [{"Name": "ورزش", "Id": 4, "Difficulty": "Easy"}, {"Name": "علم", "Id": 9, "Difficulty": 2}],
      "UsersSelectedCategoryIds": {"15": 9}},
    "ShowingSelectedCategoryEvent": {"TeamNumber": 1, "SelectedCategoryId": 9, "AvailableCategoryIds": [4],
      "AllCategories": [{"Name": "علم", "Id": 9, "Difficulty": "normal"}]},
    "ShowingAnswerResultEvent": {"TeamNumber": 2, "SelectedIndexByTeam": null,
      "GameQuestion": {"Id": 7, "CorrectChoiceIndex": 2, "Difficulty": "Normal"}}
  })");
  ASSERT_TRUE(event.ok);
  const EventModel& e = event.value;
  // Type was given as 0, which is a real phase, ShowingTurnDirection, and not a marker for "none".
  EXPECT_EQ(e.Type, GameEventType::ShowingTurnDirection);
  EXPECT_EQ(e.ShowingTurnDirectionEvent->StarterTeamNumber, 3);
  EXPECT_EQ(e.ShowingTurnDirectionEvent->Direction, Direction::CounterClockwise);
  EXPECT_TRUE(e.ShowingTeamTurnStartEvent->TeamHasLeft);
  EXPECT_EQ(e.ShowingTeamTurnStartEvent->TeamNumber, 4);

  const ShowingCategories& c = *e.ShowingCategoriesEvent;
  EXPECT_EQ(c.TeamNumber, 1);
  EXPECT_EQ(c.AvailableCategoryIds, (std::vector<std::int32_t>{4, 9}));
  ASSERT_EQ(c.AllCategories.size(), 2u);
  EXPECT_EQ(c.AllCategories[0].Name, "ورزش");
  EXPECT_EQ(c.AllCategories[1].Id, 9);
  // Here the difficulty came as the number 2, while the category before it used the name "Easy".
  // Both spellings may occur within one list.
  EXPECT_EQ(c.AllCategories[1].Difficulty, Difficulty::Hard);
  EXPECT_EQ(c.UsersSelectedCategoryIds, (std::map<std::int64_t, std::int32_t>{{15, 9}}));

  const ShowingSelectedCategory& s = *e.ShowingSelectedCategoryEvent;
  EXPECT_EQ(s.SelectedCategoryId, 9);
  EXPECT_EQ(s.AllCategories[0].Difficulty, Difficulty::Normal);

  const ShowingAnswerResult& a = *e.ShowingAnswerResultEvent;
  EXPECT_EQ(a.TeamNumber, 2);
  EXPECT_FALSE(a.SelectedIndexByTeam.has_value());  // the team did not answer in time
  EXPECT_EQ(a.GameQuestion.Id, 7);
  // The index counts from 0, so 2 stands for choice C, in line with the user choices checked
  // further down.
  EXPECT_EQ(a.GameQuestion.CorrectChoiceIndex, 2);
}

TEST_F(MatchRecords, ReadsThePhaseTypeFromItsNameInAnyCaseOrItsNumber) {
  // The first two spellings are JSON strings, so they bring their own quotes; the third is the
  // bare number 4.
  for (const char* type : {"\"ShowingQuestion\"", "\"showingquestion\"", "4"}) {
    auto event = FromJsonText<EventModel>(std::string(R"({"Type": )") + type + "}");
    EXPECT_EQ(event.value.Type, GameEventType::ShowingQuestion) << type;
  }
}

TEST_F(MatchRecords, ReadsTheUsersSelectedIndexesOfTheAnsweringTeam) {
  auto q = FromJsonText<ShowingQuestion>(R"({"UsersSelectedIndexes": {"15": 2, "16": 0}})");
  EXPECT_EQ(q.value.UsersSelectedIndexes.at(15), 2);  // user 15 chose C
  EXPECT_EQ(q.value.UsersSelectedIndexes.at(16), 0);  // user 16 chose A
}

TEST_F(MatchRecords, WritesTheGameStateWithNamedEnumerationsAndWithoutAbsentMembers) {
  GameModel g;
  g.Id = "g1";
  EventModel e;
  // 2.5 has an exact binary form, so its text is the same for float and double. A value such as
  // 0.1f could gain extra digits when widened.
  e.RemainingSeconds = 2.5f;
  e.TotalSeconds = 5;
  e.Type = GameEventType::ShowingTurnDirection;
  e.ShowingTurnDirectionEvent =
      ShowingTurnDirection{.StarterTeamNumber = 2, .Direction = Direction::Clockwise};
  g.LastEvent = e;
  g.Players = {PlayerModel{
      .Avatar = "1", .DisplayName = "a", .Id = 5, .IsConnected = true, .Seat = 1, .TeamNumber = 2}};
  g.TeamPoints = {{.Points = 10, .TeamNumber = 2}};
  // Enumerations go out by name here, unlike the request bodies, which use numbers. Port and
  // ChatMessages were never set and are missing, while the empty hostAddress and the zero
  // viewerCount are written because those members are not optional. The whole number 5 is written
  // as 5.0 since totalSeconds is a floating-point member.
  EXPECT_EQ(ToJsonText(g, {.camelCase = true}), R"({
  "id": "g1",
  "lastEvent": {
    "remainingSeconds": 2.5,
    "totalSeconds": 5.0,
    "showingTurnDirectionEvent": {
      "starterTeamNumber": 2,
      "direction": "Clockwise"
    },
    "type": "ShowingTurnDirection"
  },
  "players": [
    {
      "avatar": "1",
      "displayName": "a",
      "hasLeftTheGame": false,
      "id": 5,
      "isConnected": true,
      "seat": 1,
      "teamNumber": 2,
      "remainingHintCount": 0
    }
  ],
  "teamPoints": [
    {
      "points": 10,
      "teamNumber": 2
    }
  ],
  "hostAddress": "",
  "viewerCount": 0
})");
}

TEST_F(MatchRecords, WritesAQuestionWithItsDifficultyByName) {
  GameQuestionModel q{.Id = 1,
                      .CategoryId = 2,
                      .CategoryName = "c",
                      .Difficulty = Difficulty::Normal,
                      .ChoiceA = "a",
                      .ChoiceB = "b",
                      .ChoiceC = "c",
                      .ChoiceD = "d",
                      .QuestionText = "q",
                      .CorrectChoiceIndex = 3};
  EXPECT_EQ(ToJsonText(q, {.indent = -1}),
            R"({"Id":1,"CategoryId":2,"CategoryName":"c","Difficulty":"Normal","ChoiceA":"a","ChoiceB":"b",)"
            R"("ChoiceC":"c","ChoiceD":"d","QuestionText":"q","CorrectChoiceIndex":3})");
  // Everything except TeamNumber and the map is left at its default. Empty lists and strings are
  // written, as [] and "", and Difficulty falls back to "Easy", but the two requester ids and
  // CorrectChoiceIndex are unset and vanish.
  ShowingQuestion sq;
  sq.TeamNumber = 1;
  // On the way out the integer key 15 becomes the string "15", since JSON allows only text as
  // object keys.
  sq.UsersSelectedIndexes = {{15, 2}};
  EXPECT_EQ(
      ToJsonText(sq, {.indent = -1}),
      R"({"TeamNumber":1,"WrongChoiceIndexes":[],"GameQuestion":{"Id":0,"CategoryId":0,"CategoryName":"",)"
      R"("Difficulty":"Easy","ChoiceA":"","ChoiceB":"","ChoiceC":"","ChoiceD":"","QuestionText":""},)"
      R"("UsersSelectedIndexes":{"15":2}})");
}

TEST_F(MatchRecords, ReadsTheResultWithTheTeamNumberFromNumber) {
  // The first team carries both "Number" and "TeamNumber" with different values, 3 and 9, so the
  // check can tell which key the reader used. The second team uses small letters to show that the
  // renamed key also ignores case.
  auto result = FromJsonText<GameResultModel>(R"({"Teams": [
    {"Number": 3, "TeamNumber": 9, "Points": 70, "Rank": 1,
     "Players": [{"Avatar": "2", "CoinPrize": 50, "DisplayName": "x", "GainedScore": 30, "Id": 44}]},
    {"number": 1, "points": 20, "rank": 2, "players": []}]})");
  ASSERT_TRUE(result.ok);
  ASSERT_EQ(result.value.Teams.size(), 2u);
  const TeamModel& t = result.value.Teams[0];
  EXPECT_EQ(t.TeamNumber, 3);  // "TeamNumber" is not this record's name and is ignored
  EXPECT_EQ(t.Points, 70);
  EXPECT_EQ(t.Rank, 1);
  ASSERT_EQ(t.Players.size(), 1u);
  EXPECT_EQ(t.Players[0].Avatar, "2");
  EXPECT_EQ(t.Players[0].CoinPrize, 50);
  EXPECT_EQ(t.Players[0].DisplayName, "x");
  EXPECT_EQ(t.Players[0].GainedScore, 30);
  EXPECT_EQ(t.Players[0].Id, 44);
  EXPECT_EQ(result.value.Teams[1].TeamNumber, 1);

  // Writing uses the same wire name, so the member TeamNumber appears as "Number" and a written
  // result can be read back.
  EXPECT_EQ(ToJsonText(GameResultModel{{TeamModel{.TeamNumber = 2, .Players = {}, .Points = 5, .Rank = 1}}},
                       {.indent = -1}),
            R"({"Teams":[{"Number":2,"Players":[],"Points":5,"Rank":1}]})");
}

TEST_F(MatchRecords, ChatLineTakesItsSenderFromPlayerId) {
  // PlayerId is 7 and UserId is 99, so the result proves which key fills the member. The C++
  // member is called UserId, but its wire name is "PlayerId" in both directions.
  auto line = FromJsonText<InGameChatMessageDto>(
      R"({"CreatedDate": "2024-03-01T10:00:00+03:30", "Message": "سلام", "PlayerId": 7, "UserId": 99})");
  EXPECT_EQ(line.value.UserId, 7);
  EXPECT_EQ(line.value.Message, "سلام");
  EXPECT_EQ(line.value.CreatedDate, "2024-03-01T10:00:00+03:30");  // kept as the server wrote it
  EXPECT_EQ(ToJsonText(line.value, {.indent = -1}),
            R"({"CreatedDate":"2024-03-01T10:00:00+03:30","Message":"سلام","PlayerId":7})");

  // The same mapping must hold when the line is nested in a game. The message has no CreatedDate,
  // which does not stop it from being read.
  auto game = FromJsonText<GameModel>(R"({"ChatMessages": [{"PlayerId": 3, "Message": "m"}]})");
  ASSERT_TRUE(game.value.ChatMessages.has_value());
  EXPECT_EQ(game.value.ChatMessages->at(0).UserId, 3);
}

TEST_F(MatchRecords, ReadsHistoriesWithWonAndTheEndTimeWithItsOffset) {
  // The second entry uses "Win" in place of "Won" to show that the member's C++ name is not
  // accepted. It also leaves out the date, the prizes and the players, and the list is still read.
  auto histories = FromJsonText<GameHistoriesResponse>(R"({"GameHistories": [
    {"GameId": "h1", "GameType": "Friendly", "Won": true, "EndDate": "2024-03-01T21:15:30+03:30",
     "CoinPrize": 40, "GainedScore": 12, "Players": [{"Avatar": "1", "DisplayName": "a"}, {"Avatar": "2", "DisplayName": "b"}]},
    {"GameId": "h2", "GameType": 0, "Win": true}]})");
  ASSERT_TRUE(histories.ok);
  ASSERT_EQ(histories.value.GameHistories.size(), 2u);
  const GameHistoryModel& h = histories.value.GameHistories[0];
  EXPECT_EQ(h.GameId, "h1");
  EXPECT_EQ(h.GameType, GameType::Friendly);
  EXPECT_TRUE(h.Win);
  // Unlike the chat line's date, which stays a string, EndDate is a parsed DateTime. Its offset
  // must survive the parsing, so the text comes back unchanged.
  EXPECT_EQ(h.EndDate.ToString(), "2024-03-01T21:15:30+03:30");
  EXPECT_EQ(h.CoinPrize, 40);
  EXPECT_EQ(h.GainedScore, 12);
  ASSERT_EQ(h.Players.size(), 2u);
  EXPECT_EQ(h.Players[1].DisplayName, "b");
  EXPECT_FALSE(histories.value.GameHistories[1].Win);  // "Win" is not the wire name

  // Parse returns an optional; dereferencing it directly is fine for this fixed text, which has a
  // form Parse accepts. Other input needs a check first.
  GameHistoryModel written{.GameId = "h",
                           .GameType = GameType::Ranked,
                           .Win = true,
                           .EndDate = *dana::wire::DateTime::Parse("2024-03-01T21:15:30+03:30")};
  // GameType is written by name, and Win under "Won". The members not set above still appear, with
  // 0 and an empty list, so a reader can count on finding them.
  EXPECT_EQ(
      ToJsonText(written, {.indent = -1}),
      R"({"GameId":"h","GameType":"Ranked","Won":true,"EndDate":"2024-03-01T21:15:30+03:30","CoinPrize":0,)"
      R"("GainedScore":0,"Players":[]})");
}

TEST_F(MatchRecords, JoinAsViewerBodyHoldsTheGameId) {
  // The body is an object with one member, not a bare string, even though it carries a single id.
  EXPECT_EQ(ToJsonText(JoinAsViewerDto{"g-7"}), "{\n  \"GameId\": \"g-7\"\n}");
}

}  // namespace
