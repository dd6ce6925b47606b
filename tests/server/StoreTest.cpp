// The SQLite store: schema creation and migration by version, and its atomic operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "store/SqliteStore.h"

namespace dana::server {
namespace {

// Every test has a database path of its own, and the file appears only when a test opens it.
// Opening a SqliteStore creates or migrates the schema, so the migration tests open, close and
// reopen the same path, then look at the file through a plain sqlite::Database. The remaining
// tests keep one store open and check that its account and token operations take effect fully or
// not at all.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("dana-store-" + std::to_string(random()) + ".sqlite3");
  }
  void TearDown() override {
    // SQLite may keep -wal and -shm files beside the database. Removing a file that does not exist
    // is no error, so all three names are tried.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
  }
  static NewAccount Fresh(const std::string& name) {
    NewAccount a;
    a.displayName = name;
    a.avatar = "0";
    a.coins = 10;
    a.experienceCapacity = 100;
    return a;
  }
  std::filesystem::path path_;
};

TEST_F(StoreTest, AFreshFileGetsTheNewestSchemaAndKeepsItsDataWhenOpenedAgain) {
  {
    // The inner block closes this store, so the account found below must come from the file and
    // not from memory.
    SqliteStore store(path_.string());
    bool created = false;
    store.FindOrCreateGuestAccount("device", Fresh("a"), created);
    EXPECT_TRUE(created);
  }
  SqliteStore again(path_.string());
  const auto account = again.FindGuestAccount("device");
  ASSERT_TRUE(account);
  EXPECT_EQ(account->displayName, "a");
  sqlite::Database db(path_.string());
  // The last entry of the migration list is taken as the newest version, so the list must stay in
  // rising order.
  EXPECT_EQ(SchemaVersion(db), SqliteMigrations().back().version);
}

TEST_F(StoreTest, ALaterMigrationIsAppliedOnceOnTopOfTheOldData) {
  { SqliteStore store(path_.string()); }
  std::vector<Migration> migrations = SqliteMigrations();
  // Counted from the list's end, so the test still holds when real migrations are added.
  const int next = migrations.back().version + 1;
  migrations.push_back({next, "CREATE TABLE extra (id INTEGER PRIMARY KEY); INSERT INTO extra VALUES (1);"});
  { SqliteStore store(path_.string(), migrations); }
  { SqliteStore store(path_.string(), migrations); }  // not applied twice (would fail on CREATE TABLE)
  sqlite::Database db(path_.string());
  EXPECT_EQ(SchemaVersion(db), next);
}

TEST_F(StoreTest, AFailingMigrationLeavesTheOldVersion) {
  { SqliteStore store(path_.string()); }
  std::vector<Migration> migrations = SqliteMigrations();
  const int old = migrations.back().version;
  // The first statement is valid and the second fails, so a table named half would remain if the
  // migration were not undone as a whole.
  migrations.push_back({old + 1, "CREATE TABLE half (id INTEGER); THIS IS NOT SQL;"});
  EXPECT_THROW(SqliteStore(path_.string(), migrations), std::exception);
  sqlite::Database db(path_.string());
  EXPECT_EQ(SchemaVersion(db), old);
  // sqlite_master lists the tables in the file; a count of 0 shows that the first statement was
  // rolled back too.
  sqlite::Statement half(db, "SELECT count(*) FROM sqlite_master WHERE name = 'half'");
  ASSERT_TRUE(half.Step());
  EXPECT_EQ(half.Int(0), 0);
}

TEST_F(StoreTest, ADatabaseFromANewerServerIsRefused) {
  {
    sqlite::Database db(path_.string());
    // user_version is the number SQLite keeps in the file for the application; 999 lies above the
    // versions this server knows.
    db.Exec("PRAGMA user_version = 999");
  }
  EXPECT_THROW(SqliteStore store(path_.string()), std::runtime_error);
}

TEST_F(StoreTest, ValuesAreBoundNotSpliced) {
  SqliteStore store(path_.string());
  bool created = false;
  // Spliced into a statement, the quote would end the value after x and the rest would run as SQL.
  const std::string hostile = "x'); DROP TABLE accounts; --";
  store.FindOrCreateGuestAccount(hostile, Fresh(hostile), created);
  const auto found = store.FindGuestAccount(hostile);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->displayName, hostile);
  // Finding "x" would mean that the value had been cut at the quote.
  EXPECT_FALSE(store.FindGuestAccount("x"));
}

TEST_F(StoreTest, ARefreshTokenIsConsumedOnceAndRevokesItsAccessToken) {
  SqliteStore store(path_.string());
  bool created = false;
  const Account account = store.FindOrCreateGuestAccount("d", Fresh("a"), created);
  // The last number is when the refresh token runs out. The limit itself is already too late: at
  // 1000 it is refused, at 50 it is taken.
  store.InsertTokenPair(account.id, TokenPair{"acc", "ref", "pair", "d", 100, 1000});
  EXPECT_FALSE(store.ConsumeRefreshToken("acc", 50));    // not a refresh token
  EXPECT_FALSE(store.ConsumeRefreshToken("ref", 1000));  // expired
  // This also shows that the refused tries above did not use the token up.
  EXPECT_TRUE(store.ConsumeRefreshToken("ref", 50));
  EXPECT_FALSE(store.ConsumeRefreshToken("ref", 51));
  // The two tokens were stored as one pair, so using the refresh token ends the access token as
  // well.
  EXPECT_TRUE(store.FindToken("acc")->revoked);
  EXPECT_TRUE(store.FindToken("ref")->used);
}

TEST_F(StoreTest, RegistrationMovesTheAccountOffTheDeviceAndKeepsNumbersUnique) {
  SqliteStore store(path_.string());
  bool created = false;
  const Account first = store.FindOrCreateGuestAccount("d1", Fresh("a"), created);
  const Account second = store.FindOrCreateGuestAccount("d2", Fresh("b"), created);
  EXPECT_NE(first.userId, second.userId);
  EXPECT_TRUE(store.CompleteRegistration(first.id, "09120000000", "hash"));
  // The number already belongs to the first account, so the second registration returns false
  // instead of taking it over.
  EXPECT_FALSE(store.CompleteRegistration(second.id, "09120000000", "hash"));
  EXPECT_FALSE(store.FindGuestAccount("d1"));
  EXPECT_TRUE(store.FindAccountByPhone("09120000000")->registered);
  // The device was released by the registration, so the same identifier now leads to a new guest
  // account.
  const Account fresh = store.FindOrCreateGuestAccount("d1", Fresh("c"), created);
  EXPECT_TRUE(created);
  EXPECT_NE(fresh.id, first.id);
}

}  // namespace
}  // namespace dana::server
