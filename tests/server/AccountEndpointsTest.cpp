// The account's own settings over real HTTP on loopback: choosing a display name, its rules
// and its price.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "accounts/AccountEndpoints.h"
#include "store/Sqlite.h"

namespace dana::server::testing {
namespace {

using rest::ResultCode;

constexpr const char* kSetDisplayName = "/api/v1/Accounts/SetDisplayName";

class AccountEndpointsTest : public ServerTest {
 protected:
  // Pins the price so that the literals 150 and 149 in the tests below hold; change them together.
  void Configure(Settings& s) override { s.prices.setDisplayNameCoins = 150; }
  // Learns the user id over HTTP from the token, then reads that account straight from the
  // server's store. The token must belong to an existing account. The result is returned by value,
  // so one taken before a request stays a snapshot to compare against.
  Account AccountOf(const std::string& token) const {
    const auto details = Get("/api/v1/Startup/GetGameData", token)
                             .Envelope()
                             .Data.value("AccountDetails", nlohmann::json::object());
    return *server_->GetStore().FindAccountByUserId(details.value("UserId", int64_t{0}));
  }
};

TEST(DisplayNameText, TrimmedAndMeasuredAsTheClientMeasuresIt) {
  struct Case {
    const char* typed;
    // No value means the text is refused outright; blanks alone still give a value, the empty
    // string.
    std::optional<std::string> trimmed;
    // Length in UTF-16 code units, not bytes: "علی" is 6 bytes in UTF-8 but 3 units.
    std::size_t units;
  };
  const Case cases[] = {
      {"  علی  ", "علی", 3},
      {"\xC2\xA0مریم\xE2\x80\x89", "مریم", 4},  // no-break and thin spaces
      {"آقای سؤال", "آقای سؤال", 9},            // a blank inside stays
      {"Ali😀", "Ali😀", 5},                      // beyond the basic plane: two units
      {"   ", "", 0},
      {"a\tb", std::nullopt, 0},      // a control character
      {"\xFF\xFE", std::nullopt, 0},  // not UTF-8
  };
  for (const Case& c : cases) {
    const auto trimmed = accounts::TrimmedDisplayName(c.typed);
    EXPECT_EQ(trimmed, c.trimmed) << c.typed;
    // Refused texts have nothing to measure, so the 0 in their rows is never compared.
    if (trimmed) EXPECT_EQ(accounts::Utf16Length(*trimmed), c.units) << c.typed;
  }
}

TEST_F(AccountEndpointsTest, ARenameIsTrimmedStoredAndCostsItsPrice) {
  const std::string token = LoginAsNewGuest("dev-a").accessToken;
  const Account before = AccountOf(token);
  // Without a starting name the rename would be free and the price check at the end would fail.
  ASSERT_FALSE(before.displayName.empty()) << "guests start with a name";

  const auto renamed = Post(kSetDisplayName, {{"DisplayName", "  سارا  "}}, token).Envelope();
  ASSERT_EQ(renamed.Result, ResultCode::Ok) << renamed.Message.value_or("");
  EXPECT_EQ(renamed.Data, true);
  const Account after = AccountOf(token);
  EXPECT_EQ(after.displayName, "سارا");
  EXPECT_EQ(after.coins, before.coins - 150) << "a name that had one already costs the price";
}

TEST_F(AccountEndpointsTest, TheFirstNameOfAnAccountWithoutOneIsFree) {
  const std::string token = LoginAsNewGuest("dev-a").accessToken;
  const Account before = AccountOf(token);
  // Opens a second connection to the server's own database file, because the endpoint refuses
  // blank names and so cannot produce this state.
  sqlite::Database db((dataDir_ / "dana.sqlite3").string());
  db.Exec("UPDATE accounts SET display_name = '' WHERE id = " + std::to_string(before.id));
  ASSERT_EQ(Post(kSetDisplayName, {{"DisplayName", "سارا"}}, token).Envelope().Result, ResultCode::Ok);
  // The snapshot's coins are still valid here, as the update touched only the name.
  EXPECT_EQ(AccountOf(token).coins, before.coins);
  EXPECT_EQ(AccountOf(token).displayName, "سارا");
}

TEST_F(AccountEndpointsTest, RefusedNamesChangeNothing) {
  const std::string token = LoginAsNewGuest("dev-a").accessToken;
  const Account before = AccountOf(token);
  struct Case {
    const char* name;
    nlohmann::json body;
    unsigned status;
  };
  // A name that breaks a rule, or is missing, comes back as HTTP 200 with the error in the
  // envelope; a value of the wrong JSON type gives 400. " ع " trims to one unit, and 19 is one
  // past the limit.
  const std::vector<Case> cases = {
      {"one letter", {{"DisplayName", " ع "}}, 200},
      {"19 units", {{"DisplayName", std::string(19, 'a')}}, 200},
      {"only blanks", {{"DisplayName", "    "}}, 200},
      {"a line break", {{"DisplayName", "علی\nرضا"}}, 200},
      {"no name", nlohmann::json::object(), 200},
      {"not a text", {{"DisplayName", 12}}, 400},
  };
  for (const Case& c : cases) {
    const auto response = Post(kSetDisplayName, c.body, token);
    EXPECT_EQ(response.status, c.status) << c.name;
    EXPECT_EQ(response.Envelope().Result, ResultCode::GeneralError) << c.name;
    EXPECT_FALSE(response.Envelope().Message.value_or("").empty()) << c.name;
  }
  // The name is acceptable, so only the empty token can cause the 401.
  EXPECT_EQ(Post(kSetDisplayName, {{"DisplayName", "سارا"}}, "").status, 401u);
  // One check covers every refusal above, and it must come before the 18-unit rename, which does
  // change the account.
  EXPECT_EQ(AccountOf(token).displayName, before.displayName);
  EXPECT_EQ(AccountOf(token).coins, before.coins);

  // 18 units is the longest name.
  ASSERT_EQ(Post(kSetDisplayName, {{"DisplayName", std::string(18, 'a')}}, token).Envelope().Result,
            ResultCode::Ok);
}

TEST_F(AccountEndpointsTest, ARenameThePlayerCannotPayForIsRefused) {
  const std::string token = LoginAsNewGuest("dev-a").accessToken;
  const Account before = AccountOf(token);
  sqlite::Database db((dataDir_ / "dana.sqlite3").string());
  // One coin short of the price of 150, the closest balance that must be refused.
  db.Exec("UPDATE accounts SET coins = 149 WHERE id = " + std::to_string(before.id));
  const auto refused = Post(kSetDisplayName, {{"DisplayName", "سارا"}}, token).Envelope();
  EXPECT_EQ(refused.Result, ResultCode::GeneralError);
  // GeneralError also covers bad names, so the word for coins in the message shows that the
  // balance was the reason.
  EXPECT_NE(refused.Message.value_or("").find("سکه"), std::string::npos);
  EXPECT_EQ(AccountOf(token).displayName, before.displayName);
  // Compared with 149 and not with the snapshot, which was taken before the coins were lowered.
  EXPECT_EQ(AccountOf(token).coins, 149);
}

}  // namespace
}  // namespace dana::server::testing
