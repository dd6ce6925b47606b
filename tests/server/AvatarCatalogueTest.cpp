// The avatar catalogue the client shows and the server hands out: its file, its reader, and
// the server's new accounts and bots, which may only get avatars from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "auth/NewAccounts.h"
#include "avatars/AvatarCatalogue.h"
#include "config/Settings.h"
#include "game/BotRoster.h"
#include "store/SqliteStore.h"

namespace dana::server {
namespace {

using avatars::AvatarCatalogue;

// Lets the bot test check against the shared catalogue itself instead of a list of ids copied into
// the test.
const AvatarCatalogue& Assets() {
  return AvatarCatalogue::Shared();
}

TEST(AvatarCatalogueFile, EveryEntryHasItsPictureAndTheSpecialAvatarsAreNeverHandedOut) {
  std::string error;
  const auto loaded = AvatarCatalogue::Load(AvatarCatalogue::DefaultPath(), &error);
  ASSERT_TRUE(loaded) << error;
  // Pictures are bare file names that belong in the same folder as the catalogue file, so they are
  // resolved against its parent path.
  const std::filesystem::path folder = std::filesystem::path(AvatarCatalogue::DefaultPath()).parent_path();
  for (const auto& entry : loaded->Entries()) {
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / entry.picture))
        << entry.id << ": " << entry.picture;
  }
  // A lower bound and not an exact count, so avatars can be added without touching this test.
  EXPECT_GE(loaded->AssignableIds().size(), 24u);
  EXPECT_EQ(loaded->DefaultId(), "0");
  EXPECT_EQ(loaded->EmptySeatId(), "999");
  // The default and the empty-seat avatar must be listed, so that they can be shown, but not be
  // assignable. Has is asserted first because the result of Find is dereferenced straight after.
  for (const std::string& special : {loaded->DefaultId(), loaded->EmptySeatId()}) {
    ASSERT_TRUE(loaded->Has(special));
    EXPECT_FALSE(loaded->Find(special)->assignable) << special;
  }
}

TEST(AvatarCatalogueReader, RefusesBrokenDocumentsWithAReason) {
  // Each document is meant to fail for one reason, and the reason column is just a fragment looked
  // for in the error. A message may be reworded as long as it keeps that fragment.
  const struct {
    const char* name;
    const char* json;
    const char* reason;
  } cases[] = {
      {"not JSON", "{", "not a JSON object"},
      {"no list", R"({"DefaultAvatar": "0"})", "\"Avatars\""},
      {"id not decimal", R"({"Avatars": [{"Id": "cat", "Picture": "c.svg"}]})", "decimal"},
      {"id a number", R"({"Avatars": [{"Id": 1, "Picture": "1.svg"}]})", "decimal"},
      {"picture with a folder", R"({"Avatars": [{"Id": "0", "Picture": "../../etc/passwd"}]})", "Picture"},
      {"hidden picture", R"({"Avatars": [{"Id": "0", "Picture": ".x.svg"}]})", "Picture"},
      {"twice", R"({"Avatars": [{"Id": "0", "Picture": "0.svg"}, {"Id": "0", "Picture": "a.svg"}]})",
       "twice"},
      {"default missing", R"({"DefaultAvatar": "7", "Avatars": [{"Id": "0", "Picture": "0.svg"}]})",
       "default"},
      {"empty seat missing", R"({"EmptySeatAvatar": "999", "Avatars": [{"Id": "0", "Picture": "0.svg"}]})",
       "empty-seat"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(AvatarCatalogue::Parse(c.json, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  // A file that cannot be opened has its own message, which keeps a wrong path apart from a broken
  // document.
  EXPECT_FALSE(AvatarCatalogue::Load("/nonexistent/catalogue.json", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(AvatarCatalogueReader, UnknownIdsFallBackToTheDefaultAndDrawsStayAmongAssignable) {
  // Entries "0" and "999" leave out Assignable and must then count as not assignable, which leaves
  // "4" and "9" to be drawn.
  const auto catalogue = AvatarCatalogue::Parse(R"({"DefaultAvatar": "0", "Avatars": [
      {"Id": "0", "Picture": "0.svg"}, {"Id": "4", "Picture": "4.svg", "Assignable": true},
      {"Id": "9", "Picture": "9.svg", "Assignable": true}, {"Id": "999", "Picture": "e.svg"}]})");
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->ShownOrDefault("9"), "9");
  // Being shown depends on being listed, not on being assignable: "999" is kept while the unlisted
  // "12" turns into "0".
  EXPECT_EQ(catalogue->ShownOrDefault("999"), "999");
  EXPECT_EQ(catalogue->ShownOrDefault("12"), "0");
  EXPECT_EQ(catalogue->ShownOrDefault(""), "0");
  // The fixed seed makes each run draw the same sequence, and 200 draws between two ids are ample
  // for both to turn up.
  std::mt19937_64 rng(7);
  std::set<std::string> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(catalogue->RandomAssignable(rng));
  EXPECT_EQ(drawn, (std::set<std::string>{"4", "9"}));

  // With nothing assignable the draw has to fall back to the default and not pick from an empty
  // list. The document does not name a default either, and "0" still comes out.
  const auto none = AvatarCatalogue::Parse(R"({"Avatars": [{"Id": "0", "Picture": "0.svg"}]})");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->RandomAssignable(rng), "0");
}

TEST(NewAccountAvatars, AStartingAvatarTheClientCannotShowBecomesTheDefault) {
  NewAccountSettings settings;
  // "5" is in the catalogue and stays as configured, while "4242" and the empty string are not and
  // become "0". Guest and mobile accounts must follow the same rule.
  for (const auto& [configured, expected] :
       std::vector<std::pair<std::string, std::string>>{{"0", "0"}, {"5", "5"}, {"4242", "0"}, {"", "0"}}) {
    settings.avatar = configured;
    EXPECT_EQ(NewGuestAccount(settings, 0).avatar, expected) << configured;
    EXPECT_EQ(NewMobileAccount(settings, 0).avatar, expected) << configured;
  }
}

class BotAvatarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random number in the name keeps test runs that happen at the same time from sharing one
    // database file.
    path_ = std::filesystem::temp_directory_path() /
            ("dana-bot-avatars-" + std::to_string(std::random_device{}()) + ".sqlite3");
  }
  void TearDown() override {
    // SQLite may leave "-wal" and "-shm" files beside the database. Removing a file that does not
    // exist is not an error, so no check is needed. The store is local to the test body and is
    // already closed by now.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
  }
  std::filesystem::path path_;
};

TEST_F(BotAvatarsTest, NewBotsOnlyGetAvatarsOfTheCatalogueAndNeverTheEmptySeat) {
  SqliteStore store(path_.string());
  Settings settings = ProfileSettings("fast");
  settings.newAccount.avatar = "77777";  // not in the catalogue: the default is used instead
  game::BotRoster roster(store, settings);
  // The database is new and holds no bots, so all 120 have to be created here, each with an avatar
  // of its own choosing.
  const std::vector<Account> bots = roster.Acquire(120, 0);
  ASSERT_EQ(bots.size(), 120u);
  std::set<std::string> seen;
  for (const Account& bot : bots) {
    EXPECT_TRUE(Assets().Has(bot.avatar)) << bot.avatar;
    EXPECT_NE(bot.avatar, Assets().EmptySeatId());
    seen.insert(bot.avatar);
  }
  // Drawn across the catalogue, not from a fixed few.
  EXPECT_GT(seen.size(), 12u);
}

}  // namespace
}  // namespace dana::server
