// Ratings, reports, the news inbox, the notification switches and the privacy policy, over
// real HTTP on loopback, and the schema step that brings their tables to older databases.
#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"
#include "store/Sqlite.h"
#include "store/SqliteStore.h"

namespace dana::server::testing {
namespace {

using rest::ResultCode;

constexpr const char* kGameData = "/api/v1/Startup/GetGameData";
constexpr const char* kMessages = "/api/v1/Inboxes/GetMessages";

// Runs the server with one inbox message of its own in the settings, which the counts in the inbox
// test include. The helpers look at the server from two sides: AccountDetails goes through HTTP as
// a client would, while Scalar and Exec open the SQLite file in dataDir_ directly.
class SupportTest : public ServerTest {
 protected:
  void Configure(Settings& s) override {
    s.support.inboxMessages.push_back({"جام هفتگی",
                                       "جام این هفته از جمعه آغاز می‌شود.",
                                       "https://example.org/cup"});
  }

  // Failures here are EXPECTs, so the caller goes on with whatever came back, at worst an empty
  // object. The callers therefore read members with value() and mostly pass a default opposite to
  // the expected value, so that a missing member fails the check instead of passing it.
  nlohmann::json AccountDetails(const std::string& token) const {
    const auto envelope = Get(kGameData, token).Envelope();
    EXPECT_EQ(envelope.Result, ResultCode::Ok);
    return envelope.Data.value("AccountDetails", nlohmann::json::object());
  }
  // Gives the public id that requests carry, not the database's own accounts.id; 0 when the member
  // is missing.
  int64_t UserIdOf(const std::string& token) const {
    return AccountDetails(token).value("UserId", int64_t{0});
  }
  // Takes an id from the running server's own bank, so the tests don't depend on particular
  // content. ASSERT can't be used in a function that returns a value, hence the explicit 0 for an
  // empty bank.
  int32_t SomeQuestionId() const {
    const auto bank = server_->GetStore().LoadQuestionBank();
    EXPECT_FALSE(bank.questions.empty());
    return bank.questions.empty() ? 0 : bank.questions.front().id;
  }
  // One value of the server's database, read beside the running server.
  int64_t Scalar(const std::string& sql) const {
    sqlite::Database db((dataDir_ / "dana.sqlite3").string());
    sqlite::Statement query(db, sql);
    // -1 stands for "no row". A count(*) always yields a row, so it can't be mistaken for a count
    // of 0.
    return query.Step() ? query.Int(0) : -1;
  }
  // Changes the database behind the server's back, for states that these tests reach through no
  // endpoint, such as a raised rate flag.
  void Exec(const std::string& sql) const {
    sqlite::Database db((dataDir_ / "dana.sqlite3").string());
    db.Exec(sql);
  }
};

// The refusals every endpoint here shares: no token, and a body that is not what it expects.
TEST_F(SupportTest, EveryAccountEndpointRefusesARequestWithoutAValidToken) {
  for (const char* path :
       {"/api/v1/Supports/Rate", "/api/v1/Supports/RateLater", "/api/v1/Supports/ReportQuestion",
        "/api/v1/Supports/ReportUser", "/api/v1/Settings/SetInboxNotificationStatus",
        "/api/v1/Settings/SetDailyRewardNotificationStatus"}) {
    for (const std::string token : {"", "not-a-token"}) {
      // The same body goes to each path, although only the switches read "Enabled" in these tests.
      // The rating and report paths must still answer 401 and not complain about the body, so the
      // token is judged first.
      const auto response = Post(path, {{"Enabled", true}}, token);
      EXPECT_EQ(response.status, 401u) << path;
      EXPECT_EQ(response.Envelope().Result, ResultCode::InvalidToken) << path;
    }
  }
  const auto messages = Get(kMessages);
  EXPECT_EQ(messages.Envelope().Result, ResultCode::InvalidToken);
}

TEST_F(SupportTest, EachSwitchIsStoredAndComesBackWithTheGameDataAfterARestart) {
  const auto token = LoginAsNewGuest("dev-a").accessToken;
  const struct {
    const char* path;
    const char* member;
  } switches[] = {
      {"/api/v1/Settings/SetInboxNotificationStatus", "InboxNotificationStatusEnabled"},
      {"/api/v1/Settings/SetPrivateChatNotificationStatus", "PrivateChatNotificationStatusEnabled"},
      {"/api/v1/Settings/SetFriendshipRequestStatus", "FriendshipRequestStatusEnabled"},
      {"/api/v1/Settings/SetDailyRewardNotificationStatus", "DailyRewardNotificationStatusEnabled"},
  };
  // A new account starts with all four switches on; the default false makes an absent member fail.
  for (const auto& s : switches) EXPECT_TRUE(AccountDetails(token).value(s.member, false)) << s.member;
  // Each switch turns only its own setting off.
  for (std::size_t i = 0; i < std::size(switches); ++i) {
    const auto envelope = Post(switches[i].path, {{"Enabled", false}}, token).Envelope();
    ASSERT_EQ(envelope.Result, ResultCode::Ok) << switches[i].path;
    const auto details = AccountDetails(token);
    for (std::size_t k = 0; k < std::size(switches); ++k) {
      // The switches are turned off in order and stay off, so after step i those up to i are off
      // and the later ones still on. After i = 1, members 0 and 1 must be false and 2 and 3 true.
      // A path wired to another switch's setting breaks this pattern at once.
      EXPECT_EQ(details.value(switches[k].member, true), k > i)
          << switches[k].member << " after " << switches[i].path;
    }
  }
  // The token from before the restart is used again, so both the session and the settings have to
  // survive it.
  Restart();
  for (const auto& s : switches) EXPECT_FALSE(AccountDetails(token).value(s.member, true)) << s.member;
  // The member name in lower case is accepted too, and a switch can be turned on again.
  ASSERT_EQ(Post(switches[0].path, {{"enabled", true}}, token).Envelope().Result, ResultCode::Ok);
  EXPECT_TRUE(AccountDetails(token).value(switches[0].member, false));
}

// The account starts with this switch on. If a bad body were read as false, for instance 0 or a
// missing member, the last check would find it off.
TEST_F(SupportTest, ASwitchRequestWithoutAClearStateChangesNothing) {
  const auto token = LoginAsNewGuest("dev-a").accessToken;
  const std::string path = "/api/v1/Settings/SetPrivateChatNotificationStatus";
  // These go through the raw client because several of them are not JSON at all. The text "no" and
  // the number 0 are refused as well: only a real boolean counts as a clear state.
  for (const char* body : {"", "not json", "[]", "{}", R"({"Enabled":"no"})", R"({"Enabled":0})"}) {
    const auto response = Client().Post(path, body, {{"Authorization", "Bearer " + token}});
    EXPECT_EQ(response.status, 400u) << body;
    EXPECT_EQ(response.Envelope().Result, ResultCode::GeneralError) << body;
  }
  EXPECT_TRUE(AccountDetails(token).value("PrivateChatNotificationStatusEnabled", false));
}

TEST_F(SupportTest, ARatingIsKeptOncePerAccountAndStopsTheRatingPrompt) {
  const auto token = LoginAsNewGuest("dev-a").accessToken;
  const int64_t userId = UserIdOf(token);
  // Raises the rating prompt directly in the table. The next check sees it without a restart, so
  // the server has to take the flag from the database when it builds the game data.
  Exec("UPDATE accounts SET rate = 1");
  ASSERT_TRUE(AccountDetails(token).value("Rate", false));

  ASSERT_EQ(Post("/api/v1/Supports/Rate",
                 {{"Description", "پرسش‌ها تکراری است"}, {"Stars", 2}}, token)
                .Envelope()
                .Result,
            ResultCode::Ok);
  EXPECT_FALSE(AccountDetails(token).value("Rate", true));
  // A second rating replaces the first: the row count stays 1 and the stars go from 2 to 5. An
  // empty description is fine.
  ASSERT_EQ(Post("/api/v1/Supports/Rate", {{"Description", ""}, {"Stars", 5}}, token).Envelope().Result,
            ResultCode::Ok);
  // Ratings refer to accounts.id, while the client only knows user_id; this subquery turns one
  // into the other and is pasted into the queries below.
  const std::string mine = "(SELECT id FROM accounts WHERE user_id = " + std::to_string(userId) + ")";
  EXPECT_EQ(Scalar("SELECT count(*) FROM ratings WHERE account_id = " + mine), 1);
  EXPECT_EQ(Scalar("SELECT stars FROM ratings WHERE account_id = " + mine), 5);

  // Rating has cleared the flag, so it is raised again to show that postponing clears it as well.
  Exec("UPDATE accounts SET rate = 1");
  clock_.Advance(std::chrono::seconds(60));
  // Postponing needs no body, only the token.
  const auto later = Client().Post("/api/v1/Supports/RateLater", "", {{"Authorization", "Bearer " + token}});
  ASSERT_EQ(later.Envelope().Result, ResultCode::Ok) << later.body;
  EXPECT_FALSE(AccountDetails(token).value("Rate", true));
  // Also fails when the account isn't found, as Scalar then gives -1.
  EXPECT_GT(Scalar("SELECT rate_postponed_at FROM accounts WHERE id = " + mine), 0);
}

// Two kinds of refusal are told apart. Stars out of range or of the wrong type give status 400. A
// description that is too long or holds a control character gives status 200 with GeneralError and
// a message in the envelope.
TEST_F(SupportTest, ARatingOutsideTheLimitsIsRefusedAndNotStored) {
  const auto token = LoginAsNewGuest("dev-a").accessToken;
  const std::string longest(1000, 'a');
  // Each of these letters takes two bytes in UTF-8, so the text is 1000 characters but 2000 bytes.
  // Together with the ASCII text it shows that the limit counts characters.
  std::string persianLongest;
  for (int i = 0; i < 1000; ++i) persianLongest += "ب";
  const struct {
    nlohmann::json body;
    unsigned status;
    ResultCode code;
  } cases[] = {
      {{{"Description", ""}, {"Stars", 0}}, 400, ResultCode::GeneralError},
      {{{"Description", ""}, {"Stars", 6}}, 400, ResultCode::GeneralError},
      {{{"Stars", "five"}}, 400, ResultCode::GeneralError},
      {{{"Description", longest + "a"}, {"Stars", 2}}, 200, ResultCode::GeneralError},
      {{{"Description", persianLongest + "ب"}, {"Stars", 2}}, 200, ResultCode::GeneralError},
      {{{"Description", "bad\x01text"}, {"Stars", 2}}, 200, ResultCode::GeneralError},
  };
  for (const auto& c : cases) {
    const auto response = Post("/api/v1/Supports/Rate", c.body, token);
    EXPECT_EQ(response.status, c.status) << c.body.dump();
    EXPECT_EQ(response.Envelope().Result, c.code) << c.body.dump();
    // An error sent with status 200 must carry a message.
    if (c.status == 200) EXPECT_FALSE(response.Envelope().Message.value_or("").empty()) << c.body.dump();
  }
  // Checked before the valid ratings below, since those do add a row.
  EXPECT_EQ(Scalar("SELECT count(*) FROM ratings"), 0);
  // The longest feedback, with line breaks, is taken.
  for (const std::string& text : {longest, persianLongest.substr(0, persianLongest.size() - 4) + "\r\n"}) {
    EXPECT_EQ(Post("/api/v1/Supports/Rate", {{"Description", text}, {"Stars", 3}}, token).Envelope().Result,
              ResultCode::Ok);
  }
}

TEST_F(SupportTest, AQuestionReportIsStoredOnceAndAnUnknownQuestionIsRefused) {
  const auto token = LoginAsNewGuest("dev-a").accessToken;
  const int32_t question = SomeQuestionId();
  const std::string path = "/api/v1/Supports/ReportQuestion";
  // Reasons may be given as numbers or, as in the next request, by name; both are taken as a list.
  ASSERT_EQ(Post(path, {{"QuestionId", question}, {"ReportTypes", {1}}}, token).Envelope().Result,
            ResultCode::Ok);
  // The same report again, even with another reason, is taken without a second row.
  const auto again = Post(path, {{"QuestionId", question}, {"ReportTypes", {"Offensive"}}}, token).Envelope();
  EXPECT_EQ(again.Result, ResultCode::Ok);
  EXPECT_EQ(Scalar("SELECT count(*) FROM question_reports"), 1);
  sqlite::Database db((dataDir_ / "dana.sqlite3").string());
  sqlite::Statement row(db, "SELECT reasons, question_id FROM question_reports");
  ASSERT_TRUE(row.Step());
  // Reason 1 is stored by its name, and the later "Offensive" has neither replaced it nor been
  // added to it.
  EXPECT_EQ(row.Text(0), "WrongAnswer");
  EXPECT_EQ(row.Int(1), question);

  // A well-formed request for a question that doesn't exist is answered with status 200 and a
  // message for the player, unlike the malformed bodies below, which get 400.
  const auto unknown = Post(path, {{"QuestionId", 987654321}, {"ReportTypes", {0}}}, token);
  EXPECT_EQ(unknown.status, 200u);
  EXPECT_EQ(unknown.Envelope().Result, ResultCode::GeneralError);
  EXPECT_EQ(unknown.Envelope().Message.value_or(""), "این پرسش پیدا نشد؛ گزارش ثبت نشد.");
  // In turn: no reason at all, a reason number outside the known ones, and an id that isn't a
  // number.
  for (const nlohmann::json& body :
       {nlohmann::json{{"QuestionId", question}, {"ReportTypes", nlohmann::json::array()}},
        nlohmann::json{{"QuestionId", question}, {"ReportTypes", {7}}},
        nlohmann::json{{"QuestionId", "first"}, {"ReportTypes", {0}}}}) {
    EXPECT_EQ(Post(path, body, token).status, 400u) << body.dump();
  }
  // Another player's report of the same question is a report of its own.
  const auto other = LoginAsNewGuest("dev-b").accessToken;
  // The repeated reason 3 does no harm: the request is taken and adds one row, which makes two
  // with the first player's.
  EXPECT_EQ(Post(path, {{"QuestionId", question}, {"ReportTypes", {3, 0, 3}}}, other).Envelope().Result,
            ResultCode::Ok);
  EXPECT_EQ(Scalar("SELECT count(*) FROM question_reports"), 2);
}

TEST_F(SupportTest, APlayerReportIsStoredOnceAndNeverOfOneselfOrOfNobody) {
  const auto reporter = LoginAsNewGuest("dev-a").accessToken;
  const int64_t target = UserIdOf(LoginAsNewGuest("dev-b").accessToken);
  const std::string path = "/api/v1/Supports/ReportUser";
  // The second report gets Ok like the first, so the client can't tell them apart; only the row
  // count shows that it wasn't stored again.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Post(path, {{"Types", {2}}, {"UserId", target}}, reporter).Envelope().Result, ResultCode::Ok);
  }
  EXPECT_EQ(Scalar("SELECT count(*) FROM user_reports WHERE reported_user_id = " + std::to_string(target)),
            1);

  // Both are well-formed requests, so they fail in the envelope and not with a 400. Only two
  // accounts exist here, which leaves target + 1000 without a player.
  const struct {
    int64_t userId;
    const char* message;
  } refused[] = {{UserIdOf(reporter), "نمی‌توانید خودتان را گزارش کنید."},
                 {target + 1000, "این بازیکن پیدا نشد؛ گزارش ثبت نشد."}};
  for (const auto& r : refused) {
    const auto envelope = Post(path, {{"Types", {0}}, {"UserId", r.userId}}, reporter).Envelope();
    EXPECT_EQ(envelope.Result, ResultCode::GeneralError);
    EXPECT_EQ(envelope.Message.value_or(""), r.message);
  }
  // Type 3 is valid for a question but not for a player: the two kinds of report have separate
  // lists of reasons.
  EXPECT_EQ(Post(path, {{"Types", {3}}, {"UserId", target}}, reporter).status, 400u);
  // Counts all rows, so neither the refused reports nor the malformed one left anything behind.
  EXPECT_EQ(Scalar("SELECT count(*) FROM user_reports"), 1);
}

TEST_F(SupportTest, TheInboxListsNewestFirstAndReadingItClearsTheUnreadCount) {
  const auto token = LoginAsNewGuest("dev-a").accessToken;
  // One of the four is the message added in Configure; the others are there without it.
  EXPECT_EQ(AccountDetails(token).value("NewInboxMessageCount", 0), 4);
  // This read is what marks the messages as seen. The count must be checked before it, and drops
  // to 0 after it.
  const auto envelope = Get(kMessages, token).Envelope();
  ASSERT_EQ(envelope.Result, ResultCode::Ok);
  const auto& messages = envelope.Data.at("Messages");
  ASSERT_EQ(messages.size(), 4u);
  // The settings' message is the newest, then the built-in welcome.
  EXPECT_EQ(messages[0].value("Title", ""), "جام هفتگی");
  EXPECT_EQ(messages[0].value("PageUrl", ""), "https://example.org/cup");
  EXPECT_EQ(messages[1].value("Title", ""), "به دانا خوش آمدید!");
  // A message without a page still has the member, as an empty string; the default "-" makes a
  // missing one fail.
  EXPECT_EQ(messages[1].value("PageUrl", "-"), "");
  for (const auto& m : messages) {
    EXPECT_FALSE(m.value("Description", "").empty());
    // Times are sent with the +03:30 offset of Iran, not in UTC.
    EXPECT_TRUE(m.value("CreatedTime", "").ends_with("+03:30")) << m.dump();
  }
  EXPECT_EQ(AccountDetails(token).value("NewInboxMessageCount", -1), 0);

  // A restart adds nothing twice; a message added to the settings later is new to everyone.
  settings_.support.inboxMessages.push_back({"به‌روزرسانی", "نسخهٔ تازه آمد.", ""});
  // The server reads settings_ again here, so the message pushed just above takes effect only now.
  Restart();
  // Exactly 1: the four messages already read must neither be added again nor become unread.
  EXPECT_EQ(AccountDetails(token).value("NewInboxMessageCount", -1), 1);
  const auto after = Get(kMessages, token).Envelope();
  ASSERT_EQ(after.Data.at("Messages").size(), 5u);
  EXPECT_EQ(after.Data.at("Messages")[0].value("Title", ""), "به‌روزرسانی");
  EXPECT_EQ(LoginAsNewGuest("dev-b").accessToken.empty(), false);
  // An account made after the messages were added has them all as unread: the first four and the
  // later one make 5.
  EXPECT_EQ(AccountDetails(LoginAsNewGuest("dev-b").accessToken).value("NewInboxMessageCount", 0), 5);
}

TEST_F(SupportTest, ThePrivacyPolicyIsPublicPersianText) {
  // No token is passed, and the answer is still Ok.
  const auto response = Get("/api/v1/Legal/GetPrivacyPolicy");
  ASSERT_EQ(response.status, 200u);
  const auto envelope = response.Envelope();
  ASSERT_EQ(envelope.Result, ResultCode::Ok);
  const std::string text = envelope.Data.value("PrivacyPolicy", "");
  EXPECT_TRUE(text.starts_with("سیاست حریم خصوصی")) << text.substr(0, 80);
}

// Serves a policy file written by the test. Its Configure replaces the one of SupportTest, so no
// inbox message is added here.
class ConfiguredPolicyTest : public SupportTest {
 protected:
  void Configure(Settings& s) override {
    // The process id keeps test processes running side by side from sharing one file.
    policyPath_ =
        std::filesystem::temp_directory_path() / ("dana-policy-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // server reads it. It starts with a UTF-8 byte order mark, which must not reach the client.
    std::ofstream(policyPath_, std::ios::binary) << "\xEF\xBB\xBF"
                                                 << "متن آزمایشی\nخط دوم\n";
    s.support.privacyPolicyPath = policyPath_.string();
  }
  void TearDown() override {
    // The base class finishes first, and only then is the file its server was configured with
    // removed.
    SupportTest::TearDown();
    std::filesystem::remove(policyPath_);
  }
  std::filesystem::path policyPath_;
};

TEST_F(ConfiguredPolicyTest, TheConfiguredFileIsServedAndAnUnreadableOneStopsTheStart) {
  // The byte order mark and the final line break are gone, while the line break inside the text
  // stays.
  EXPECT_EQ(Get("/api/v1/Legal/GetPrivacyPolicy").Envelope().Data.value("PrivacyPolicy", ""),
            "متن آزمایشی\nخط دوم");
  // An empty file, a control character and bytes that aren't valid UTF-8: each must keep a server
  // from starting, rather than being served or replaced by the built-in text.
  for (const std::string content : {std::string(), std::string("bad\x01"), std::string("\xFF\xFE")}) {
    std::ofstream(policyPath_, std::ios::binary | std::ios::trunc) << content;
    ServerOptions options;
    options.port = 0;
    // A second server is built while the fixture's own is still in place, so it gets its own data
    // directory, and port 0 lets the system choose a free port.
    options.dataDir = (dataDir_ / "other").string();
    options.settings = settings_;
    EXPECT_THROW(Server{options}, std::runtime_error) << content;
  }
  ServerOptions options;
  options.port = 0;
  options.dataDir = (dataDir_ / "other").string();
  options.settings = settings_;
  // The same must happen when the file doesn't exist.
  options.settings.support.privacyPolicyPath = (dataDir_ / "missing.txt").string();
  EXPECT_THROW(Server{options}, std::runtime_error);
}

// Works on the settings functions alone, without a server.
TEST(SupportSettingsTest, InboxMessagesOfASettingsFileAreCheckedAndWrittenBack) {
  Settings base = ProfileSettings("default");
  const std::string good =
      R"({"support":{"privacyPolicyPath":"/srv/policy.txt","inboxMessages":[{"title":"t","description":"a\nb","pageUrl":"https://x.ir"}]}})";
  Settings s = base;
  ApplySettingsJson(s, good);
  ASSERT_EQ(s.support.inboxMessages.size(), 1u);
  EXPECT_EQ(s.support.inboxMessages[0].description, "a\nb");
  Settings again = base;
  // Writing and reading again must bring back the same values, including the optional pageUrl.
  ApplySettingsJson(again, WriteSettingsJson(s));
  EXPECT_EQ(again.support.inboxMessages[0].pageUrl, "https://x.ir");
  EXPECT_EQ(again.support.privacyPolicyPath, "/srv/policy.txt");
  // In turn: not a list, an empty title, an empty description, a line break in the title (allowed
  // only in the description), a page address with the ftp scheme, and an unknown member.
  for (const char* bad : {
           R"({"support":{"inboxMessages":{}}})",
           R"({"support":{"inboxMessages":[{"title":"","description":"d"}]}})",
           R"({"support":{"inboxMessages":[{"title":"t","description":""}]}})",
           R"({"support":{"inboxMessages":[{"title":"t\n","description":"d"}]}})",
           R"({"support":{"inboxMessages":[{"title":"t","description":"d","pageUrl":"ftp://x.ir"}]
}
})",
           R"({"support":{"inboxMessages":[{"title":"t","description":"d","colour":"red"}]}})",
       }) {
    // A fresh copy for each text, so nothing one of them may have set reaches the next.
    Settings copy = base;
    EXPECT_THROW(ApplySettingsJson(copy, bad), SettingsError) << bad;
  }
}

// Builds a version 2 database with the first two migrations, then opens it with today's store and
// checks that the old account is still there and works with the new tables.
TEST(SupportMigrationTest, AVersionTwoDatabaseGainsTheTablesAndKeepsItsAccounts) {
  const auto path =
      std::filesystem::temp_directory_path() / ("dana-v2-" + std::to_string(::getpid()) + ".sqlite3");
  // Relies on the migrations being listed in ascending order; the next line makes sure that the
  // second is version 2.
  const std::vector<Migration> v2(SqliteMigrations().begin(), SqliteMigrations().begin() + 2);
  ASSERT_EQ(v2.back().version, 2);
  // The database as the previous server left it, written without today's store code.
  int64_t accountId = 0;
  {
    sqlite::Database db(path.string());
    Migrate(db, v2);
    // Names only columns that version 2 has. Those added later must get usable defaults from the
    // migration, as the checks on this account show.
    db.Exec(
        "INSERT INTO accounts (user_id, device_key, display_name, avatar, coins, gems, experience_capacity, "
        "unique_code, created_at) VALUES (100001, 'device', 'old', '0', 5, 0, 100, 'CODE0001', 1)");
    accountId = db.LastInsertId();
  }
  {
    // Opening the store is what runs the outstanding migration; nothing else here calls Migrate on
    // the new version.
    SqliteStore store(path.string());
    sqlite::Database db(path.string());
    EXPECT_EQ(SchemaVersion(db), 3);
    // The two messages differ only in the last value, 10 and 11, and just one is added: that value
    // doesn't count when duplicates are looked for, even within one call.
    ASSERT_EQ(store.AddInboxMessages({{0, "t", "d", "", 10}, {0, "t", "d", "", 11}}), 1);
    auto account = store.FindAccount(accountId);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->displayName, "old");
    // The message is newer than the account's last read, which an account from before the
    // migration has never made, so it counts as unread.
    EXPECT_EQ(account->newInboxMessageCount, 1);
    // ReadInbox returns the messages and clears the unread count in the same call.
    EXPECT_EQ(store.ReadInbox(accountId).size(), 1u);
    EXPECT_EQ(store.FindAccount(accountId)->newInboxMessageCount, 0);
    store.SetNotificationSetting(accountId, NotificationSetting::DailyReward, false);
    EXPECT_FALSE(store.FindAccount(accountId)->dailyRewardNotificationStatusEnabled);
    EXPECT_TRUE(store.FindAccount(accountId)->inboxNotificationStatusEnabled);
    // No account has the id 42, yet the store accepts the report; the refusal of unknown players
    // is seen at the endpoint. The second report has another reason and time and is still a
    // duplicate.
    EXPECT_EQ(store.AddUserReport({accountId, 42, "A", 1}), ReportOutcome::Stored);
    EXPECT_EQ(store.AddUserReport({accountId, 42, "B", 2}), ReportOutcome::AlreadyReported);
  }
  // SQLite may leave its -wal and -shm files beside the database. Removing one that doesn't exist
  // is not an error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
}  // namespace dana::server::testing
