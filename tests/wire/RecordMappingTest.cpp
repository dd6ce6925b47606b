// Behaviour of the record mapping itself, on small records declared here.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "wire/Record.h"

namespace mapping {

// No enumerator is 0, so the Shade fields below need an explicit default; value-initialising them
// would give a number without a name.
enum class Shade : std::int32_t { Green = 1, Blue = 2, Red = 3 };
// This list supplies the names used for reading and writing Shade as text. Plain has no such list,
// so it can be read from numbers only.
DANA_ENUM(Shade, Green, Blue, Red)

enum class Plain : std::int32_t { Zero = 0, One = 1 };  // no names declared

struct Inner {
  std::int32_t Value = 0;
  std::string Label;
};
// The record and member names given here reappear in warnings, as in "Inner.Value".
DANA_RECORD(Inner, (Value, "Value"), (Label, "Label"))

struct Base {
  // Id sits in a base without a mapping of its own; Sample lists it to show that an inherited
  // member can be mapped.
  std::int64_t Id = 0;
};

// Holds the different kinds of field the mapping supports, so that one record can serve all the
// tests of the fixture. The defaults matter: a missing, null or wrong value leaves a field at its
// default, and the tests compare against that.
struct Sample : Base {
  // The JSON name is "Num", unlike the field name, so tests can tell which of the two the mapping
  // uses.
  std::int32_t Number = 0;
  std::string Name;
  bool Flag = false;
  float Seconds = 0;
  // NamedShade and NumberShade share a type and differ only in how they are written: the first as
  // a name, the second as a number. Reading accepts both forms for either field.
  Shade NamedShade = Shade::Green;
  Shade NumberShade = Shade::Green;
  Plain PlainValue = Plain::Zero;
  // An empty optional is left out when written, while a plain field holding 0 is still written.
  std::optional<std::int32_t> Port;
  std::optional<std::int64_t> Requester;
  std::vector<std::int32_t> Indexes;
  std::vector<Inner> Items;
  std::optional<Inner> Detail;
  Inner Nested;
  // std::map sorts by numeric key, which fixes the order of the written members.
  std::map<std::int64_t, std::int32_t> ByUser;
  dana::wire::DateTime When;
  dana::wire::Json Any;
};
// The order of this list is the order in which members are written. The marker Named makes an
// enumeration go out as its name instead of its number.
DANA_RECORD(Sample, (Id, "Id"), (Number, "Num"), (Name, "Name"), (Flag, "Flag"), (Seconds, "Seconds"),
            (NamedShade, "NamedShade", Named), (NumberShade, "NumberShade"), (PlainValue, "PlainValue"),
            (Port, "Port"), (Requester, "Requester"), (Indexes, "Indexes"), (Items, "Items"),
            (Detail, "Detail"), (Nested, "Nested"), (ByUser, "ByUser"), (When, "When"), (Any, "Any"))

}  // namespace mapping

namespace {

using dana::wire::FromJsonText;
using dana::wire::ToJsonText;
using dana::wire::testing::LogCapture;
using mapping::Sample;
using mapping::Shade;

// Shared path of the mapping tests: a text goes through Read, then the test checks the record and
// the warnings gathered in log. GoogleTest builds a new fixture object for each test, but cases
// looped inside one test share the same log and have to clear it themselves.
class RecordMapping : public ::testing::Test {
 protected:
  // For texts whose record as a whole must be readable, even when single members are wrong. It
  // uses EXPECT because a fatal ASSERT needs a function that returns void; after a failure the
  // value is still returned and the test goes on.
  Sample Read(const std::string& text) {
    auto result = FromJsonText<Sample>(text);
    EXPECT_TRUE(result.ok) << text;
    return result.value;
  }
  LogCapture log;
};

// Num is 3 and not 77, although "Number" is the name of the C++ field: only declared names count,
// in any case.
TEST_F(RecordMapping, MatchesNamesWithoutRegardToCaseAndUsesDeclaredNames) {
  Sample s = Read(R"({"ID": 9, "num": 3, "NAME": "x", "fLaG": true, "Number": 77})");
  EXPECT_EQ(s.Id, 9);  // a member of the base record
  EXPECT_EQ(s.Number, 3);
  EXPECT_EQ(s.Name, "x");
  EXPECT_TRUE(s.Flag);
  EXPECT_EQ(log.Count(), 0u);  // "Number" is not a declared name: ignored silently
}

// Null counts as absent even for plain numbers, strings and nested records. It is not a wrong
// type, so nothing is logged.
TEST_F(RecordMapping, IgnoresUnknownMembersAndKeepsDefaultsOfMissingAndNullOnes) {
  Sample s =
      Read(R"({"Unknown": {"deep": [1, 2]}, "Name": null, "Num": null, "Port": null, "Nested": null})");
  EXPECT_EQ(s.Number, 0);
  EXPECT_EQ(s.Name, "");
  EXPECT_FALSE(s.Port.has_value());
  EXPECT_FALSE(s.Detail.has_value());
  EXPECT_EQ(s.Nested.Value, 0);
  EXPECT_TRUE(s.Any.is_null());
  EXPECT_EQ(log.Count(), 0u);
}

// A wrong member does not make the read fail: Read still expects ok, and the only trace is one
// warning.
TEST_F(RecordMapping, WrongTypeLeavesTheFieldAtItsDefaultAndLogsOnceNamingRecordAndMember) {
  struct Case {
    const char* json;
    const char* member;
  };
  // The range cases guard against silent wrapping. 3000000000 is above 2147483647, the 32-bit
  // maximum, and 18446744073709551615 is 2^64 - 1, which a plain cast to signed 64 bits would turn
  // into -1. One bad element in an array, such as "two", drops the whole array rather than leaving
  // a shorter one with shifted positions.
  const Case cases[] = {
      {R"({"Num": "3"})", "Sample.Num"},                 // string where a number is declared
      {R"({"Num": 3.5})", "Sample.Num"},                 // not an integer
      {R"({"Num": 3000000000})", "Sample.Num"},          // outside 32 bits
      {R"({"Num": 1e300})", "Sample.Num"},               // far outside any integer
      {R"({"Id": 9.3e18})", "Sample.Id"},                // just outside 64 bits
      {R"({"Id": 18446744073709551615})", "Sample.Id"},  // unsigned, outside signed 64 bits
      {R"({"Seconds": 1e300})", "Sample.Seconds"},       // outside float
      {R"({"Name": 12})", "Sample.Name"},                // number where a string is declared
      {R"({"Flag": 1})", "Sample.Flag"},                 // number where a boolean is declared
      {R"({"Indexes": {"a": 1}})", "Sample.Indexes"},    // object where an array is declared
      {R"({"Indexes": [1, "two", 3]})", "Sample.Indexes"},
      {R"({"Items": [{"Value": 1}, 5]})", "Sample.Items"},
      {R"({"Nested": [1]})", "Sample.Nested"},  // array where an object is declared
      {R"({"Detail": "none"})", "Sample.Detail"},
      {R"({"Port": "80"})", "Sample.Port"},
      {R"({"ByUser": [1, 2]})", "Sample.ByUser"},
      {R"({"When": "yesterday"})", "Sample.When"},
      {R"({"When": 1700000000})", "Sample.When"},
      {R"({"NamedShade": "Purple"})", "Sample.NamedShade"},
      {R"({"NamedShade": true})", "Sample.NamedShade"},
  };
  for (const auto& c : cases) {
    // Without this the second case would see two lines and fail the count below.
    log.Clear();
    Sample s = Read(c.json);
    const Sample fresh{};
    // Comparing the written text of both records also shows whether a bad member disturbed some
    // other field, and needs no equality operator on Sample.
    EXPECT_EQ(ToJsonText(s), ToJsonText(fresh)) << c.json;
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << c.json;
    EXPECT_EQ(lines[0].level, dana::wire::LogLevel::Warning);
    // The warning uses the declared JSON name, so it says "Sample.Num" and not "Sample.Number".
    EXPECT_NE(lines[0].text.find(c.member), std::string::npos) << lines[0].text;
  }
}

// An element that is an object keeps its place and loses only the bad member. An element that is
// no object at all, like the 5 in the test above, costs the whole list.
TEST_F(RecordMapping, AWrongMemberOfANestedRecordLosesOnlyThatMember) {
  Sample s =
      Read(R"({"Num": 4, "Items": [{"Value": "x", "Label": "kept"}], "Nested": {"Value": 2, "Label": 3}})");
  EXPECT_EQ(s.Number, 4);
  ASSERT_EQ(s.Items.size(), 1u);
  EXPECT_EQ(s.Items[0].Value, 0);
  EXPECT_EQ(s.Items[0].Label, "kept");
  EXPECT_EQ(s.Nested.Value, 2);
  auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The warning names the record that directly holds the member, here Inner, and not the outer
  // Sample.
  EXPECT_NE(lines[0].text.find("Inner.Value"), std::string::npos);
  EXPECT_NE(lines[1].text.find("Inner.Label"), std::string::npos);
}

TEST_F(RecordMapping, ReadsEnumerationsFromNamesInAnyCaseOrFromNumbers) {
  struct Case {
    const char* value;
    Shade expected;
  };
  // Besides names in any case, a number inside a string and a float without a fraction are
  // accepted: "3" and 3.0 both give Red.
  const Case cases[] = {{"\"Blue\"", Shade::Blue}, {"\"blue\"", Shade::Blue}, {"\"RED\"", Shade::Red},
                        {"2", Shade::Blue},        {"\"3\"", Shade::Red},     {"3.0", Shade::Red}};
  for (const auto& c : cases) {
    // The same value goes into both fields, for example {"NamedShade": "Blue", "NumberShade":
    // "Blue"}, since the Named marker must not affect reading.
    Sample s = Read(std::string(R"({"NamedShade": )") + c.value + R"(, "NumberShade": )" + c.value + "}");
    EXPECT_EQ(s.NamedShade, c.expected) << c.value;
    EXPECT_EQ(s.NumberShade, c.expected) << c.value;
  }
  EXPECT_EQ(log.Count(), 0u);

  // A number without a declared name is still read; an unknown name is a wrong value.
  EXPECT_EQ(static_cast<int>(Read(R"({"NamedShade": 9})").NamedShade), 9);
  EXPECT_EQ(Read(R"({"PlainValue": 1})").PlainValue, mapping::Plain::One);
  EXPECT_EQ(Read(R"({"PlainValue": "One"})").PlainValue, mapping::Plain::Zero);  // no names: only numbers
  EXPECT_EQ(Read(R"({"NamedShade": "Purple"})").NamedShade, Shade::Green);
  // The two warnings come from "One" for PlainValue and "Purple" for NamedShade. The unnamed 9 and
  // the plain 1 are valid and log nothing.
  EXPECT_EQ(log.Count(), 2u);
}

TEST_F(RecordMapping, ReadsOptionalIntegersFromNullAbsenceOrNumbers) {
  EXPECT_FALSE(Read("{}").Port.has_value());
  EXPECT_FALSE(Read(R"({"Port": null})").Port.has_value());
  // Zero is a real value and must stay distinct from absence. An empty optional never equals a
  // plain number, so this line also fails if Port was not set.
  EXPECT_EQ(Read(R"({"Port": 0})").Port, 0);
  EXPECT_EQ(Read(R"({"Port": 7777})").Port, 7777);
  EXPECT_EQ(Read(R"({"Requester": 9007199254740993})").Requester, 9007199254740993LL);
  EXPECT_EQ(log.Count(), 0u);
}

// JSON member names are always strings, so the keys have to be parsed back into signed 64-bit
// numbers. The last key is beyond the exact range of a double.
TEST_F(RecordMapping, ReadsMapsKeyedByUserIdFromDecimalMemberNames) {
  Sample s = Read(R"({"ByUser": {"15": 2, "16": 0, "-3": 1, "9007199254740993": 4}})");
  EXPECT_EQ(s.ByUser,
            (std::map<std::int64_t, std::int32_t>{{15, 2}, {16, 0}, {-3, 1}, {9007199254740993LL, 4}}));
  EXPECT_EQ(log.Count(), 0u);
}

// Maps are more forgiving than arrays, because an entry is found by its key and not its position.
// The keys must be decimal as a whole: "16x" is not cut to 16, and "+4" is refused although "-3"
// is accepted. Five bad entries still give a single warning.
TEST_F(RecordMapping, DropsOnlyTheMapEntriesWithABadKeyOrValueAndLogsOnce) {
  Sample s = Read(R"({"ByUser": {"15": 2, "abc": 1, "16x": 1, "": 1, "+4": 1, "17": "x", "18": 3}})");
  EXPECT_EQ(s.ByUser, (std::map<std::int64_t, std::int32_t>{{15, 2}, {18, 3}}));
  auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("Sample.ByUser"), std::string::npos);
}

TEST_F(RecordMapping, ReadsTimesKeepingTheirOffset) {
  Sample s = Read(R"({"When": "2024-03-01T10:00:00+03:30"})");
  ASSERT_TRUE(s.When.offset.has_value());
  // The offset is counted in minutes: 3 hours 30 minutes is 3 * 60 + 30 = 210.
  EXPECT_EQ(s.When.offset->count(), 210);
  EXPECT_EQ(s.When.ToString(), "2024-03-01T10:00:00+03:30");
  // Dropping the offset keeps the clock reading of 10:00; it does not convert to UTC, which would
  // give 06:30.
  EXPECT_EQ(s.When.WithoutOffset().ToString(), "2024-03-01T10:00:00");
}

TEST_F(RecordMapping, KeepsAnyJsonValueAsItCame) {
  Sample s = Read(R"({"Any": {"b": 1, "a": [true, null]}})");
  // "b" stays ahead of "a": the JSON type keeps members in the order they came, where a sorted one
  // would swap them.
  EXPECT_EQ(s.Any.dump(), R"({"b":1,"a":[true,null]})");
}

// The byte \xff can never occur in valid UTF-8, and text after a complete object is an error too.
// These texts call FromJsonText directly because Read expects ok.
TEST_F(RecordMapping, MalformedTextIsReportedWithoutThrowing) {
  const char* texts[] = {"", "{", "{\"Num\": }", "<html>error</html>", "{\"Name\": \"\xff\"}", "{} trailing"};
  for (const char* text : texts) {
    auto result = FromJsonText<Sample>(text);
    EXPECT_FALSE(result.ok) << text;
    // Even after a failed parse the result holds a usable record with default values.
    EXPECT_EQ(result.value.Number, 0);
  }
}

TEST_F(RecordMapping, RefusesTextsNestedDeeperThanTheLimit) {
  // Builds a record whose "Any" holds the given number of nested arrays; a depth of 2 gives [[]].
  auto nested = [](int depth) {
    return R"({"Num": 1, "Any": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
  };
  // The record itself is one level; "Any" brings the rest.
  EXPECT_TRUE(FromJsonText<Sample>(nested(dana::wire::kMaxJsonDepth - 1)).ok);
  // With the record's own level this makes kMaxJsonDepth + 1, the first depth that is refused.
  EXPECT_FALSE(FromJsonText<Sample>(nested(dana::wire::kMaxJsonDepth)).ok);
  EXPECT_FALSE(FromJsonText<Sample>(nested(1'000'000)).ok);  // would exhaust the stack when copied
  // Brackets inside strings do not count.
  auto text = FromJsonText<Sample>(R"({"Name": ")" + std::string(10'000, '[') + R"(\"]"})");
  ASSERT_TRUE(text.ok);
  // 10,000 opening brackets, one escaped quote and one closing bracket make 10,002 characters. The
  // escaped quote must not end the string early, or the bracket after it would be counted as
  // nesting.
  EXPECT_EQ(text.value.Name.size(), 10'002u);
}

// A wrong member is survivable, but a wrong top-level value leaves no record to fill, so the
// result is not ok and one warning is logged.
TEST_F(RecordMapping, TopLevelValueOfTheWrongShapeIsNotOk) {
  for (const char* text : {"[]", "3", "\"text\""}) {
    log.Clear();
    EXPECT_FALSE(FromJsonText<Sample>(text).ok) << text;
    EXPECT_EQ(log.Count(), 1u) << text;
  }
  log.Clear();
  EXPECT_FALSE(FromJsonText<Sample>("null").ok);  // nothing to read, which is not a wrong type
  EXPECT_EQ(log.Count(), 0u);
  // The top level may also be a list of records, and names inside it still match in any case.
  auto list = FromJsonText<std::vector<mapping::Inner>>(R"([{"value": 1}, {"VALUE": 2}])");
  ASSERT_TRUE(list.ok);
  ASSERT_EQ(list.value.size(), 2u);
  EXPECT_EQ(list.value[1].Value, 2);
}

// Port, Detail and Any stay unset and are missing from the expected text, while PlainValue 0 and
// the empty Label are written.
TEST_F(RecordMapping, WritesDeclaredNamesInDeclaredOrderLeavingNullsOut) {
  Sample s;
  s.Id = 5;
  s.Number = 3;
  s.Name = "نام";
  s.Flag = true;
  // 1.5 is exact in binary, so the float prints without stray digits.
  s.Seconds = 1.5f;
  s.NamedShade = Shade::Blue;
  s.NumberShade = Shade::Red;
  s.Requester = 12;
  s.Indexes = {0, 3};
  s.Items = {{1, "a"}};
  s.Nested = {2, ""};
  // Inserted as 16, 15 but written as 15, 16, because the map sorts its keys.
  s.ByUser = {{16, 0}, {15, 2}};
  // The fraction must come back as .25, neither padded with zeros nor dropped.
  s.When = *dana::wire::DateTime::Parse("2024-03-01T10:00:00.25+03:30");
  EXPECT_EQ(ToJsonText(s), R"({
  "Id": 5,
  "Num": 3,
  "Name": "نام",
  "Flag": true,
  "Seconds": 1.5,
  "NamedShade": "Blue",
  "NumberShade": 3,
  "PlainValue": 0,
  "Requester": 12,
  "Indexes": [
    0,
    3
  ],
  "Items": [
    {
      "Value": 1,
      "Label": "a"
    }
  ],
  "Nested": {
    "Value": 2,
    "Label": ""
  },
  "ByUser": {
    "15": 2,
    "16": 0
  },
  "When": "2024-03-01T10:00:00.25+03:30"
})");
}

// Falling back to the number keeps the value: the reader accepts 9 for NamedShade, so it survives
// writing and reading.
TEST_F(RecordMapping, WritesANamedEnumeratorWithoutANameAsItsNumber) {
  Sample s;
  s.NamedShade = static_cast<Shade>(9);
  EXPECT_EQ(dana::wire::ToJson(s)["NamedShade"], 9);
}

// The lowering applies to the JSON name, so Number becomes "num". Nested records are covered as
// well, but values such as "Green" are left alone.
TEST_F(RecordMapping, CamelCaseWritingLowersTheFirstLetterOfEveryDeclaredName) {
  Sample s;
  s.Detail = mapping::Inner{4, "x"};
  auto text = ToJsonText(s, {.camelCase = true, .indent = -1});
  EXPECT_EQ(text,
            R"({"id":0,"num":0,"name":"","flag":false,"seconds":0.0,"namedShade":"Green","numberShade":1,)"
            R"("plainValue":0,"indexes":[],"items":[],"detail":{"value":4,"label":"x"},"nested":{"value":0,)"
            R"("label":""},"byUser":{},"when":"1970-01-01T00:00:00"})");
  // and camelCase reads back through the case-insensitive reader
  auto back = FromJsonText<Sample>(text);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.value.Detail->Label, "x");
}

TEST_F(RecordMapping, WritingTextThatIsNotUtf8DoesNotThrow) {
  Sample s;
  // The space after \xff is needed: a hex escape runs on over hex digits, so a directly following
  // b would become part of it.
  s.Name = "bad \xff byte";
  std::string text;
  EXPECT_NO_THROW(text = ToJsonText(s));
  // Only the valid part is checked; the test does not fix what stands in place of the bad byte.
  EXPECT_NE(text.find("bad "), std::string::npos);
}

TEST_F(RecordMapping, RoundTripsThroughTheWriterAndReader) {
  Sample s;
  s.Id = -4;
  s.Port = 9;
  s.Items = {{1, "a"}, {2, "b"}};
  s.ByUser = {{1, 1}};
  s.Any = dana::wire::Json::parse(R"({"z": 1, "a": 2})");
  auto back = FromJsonText<Sample>(ToJsonText(s));
  ASSERT_TRUE(back.ok);
  // Comparing texts also covers the member order inside Any, where "z" must remain before "a".
  EXPECT_EQ(ToJsonText(back.value), ToJsonText(s));
}

}  // namespace
