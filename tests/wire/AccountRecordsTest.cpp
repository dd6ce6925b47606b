// Sign-in and account records against JSON written by hand from their tables.
#include <gtest/gtest.h>

#include "account/ChangePasswordDto.h"
#include "account/ForgotPasswordDto.h"
#include "account/GuestAccountDetailsResponse.h"
#include "account/LoginDto.h"
#include "account/LoginResponse.h"
#include "account/RefreshTokenDto.h"
#include "account/RequestLoginResponse.h"
#include "account/SetNewPasswordDto.h"
#include "account/VerifyLoginCodeDto.h"

namespace {

using namespace dana::account;
using dana::app::Platform;
using dana::wire::FromJsonText;
using dana::wire::ToJsonText;

// PhoneNumber goes out under the wire name "MobileNumber" and AndroidCafeBazaar as the bare number
// 1. The comparison is on exact text, so the member order and the default two-space indent are
// pinned along with the values.
TEST(AccountRecords, LoginDtoIsWrittenInOrderWithTheMobileNumberNameAndPlatformAsNumber) {
  LoginDto login{.EncryptedDeviceId = "Cux0awC9XvgHfs1SOi43bw==",
                 .PhoneNumber = "09121234567",
                 .Password = "secret",
                 .PlatformVersion = "1.2.0",
                 .Platform = Platform::AndroidCafeBazaar,
                 .AppMetricaUuid = "uuid-1"};
  EXPECT_EQ(ToJsonText(login), R"({
  "EncryptedDeviceId": "Cux0awC9XvgHfs1SOi43bw==",
  "MobileNumber": "09121234567",
  "Password": "secret",
  "PlatformVersion": "1.2.0",
  "Platform": 1,
  "AppMetricaUuid": "uuid-1"
})");
}

TEST(AccountRecords, LoginDtoLeavesUnsetMembersOut) {
  // EncryptedDeviceId, Password and AppMetricaUuid stay unset and must be missing from the text
  // rather than appear as null. Platform has no unset state here: it was not given either, yet its
  // default is still written as 0.
  LoginDto registration{.PhoneNumber = "09121234567", .PlatformVersion = "1.2.0"};
  EXPECT_EQ(ToJsonText(registration), R"({
  "MobileNumber": "09121234567",
  "PlatformVersion": "1.2.0",
  "Platform": 0
})");
}

TEST(AccountRecords, LoginDtoIsReadByTheServer) {
  // The keys start with a small letter and platform comes before platformVersion, so this passes
  // only if the reader matches names without regard to case and does not depend on the order in
  // which LoginDto is written.
  auto dto = FromJsonText<LoginDto>(
      R"({"encryptedDeviceId": "abc=", "mobileNumber": "09120000000", "platform": 2, "platformVersion": "1.0"})");
  ASSERT_TRUE(dto.ok);
  EXPECT_EQ(dto.value.EncryptedDeviceId, "abc=");
  EXPECT_EQ(dto.value.PhoneNumber, "09120000000");
  // A member absent from the JSON leaves its optional empty and does not make the read fail, since
  // ok was already required above.
  EXPECT_FALSE(dto.value.Password.has_value());
  EXPECT_EQ(dto.value.Platform, Platform::AndroidMyket);
  EXPECT_EQ(dto.value.PlatformVersion, "1.0");
}

TEST(AccountRecords, ResponsesAreRead) {
  auto tokens = FromJsonText<LoginResponse>(R"({"AccessToken": "a.b.c", "RefreshToken": "r-1"})");
  EXPECT_EQ(tokens.value.AccessToken, "a.b.c");
  EXPECT_EQ(tokens.value.RefreshToken, "r-1");

  auto guest =
      FromJsonText<GuestAccountDetailsResponse>(R"({"Avatar": "12", "DisplayName": "مهمان", "Level": 7})");
  EXPECT_EQ(guest.value.Avatar, "12");
  EXPECT_EQ(guest.value.DisplayName, "مهمان");
  EXPECT_EQ(guest.value.Level, 7);

  EXPECT_EQ(FromJsonText<ForgotPasswordResponse>(R"({"LoginId": 41})").value.LoginId, 41);
  EXPECT_EQ(FromJsonText<RequestLoginResponse>(R"({"LoginId": 42})").value.LoginId, 42);

  auto verified = FromJsonText<VerifyLoginCodeResponse>(R"({"ResetPasswordKey": "k-9", "UserId": 1001})");
  EXPECT_EQ(verified.value.ResetPasswordKey, "k-9");
  EXPECT_EQ(verified.value.UserId, 1001);
  // 4294967296 is 2^32, one more than 32 unsigned bits can hold. A UserId narrowed to 32 bits
  // anywhere on the way would come back as 0.
  EXPECT_EQ(FromJsonText<VerifyLoginCodeResponse>(R"({"UserId": 4294967296})").value.UserId, 4294967296LL);
}

TEST(AccountRecords, RequestBodiesAreWrittenAsTheirTablesGiveThem) {
  RefreshTokenDto refresh{.EncryptedDeviceId = "e",
                          .PlatformVersion = "1.2.0",
                          .Platform = Platform::AndroidMyket,
                          .RefreshToken = "r"};
  // An indent of -1 gives the compact form, with no line breaks or spaces, so these checks cover
  // names, order and values but not layout.
  EXPECT_EQ(ToJsonText(refresh, {.indent = -1}),
            R"({"EncryptedDeviceId":"e","PlatformVersion":"1.2.0","Platform":2,"RefreshToken":"r"})");

  EXPECT_EQ(ToJsonText(GetGuestAccountRequestModel{"e"}, {.indent = -1}), R"({"EncryptedDeviceId":"e"})");
  EXPECT_EQ(ToJsonText(ForgotPasswordDto{"09120000000"}, {.indent = -1}),
            R"({"MobileNumber":"09120000000"})");

  // NoPlatform must still appear as 0: a zero enumeration value counts as a value, not as an unset
  // member to leave out.
  VerifyLoginCodeDto verify{
      .Code = "1234", .EncryptedDeviceId = "e", .LoginId = 5, .Platform = Platform::NoPlatform};
  EXPECT_EQ(ToJsonText(verify, {.indent = -1}),
            R"({"Code":"1234","EncryptedDeviceId":"e","LoginId":5,"Platform":0})");

  EXPECT_EQ(ToJsonText(ChangePasswordDto{"new", "old"}, {.indent = -1}),
            R"({"NewPassword":"new","OldPassword":"old"})");
}

TEST(AccountRecords, SetNewPasswordCarriesNoLoginIdUnlessSet) {
  // 9007199254740993 is 2^53 + 1, the smallest positive integer a double cannot hold. If the id
  // passed through a double it would be written as 9007199254740992.
  SetNewPasswordDto dto{.NewPassword = "n", .ResetPasswordKey = "k", .UserId = 9007199254740993LL};
  EXPECT_EQ(ToJsonText(dto, {.indent = -1}),
            R"({"NewPassword":"n","ResetPasswordKey":"k","UserId":9007199254740993})");
  // Once set, LoginId comes after UserId, at its fixed place at the end of the record; the members
  // before it do not move.
  dto.LoginId = 3;
  EXPECT_EQ(ToJsonText(dto, {.indent = -1}),
            R"({"NewPassword":"n","ResetPasswordKey":"k","UserId":9007199254740993,"LoginId":3})");
}

}  // namespace
