// The REST envelope and result records against hand-written JSON.
#include <gtest/gtest.h>

#include "rest/RequestResult.h"
#include "rest/ResponsePacket.h"
#include "rest/ResultCode.h"

namespace {

using dana::rest::RequestArrayResult;
using dana::rest::RequestResult;
using dana::rest::ResponsePacket;
using dana::rest::ResultCode;
using dana::wire::FromJsonText;
using dana::wire::ToJsonText;

TEST(EnvelopeRecords, ReadsMessageCodeAndModel) {
  auto packet = FromJsonText<ResponsePacket>(
      R"({"Message": "پیام", "Code": "GeneralError", "Model": {"b": 1, "a": 2}})");
  ASSERT_TRUE(packet.ok);
  EXPECT_EQ(packet.value.Message, "پیام");
  EXPECT_EQ(packet.value.Result, ResultCode::GeneralError);
  // Data must keep the key order of the source text. A container that sorts its keys, as plain
  // nlohmann::json does, would give "a" before "b" here.
  EXPECT_EQ(packet.value.Data.dump(), R"({"b":1,"a":2})");

  // An explicit null is accepted for both Message and Model and leaves them empty. The code is
  // given as the number 0 this time, and the keys in small letters.
  auto empty = FromJsonText<ResponsePacket>(R"({"message": null, "code": 0, "model": null})");
  ASSERT_TRUE(empty.ok);
  EXPECT_FALSE(empty.value.Message.has_value());
  EXPECT_EQ(empty.value.Result, ResultCode::Ok);
  EXPECT_TRUE(empty.value.Data.is_null());
}

TEST(EnvelopeRecords, ReadsEveryResultCodeByNameInAnyCaseAndByNumber) {
  struct Case {
    const char* name;
    int number;
    ResultCode code;
  };
  // The numbers have gaps, at 7 and from 13 to 15, so a code's number cannot be taken from its
  // position in this list. The explicit numbers catch a shift if an enumerator is added or
  // removed.
  const Case cases[] = {
      {"Ok", 0, ResultCode::Ok},
      {"GeneralError", 1, ResultCode::GeneralError},
      {"NotFound", 2, ResultCode::NotFound},
      {"TargetWebServerAccessFailed", 3, ResultCode::TargetWebServerAccessFailed},
      {"InvalidToken", 4, ResultCode::InvalidToken},
      {"InvalidRefreshToken", 5, ResultCode::InvalidRefreshToken},
      {"LoginError", 6, ResultCode::LoginError},
      {"CreateAccountError", 8, ResultCode::CreateAccountError},
      {"SetNewPasswordError", 9, ResultCode::SetNewPasswordError},
      {"ForgotPasswordError", 10, ResultCode::ForgotPasswordError},
      {"RequestLoginError", 11, ResultCode::RequestLoginError},
      {"ChangePasswordError", 12, ResultCode::ChangePasswordError},
      {"VerifyLoginCodeError", 16, ResultCode::VerifyLoginCodeError},
      {"LoginByPasswordError", 17, ResultCode::LoginByPasswordError},
      {"VoiceServerIsUnavailable", 18, ResultCode::VoiceServerIsUnavailable},
      {"TheUserAlreadyIsInGame", 19, ResultCode::TheUserAlreadyIsInGame},
  };
  for (const auto& c : cases) {
    std::string lower = c.name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Each code is tried in three spellings. For the second row these are "GeneralError" and
    // "generalerror", both with their JSON quotes, and the bare number 1.
    for (const std::string& code :
         {std::string("\"") + c.name + "\"", "\"" + lower + "\"", std::to_string(c.number)}) {
      auto packet = FromJsonText<ResponsePacket>(R"({"Code": )" + code + "}");
      ASSERT_TRUE(packet.ok);
      EXPECT_EQ(packet.value.Result, c.code) << code;
    }
  }
}

TEST(EnvelopeRecords, WritesTheEnvelopeWithCodeAsNumberAndWithoutNulls) {
  ResponsePacket packet;
  packet.Result = ResultCode::InvalidToken;
  // Message and Data are still empty and are left out, but Code is written whatever its value. It
  // goes out as a number although the reader also takes names.
  EXPECT_EQ(ToJsonText(packet), "{\n  \"Code\": 4\n}");
  packet.Message = "x";
  packet.Data = dana::wire::Json::parse(R"({"AccessToken": "t"})");
  EXPECT_EQ(ToJsonText(packet), R"({
  "Message": "x",
  "Code": 4,
  "Model": {
    "AccessToken": "t"
  }
})");
}

struct Payload {
  int Value = 0;
};
// Ties the member to its wire name, which is what lets ToJsonText and ReadRecord handle Payload,
// also when it sits inside a result or a vector.
DANA_RECORD(Payload, (Value, "Value"))

TEST(EnvelopeRecords, ResultsAreWrittenWithTheEnvelopeNames) {
  RequestResult<Payload> single{.Message = std::nullopt, .Result = ResultCode::Ok, .Data = {3}};
  EXPECT_TRUE(single.Success());
  EXPECT_EQ(ToJsonText(single, {.indent = -1}), R"({"Code":0,"Model":{"Value":3}})");

  // Success() is false here because Result is not Ok; the rows in Data make no difference to it.
  RequestArrayResult<Payload> list{.Message = "m", .Result = ResultCode::NotFound, .Data = {{1}, {2}}};
  EXPECT_FALSE(list.Success());
  EXPECT_EQ(ToJsonText(list, {.indent = -1}),
            R"({"Message":"m","Code":2,"Model":[{"Value":1},{"Value":2}]})");

  // Data was never set, yet it is written as false: only null or unset members are dropped, not
  // values that equal their default.
  RequestResult<bool> flag;
  flag.Result = ResultCode::GeneralError;
  EXPECT_EQ(ToJsonText(flag, {.indent = -1}), R"({"Code":1,"Model":false})");
}

TEST(EnvelopeRecords, ModelConvertsToTheCallersRecord) {
  // Reading takes two steps: the envelope keeps Model as raw JSON, and ReadRecord then converts it
  // to the type the caller asks for. The two rows spell the key as "value" and "VALUE" to show
  // that case is ignored at this level too.
  auto packet = FromJsonText<ResponsePacket>(R"({"Code": "ok", "Model": [{"value": 1}, {"VALUE": 2}]})");
  ASSERT_TRUE(packet.ok);
  auto list = dana::wire::ReadRecord<std::vector<Payload>>(packet.value.Data);
  ASSERT_TRUE(list.ok);
  ASSERT_EQ(list.value.size(), 2u);
  EXPECT_EQ(list.value[1].Value, 2);
}

TEST(EnvelopeRecords, ReadsFromEitherKindOfParsedDocument) {
  // The input is a plain nlohmann::json, not the dana::wire::Json used for Data. ReadRecord has to
  // accept both, and the Model taken from this document must still be readable as a Payload
  // afterwards.
  auto packet = dana::wire::ReadRecord<ResponsePacket>(
      nlohmann::json::parse(R"({"Code": "NotFound", "Message": "m", "Model": {"Value": 5}})"));
  ASSERT_TRUE(packet.ok);
  EXPECT_EQ(packet.value.Result, ResultCode::NotFound);
  EXPECT_EQ(dana::wire::ReadRecord<Payload>(packet.value.Data).value.Value, 5);
  // A null model (the bool endpoints) is nothing to read.
  EXPECT_FALSE(dana::wire::ReadRecord<Payload>(dana::wire::Json()).ok);
}

}  // namespace
