// The JSON encoding of the hub protocol: records, message reading and writing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hubs/HubProtocol.h"

namespace dana::hubs {
namespace {

using wire::Json;

// Feeds the buffer as a transport would, in pieces that need not line up with records.
TEST(RecordBufferTest, SplitsJoinsAndKeepsUnfinishedRecords) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> records;
    // Characters held back after the last piece because no separator has followed them yet.
    std::size_t pending;
  };
  // A string and not a char, so that it can be joined to the literals below with +.
  const std::string rs(1, kRecordSeparator);
  const std::vector<Case> cases = {
      {"one record", {"{\"type\":6}" + rs}, {"{\"type\":6}"}, 0},
      {"several in one piece", {"a" + rs + "b" + rs + "c" + rs}, {"a", "b", "c"}, 0},
      {"one split over three pieces", {"{\"ty", "pe\":", "6}" + rs}, {"{\"type\":6}"}, 0},
      {"the end of one and a part of the next", {"ab", "c" + rs + "de"}, {"abc"}, 2},
      {"an empty record", {rs}, {""}, 0},
      {"no separator yet", {"abc"}, {}, 3},
  };
  for (const Case& c : cases) {
    // The buffer is new for each case but is kept across its pieces, and Append adds to `records`
    // without clearing it. For "ab" then "c", separator, "de": the first piece is held, the second
    // completes "abc", and "de" leaves 2 pending.
    RecordBuffer buffer;
    std::vector<std::string> records;
    for (const std::string& piece : c.pieces) ASSERT_TRUE(buffer.Append(piece, records)) << c.name;
    EXPECT_EQ(records, c.records) << c.name;
    EXPECT_EQ(buffer.Pending(), c.pending) << c.name;
  }
}

TEST(RecordBufferTest, AnUnfinishedRecordPastTheBoundIsRefusedAndForgotten) {
  // With a bound of 8, the first 5 characters fit, and 4 more would make 9, so Append refuses
  // them. What was held is dropped as well: the next record comes out as "ok" and not with "12345"
  // in front.
  RecordBuffer buffer(8);
  std::vector<std::string> records;
  EXPECT_TRUE(buffer.Append("12345", records));
  EXPECT_FALSE(buffer.Append("6789", records));
  EXPECT_EQ(buffer.Pending(), 0u);
  EXPECT_TRUE(buffer.Append(std::string("ok") + kRecordSeparator, records));
  EXPECT_EQ(records, std::vector<std::string>{"ok"});
}

TEST(HubProtocolTest, ReadsEveryMessageTypeTheClientHandles) {
  // The headers are accepted without being checked here. The arguments stay JSON, since their
  // types depend on the target.
  auto invocation =
      ParseMessage(R"({"type":1,"target":"GameUpdated","arguments":[{"id":"g"}],"headers":{"a":"b"}})");
  ASSERT_TRUE(invocation.message) << invocation.error;
  EXPECT_EQ(invocation.message->type, MessageType::Invocation);
  EXPECT_EQ(invocation.message->target, "GameUpdated");
  // No id means the sender does not wait for a completion.
  EXPECT_FALSE(invocation.message->invocationId);
  EXPECT_EQ(invocation.message->arguments, Json::parse(R"([{"id":"g"}])"));

  auto withId = ParseMessage(R"({"type":1,"invocationId":"7","target":"X","arguments":[]})");
  ASSERT_TRUE(withId.message);
  EXPECT_EQ(withId.message->invocationId, "7");

  auto completion = ParseMessage(R"({"type":3,"invocationId":"1","result":42})");
  ASSERT_TRUE(completion.message);
  EXPECT_EQ(completion.message->result, Json(42));
  // A completion carries a result or an error, and the reader can tell which by whether the error
  // is set.
  EXPECT_FALSE(completion.message->error);

  auto failed = ParseMessage(R"({"type":3,"invocationId":"1","error":"It failed"})");
  ASSERT_TRUE(failed.message);
  EXPECT_EQ(failed.message->error, "It failed");

  auto close = ParseMessage(R"({"type":7,"error":"Bye","allowReconnect":true})");
  ASSERT_TRUE(close.message);
  EXPECT_EQ(close.message->error, "Bye");
  EXPECT_TRUE(close.message->allowReconnect);

  auto cleanClose = ParseMessage(R"({"type":7})");
  ASSERT_TRUE(cleanClose.message);
  EXPECT_FALSE(cleanClose.message->error);
  // Left out of the message, the flag reads as false.
  EXPECT_FALSE(cleanClose.message->allowReconnect);

  EXPECT_TRUE(ParseMessage(R"({"type":6})").message);
}

TEST(HubProtocolTest, RefusesMalformedMessagesWithAReason) {
  // Each text breaks one rule. None may throw out of ParseMessage, since an exception would end
  // the test here; the deeply nested one checks that depth is refused as well.
  const std::vector<std::string> bad = {
      "",
      "not json",
      "[1,2]",
      R"({"target":"X","arguments":[]})",             // no type
      R"({"type":"1","target":"X","arguments":[]})",  // type as text
      R"({"type":1,"arguments":[]})",                 // no target
      R"({"type":1,"target":5,"arguments":[]})",      // target not a text
      R"({"type":1,"target":"X"})",                   // no arguments
      R"({"type":1,"target":"X","arguments":{}})",    // arguments not an array
      R"({"type":1,"invocationId":3,"target":"X","arguments":[]})",
      R"({"type":3})",                                            // completion without id
      R"({"type":3,"invocationId":"1","result":1,"error":"e"})",  // both result and error
      R"({"type":7,"error":5})",
      R"({"type":7,"allowReconnect":"yes"})",
      R"({"type":42})",
      std::string(300, '[') + std::string(300, ']'),  // nested past the limit
  };
  for (const std::string& record : bad) {
    ParsedMessage parsed = ParseMessage(record);
    EXPECT_FALSE(parsed.message) << record;
    // The reason must not be empty, so a caller always has something to report.
    EXPECT_FALSE(parsed.error.empty()) << record;
  }
}

TEST(HubProtocolTest, HandshakeResponses) {
  // An empty return means the server accepted the handshake, and any text is the reason it did
  // not.
  EXPECT_FALSE(ParseHandshakeResponse("{}"));
  EXPECT_EQ(ParseHandshakeResponse(R"({"error":"Requested protocol 'x' is not available."})"),
            "Requested protocol 'x' is not available.");
  // An answer that cannot be read counts as a refusal and must not pass for acceptance.
  EXPECT_TRUE(ParseHandshakeResponse("garbage"));
}

TEST(HubProtocolTest, WritesMessagesEndedByTheSeparator) {
  const std::string rs(1, kRecordSeparator);
  // The checks compare whole strings, so they also fix the order of the fields and the closing
  // separator.
  EXPECT_EQ(WriteHandshakeRequest(), R"({"protocol":"json","version":1})" + rs);
  EXPECT_EQ(WriteInvocation(std::string("0"), "SendGift", Json::array({8, 3})),
            R"({"type":1,"invocationId":"0","target":"SendGift","arguments":[8,3]})" + rs);
  // Without an id the field is left out, not written as null. Null arguments are written as an
  // empty array, because the reader above refuses an invocation whose arguments are not an array.
  EXPECT_EQ(WriteInvocation(std::nullopt, "Like", Json()),
            R"({"type":1,"target":"Like","arguments":[]})" + rs);
  EXPECT_EQ(WriteCompletion("4", std::string("no")), R"({"type":3,"invocationId":"4","error":"no"})" + rs);
  EXPECT_EQ(WritePing(), R"({"type":6})" + rs);
  EXPECT_EQ(WriteClose(std::string("x"), true), R"({"type":7,"error":"x","allowReconnect":true})" + rs);
  // Text that is not UTF-8 is replaced, never thrown on.
  EXPECT_NO_THROW(WriteInvocation(std::nullopt, "SendMessage", Json::array({std::string("\xff\xfe")})));
}

}  // namespace
}  // namespace dana::hubs
