/*
 * Runs MaskCredentials over a table of log texts and compares the whole result, so a case fails
 * when a secret survives and also when the text around it changes. The inputs cover JSON bodies,
 * JSON nested in a JSON string, URLs, a bearer header and plain messages.
 */
#include <gtest/gtest.h>

#include "app/CredentialMask.h"

namespace dana::app {
namespace {

TEST(CredentialMaskTest, MasksCredentialsAndKeepsEverythingElse) {
  // The value counts as well as the key: "Code" keeps the quoted Ok and the bare 4, but the quoted
  // 48213 becomes ***. The input need not be complete JSON either: a body cut off inside a token
  // is still masked. A bare number such as 123456 turns into a bare ***, so masked output is not
  // always valid JSON.
  const struct {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"sign-in body", R"({"MobileNumber":"09121234567","Password":"hunter2","Platform":1})",
       R"({"MobileNumber":"09121234567","Password":"***","Platform":1})"},
      {"indented password change", "{\n  \"NewPassword\" : \"n e w\",\n  \"OldPassword\": \"old\"\n}",
       "{\n  \"NewPassword\" : \"***\",\n  \"OldPassword\": \"***\"\n}"},
      {"tokens inside the envelope, result code kept",
       R"({"Code":"Ok","Model":{"AccessToken":"eyJ.a.b","RefreshToken":"r-1"},"Message":null})",
       R"({"Code":"Ok","Model":{"AccessToken":"***","RefreshToken":"***"},"Message":null})"},
      {"numeric result code kept", R"({"Code":4,"Message":"x"})", R"({"Code":4,"Message":"x"})"},
      {"one-time code masked", R"({"Code":"48213","LoginId":7})", R"({"Code":"***","LoginId":7})"},
      {"reset key", R"({"ResetPasswordKey":"k-9","UserId":3})", R"({"ResetPasswordKey":"***","UserId":3})"},
      {"camel case of the hubs", R"({"accessToken":"t","notificationToken":"fcm:1"})",
       R"({"accessToken":"***","notificationToken":"***"})"},
      {"escaped quote inside the value", R"({"Password":"a\"b,\"c"})", R"({"Password":"***"})"},
      {"number as password", R"({"Password": 123456})", R"({"Password": ***})"},
      {"JSON inside a JSON string", R"({"body":"{\"Password\":\"s3\",\"a\":1}"})",
       R"({"body":"{\"Password\":\"***\",\"a\":1}"})"},
      {"cut-off body", R"({"RefreshToken":"abc.def)", R"({"RefreshToken":"***)"},
      {"query values", "wss://h/signalr/main?id=1&access_token=abc.def&v=2",
       "wss://h/signalr/main?id=1&access_token=***&v=2"},
      {"query code", "/api/v1/Accounts/Verify?code=1234&x=1", "/api/v1/Accounts/Verify?code=***&x=1"},
      {"bearer header", "Authorization: Bearer eyJhbGciOi.x-y_z", "Authorization: Bearer ***"},
      {"empty token kept", R"({"AccessToken":""})", R"({"AccessToken":""})"},
      {"message without credentials", "AuthenticationRepository:: Login:: Login request sent!",
       "AuthenticationRepository:: Login:: Login request sent!"},
      {"record without credentials", R"({"UserId":5,"DisplayName":"علی","Token count":"2"})",
       R"({"UserId":5,"DisplayName":"علی","Token count":"2"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides are compared as UTF-8 bytes, so the Persian display name has to come back
    // unchanged.
    EXPECT_EQ(MaskCredentials(QString::fromUtf8(c.in)).toStdString(), c.out);
  }
}

}  // namespace
}  // namespace dana::app
