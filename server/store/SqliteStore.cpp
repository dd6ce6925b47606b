/*
 * Keeps accounts, login tokens and login attempts in SQLite. The finding and changing methods lock
 * mutex_ for their whole run; helpers such as FindAccountWhere, InsertAccount and Prepared count
 * on the caller's lock. SQL goes through a cache of prepared statements lent out by
 * ScopedStatement, and a Transaction is declared before the statements it covers so that they are
 * reset before it rolls back. Rules such as single use of a token sit in the WHERE clause of an
 * UPDATE, and the count of changed rows tells whether it applied. A second thread moves the
 * write-ahead log into the database file.
 */
#include "store/SqliteStore.h"

#include <algorithm>

#include "core/Crypto.h"
#include "wire/Log.h"

namespace dana::server {
namespace {

// The order is a contract with ReadAccount, which reads by position, 0 for id to 22 for
// created_at. A new column belongs at the end, or every later number there has to move.
constexpr const char* kAccountColumns =
    "id, user_id, phone_number, password_hash, registered, display_name, avatar, coins, gems, level, "
    "experience, "
    "experience_capacity, friendship_requests_enabled, inbox_notifications_enabled, "
    "private_chat_notifications_enabled, daily_reward_notifications_enabled, "
    // The unread count: inbox messages that arrived after the account last read the inbox.
    "(SELECT count(*) FROM inbox_messages WHERE inbox_messages.id > accounts.inbox_read_upto), rate, "
    "season_score, sticker_count, unique_code, notification_token, created_at";

Account ReadAccount(const sqlite::Statement& row) {
  Account a;
  a.id = row.Int(0);
  a.userId = row.Int(1);
  if (!row.IsNull(2)) a.phoneNumber = row.Text(2);
  a.passwordHash = row.Text(3);
  a.registered = row.Int(4) != 0;
  a.displayName = row.Text(5);
  a.avatar = row.Text(6);
  a.coins = static_cast<int32_t>(row.Int(7));
  a.gems = static_cast<int32_t>(row.Int(8));
  a.level = static_cast<int32_t>(row.Int(9));
  a.experience = static_cast<int32_t>(row.Int(10));
  a.experienceCapacity = static_cast<int32_t>(row.Int(11));
  a.friendshipRequestStatusEnabled = row.Int(12) != 0;
  a.inboxNotificationStatusEnabled = row.Int(13) != 0;
  a.privateChatNotificationStatusEnabled = row.Int(14) != 0;
  a.dailyRewardNotificationStatusEnabled = row.Int(15) != 0;
  a.newInboxMessageCount = static_cast<int32_t>(row.Int(16));
  a.rate = row.Int(17) != 0;
  a.seasonScore = static_cast<int32_t>(row.Int(18));
  a.stickerCount = static_cast<int32_t>(row.Int(19));
  a.uniqueCode = row.Text(20);
  a.notificationToken = row.Text(21);
  a.createdAt = row.Int(22);
  return a;
}

// Read by position in ReadAttempt, 0 for id to 12 for created_at; the two must change together.
constexpr const char* kAttemptColumns =
    "id, purpose, phone_number, account_id, code_hash, code_salt, expires_at, tries, verified_at, "
    "reset_key_hash, reset_key_expires_at, reset_key_used, created_at";

LoginAttempt ReadAttempt(const sqlite::Statement& row) {
  LoginAttempt a;
  a.id = static_cast<int32_t>(row.Int(0));
  a.purpose = static_cast<LoginPurpose>(row.Int(1));
  a.phoneNumber = row.Text(2);
  if (!row.IsNull(3)) a.accountId = row.Int(3);
  a.codeHash = row.Text(4);
  a.codeSalt = row.Text(5);
  a.expiresAt = row.Int(6);
  a.tries = static_cast<int32_t>(row.Int(7));
  a.verified = !row.IsNull(8);
  a.resetKeyHash = row.Text(9);
  a.resetKeyExpiresAt = row.Int(10);
  a.resetKeyUsed = row.Int(11) != 0;
  a.createdAt = row.Int(12);
  return a;
}

// The user id shown to players is kept apart from the record id.
constexpr int64_t kUserIdOffset = 100000;

}  // namespace

SqliteStore::SqliteStore(const std::string& path, const std::vector<Migration>& migrations) : db_(path) {
  db_.Exec("PRAGMA journal_mode = WAL");
  // In WAL mode NORMAL syncs at checkpoints rather than at each commit: a power cut may lose the
  // latest commits but does not corrupt the file.
  db_.Exec("PRAGMA synchronous = NORMAL");
  db_.Exec("PRAGMA foreign_keys = ON");
  // Checkpoints run on the checkpoint thread, not inside a request's commit.
  db_.Exec("PRAGMA wal_autocheckpoint = 0");
  Migrate(db_, migrations);
  checkpointer_ = std::thread([this, path] { CheckpointLoop(path); });
}

// Compiles a statement on first use and hands back the same one for the same text. The caller must
// hold mutex_ and wrap the result in a ScopedStatement, and two loans of the same text must not
// overlap, since they would share bindings and rows. If compiling throws, the slot stays empty and
// the next call tries again.
sqlite::Statement& SqliteStore::Prepared(const std::string& sql) {
  auto& slot = statements_[sql];
  if (!slot) slot = std::make_unique<sqlite::Statement>(db_, sql);
  return *slot;
}

SqliteStore::~SqliteStore() {
  {
    // Set under the mutex the loop waits with, so the thread cannot test stopping_ and then miss
    // the wake-up.
    std::lock_guard lock(checkpointMutex_);
    stopping_ = true;
  }
  checkpointWake_.notify_all();
  // The loop's connection is closed by the time join returns, so it cannot stand in the way of the
  // TRUNCATE checkpoint.
  if (checkpointer_.joinable()) checkpointer_.join();
  try {
    std::lock_guard lock(mutex_);
    db_.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (...) {
    // The log stays; the next open replays it.
  }
}

// Runs on the checkpoint thread with its own connection, so it needs no mutex_. path is taken by
// value because the constructor's argument may be gone while the thread still runs.
void SqliteStore::CheckpointLoop(std::string path) {
  try {
    sqlite::Database checkpoints(path);
    std::unique_lock lock(checkpointMutex_);
    // wait_for gives up the lock while it sleeps. It returns false after 500 ms without a stop,
    // which runs a checkpoint, and true once stopping_ is set, which ends the loop. A failed
    // checkpoint is logged and tried again on the next round.
    while (!checkpointWake_.wait_for(lock, std::chrono::milliseconds(500), [this] { return stopping_; })) {
      try {
        // PASSIVE copies what it can without waiting for, or blocking, the writer.
        checkpoints.Exec("PRAGMA wal_checkpoint(PASSIVE)");
      } catch (const std::exception& e) {
        wire::Log(wire::LogLevel::Warning, std::string("SqliteStore:: Checkpoint:: ") + e.what());
      }
    }
  } catch (const std::exception& e) {
    wire::Log(wire::LogLevel::Error, std::string("SqliteStore:: Checkpoint:: cannot open: ") + e.what());
  }
}

// condition becomes part of the SQL text and of the cache key, so it must be a fixed string from
// the code with ?1 in it; the value itself is bound. The caller must hold mutex_.
std::optional<Account> SqliteStore::FindAccountWhere(const char* condition, const std::string& value) {
  sqlite::ScopedStatement query(
      Prepared(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + condition));
  query->Bind(1, value);
  if (!query->Step()) return std::nullopt;
  return ReadAccount(*query);
}

std::optional<Account> SqliteStore::FindAccountWhere(const char* condition, int64_t value) {
  sqlite::ScopedStatement query(
      Prepared(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + condition));
  query->Bind(1, value);
  if (!query->Step()) return std::nullopt;
  return ReadAccount(*query);
}

std::optional<Account> SqliteStore::FindAccount(int64_t accountId) {
  std::lock_guard lock(mutex_);
  return FindAccountWhere("id = ?1", accountId);
}

std::optional<Account> SqliteStore::FindAccountByUserId(int64_t userId) {
  std::lock_guard lock(mutex_);
  return FindAccountWhere("user_id = ?1", userId);
}

std::optional<Account> SqliteStore::FindAccountByPhone(const std::string& phoneNumber) {
  std::lock_guard lock(mutex_);
  return FindAccountWhere("phone_number = ?1", phoneNumber);
}

// Matches only unregistered accounts. CompleteRegistration clears device_key, so the same device
// can later start a new guest.
std::optional<Account> SqliteStore::FindGuestAccount(const std::string& deviceKey) {
  std::lock_guard lock(mutex_);
  return FindAccountWhere("device_key = ?1 AND registered = 0", deviceKey);
}

// Writes the account in two steps, since user_id is computed from the id that the insert assigns.
// The caller must hold mutex_ and an open transaction, which also keeps the unique code free
// between the check and the insert. Empty optionals are bound as NULL.
Account SqliteStore::InsertAccount(const NewAccount& fresh, const std::optional<std::string>& deviceKey,
                                   const std::optional<std::string>& phoneNumber, bool registered) {
  std::string uniqueCode = fresh.uniqueCode.empty() ? RandomCode(8) : fresh.uniqueCode;
  for (int attempt = 0;; ++attempt) {
    sqlite::ScopedStatement check(Prepared("SELECT 1 FROM accounts WHERE unique_code = ?1"));
    check->Bind(1, uniqueCode);
    if (!check->Step()) break;
    // attempt counts from 0, so 22 codes are tested, the first and 21 redraws, before this gives
    // up. A taken code supplied by the caller is replaced too.
    if (attempt > 20) throw std::runtime_error("cannot draw a free unique code");
    uniqueCode = RandomCode(8);
  }
  sqlite::ScopedStatement insert(
      Prepared("INSERT INTO accounts (device_key, phone_number, registered, display_name, avatar, coins, "
               "gems, experience_capacity, unique_code, created_at) "
               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"));
  insert->Bind(1, deviceKey)
      .Bind(2, phoneNumber)
      .Bind(3, registered)
      .Bind(4, fresh.displayName)
      .Bind(5, fresh.avatar)
      .Bind(6, fresh.coins)
      .Bind(7, fresh.gems)
      .Bind(8, fresh.experienceCapacity)
      .Bind(9, uniqueCode)
      .Bind(10, fresh.createdAt);
  insert->Run();
  const int64_t id = db_.LastInsertId();
  sqlite::ScopedStatement setUser(Prepared("UPDATE accounts SET user_id = ?1 WHERE id = ?2"));
  // Id 7 becomes user id 100007.
  setUser->Bind(1, id + kUserIdOffset).Bind(2, id).Run();
  // Read back so the result carries the schema defaults, such as level 1; the row was just written
  // in this transaction, so the optional has a value.
  return *FindAccountWhere("id = ?1", id);
}

// Returns the device's guest account or makes one. Lookup and insert share a transaction that
// takes the write lock at BEGIN, so two calls for one device cannot both insert. When the account
// exists, the early return rolls back a transaction that wrote nothing; created turns true only
// after the commit.
Account SqliteStore::FindOrCreateGuestAccount(const std::string& deviceKey, const NewAccount& fresh,
                                              bool& created) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  created = false;
  if (auto existing = FindAccountWhere("device_key = ?1 AND registered = 0", deviceKey)) return *existing;
  Account account = InsertAccount(fresh, deviceKey, std::nullopt, false);
  transaction.Commit();
  created = true;
  return account;
}

// Works as FindOrCreateGuestAccount does, keyed by phone number. The new account is registered
// from the start and has no device key, so FindGuestAccount does not return it.
Account SqliteStore::FindOrCreateMobileAccount(const std::string& phoneNumber, const NewAccount& fresh,
                                               bool& created) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  created = false;
  if (auto existing = FindAccountWhere("phone_number = ?1", phoneNumber)) return *existing;
  Account account = InsertAccount(fresh, std::nullopt, phoneNumber, true);
  transaction.Commit();
  created = true;
  return account;
}

void SqliteStore::SetPasswordHash(int64_t accountId, const std::string& passwordHash) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement update(Prepared("UPDATE accounts SET password_hash = ?1 WHERE id = ?2"));
  update->Bind(1, passwordHash).Bind(2, accountId).Run();
}

// Returns false when another account holds the number or the id is unknown; the account's own
// number is allowed through id <> ?2.
bool SqliteStore::CompleteRegistration(int64_t accountId, const std::string& phoneNumber,
                                       const std::string& passwordHash) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  sqlite::ScopedStatement taken(Prepared("SELECT 1 FROM accounts WHERE phone_number = ?1 AND id <> ?2"));
  taken->Bind(1, phoneNumber).Bind(2, accountId);
  if (taken->Step()) return false;
  sqlite::ScopedStatement update(
      Prepared("UPDATE accounts SET phone_number = ?1, password_hash = ?2, registered = 1, "
               "device_key = NULL WHERE id = ?3"));
  update->Bind(1, phoneNumber).Bind(2, passwordHash).Bind(3, accountId).Run();
  const bool changed = db_.Changes() == 1;
  transaction.Commit();
  return changed;
}

void SqliteStore::SetNotificationToken(int64_t accountId, const std::string& token) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement update(Prepared("UPDATE accounts SET notification_token = ?1 WHERE id = ?2"));
  update->Bind(1, token).Bind(2, accountId).Run();
}

Store::RenameOutcome SqliteStore::SetDisplayName(int64_t accountId, const std::string& displayName,
                                                 int32_t price) {
  std::lock_guard lock(mutex_);
  // Check, charge and rename are one UPDATE, so none happens without the others. SQLite works out
  // the right-hand sides from the old row, so the CASE sees the old display_name. Where a price of
  // 50 applies, 80 coins become 30, and 40 coins match no row.
  sqlite::ScopedStatement charge(
      Prepared("UPDATE accounts SET coins = coins - (CASE WHEN display_name = '' THEN 0 ELSE ?1 END), "
               "display_name = ?2 "
               "WHERE id = ?3 AND (display_name = '' OR coins >= ?1)"));
  // A negative price would add coins, so it counts as 0.
  charge->Bind(1, std::max(0, price)).Bind(2, displayName).Bind(3, accountId).Run();
  if (db_.Changes() == 1) return RenameOutcome::Renamed;
  sqlite::ScopedStatement exists(Prepared("SELECT 1 FROM accounts WHERE id = ?1"));
  exists->Bind(1, accountId);
  return exists->Step() ? RenameOutcome::NotEnoughCoins : RenameOutcome::NoAccount;
}

void SqliteStore::InsertTokenPair(int64_t accountId, const TokenPair& pair) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  const char* sql =
      "INSERT INTO tokens (token_hash, account_id, kind, pair_id, device_key, expires_at) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
  {
    // Both inserts use the same cached statement, so the first loan must end before the second
    // binds: SQLite refuses to bind a statement that was stepped and not reset.
    sqlite::ScopedStatement access(Prepared(sql));
    access->Bind(1, pair.accessHash)
        .Bind(2, accountId)
        .Bind(3, static_cast<int32_t>(TokenKind::Access))
        .Bind(4, pair.pairId)
        .Bind(5, pair.deviceKey)
        .Bind(6, pair.accessExpiresAt)
        .Run();
  }
  {
    sqlite::ScopedStatement refresh(Prepared(sql));
    refresh->Bind(1, pair.refreshHash)
        .Bind(2, accountId)
        .Bind(3, static_cast<int32_t>(TokenKind::Refresh))
        .Bind(4, pair.pairId)
        .Bind(5, pair.deviceKey)
        .Bind(6, pair.refreshExpiresAt)
        .Run();
  }
  transaction.Commit();
}

// Returns the token whatever its state; expiry, use and revocation are for the caller to check.
std::optional<TokenRecord> SqliteStore::FindToken(const std::string& hash) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement query(
      Prepared("SELECT token_hash, account_id, kind, pair_id, device_key, expires_at, used_at, revoked "
               "FROM tokens WHERE token_hash = ?1"));
  query->Bind(1, hash);
  if (!query->Step()) return std::nullopt;
  TokenRecord t;
  t.hash = query->Text(0);
  t.accountId = query->Int(1);
  t.kind = static_cast<TokenKind>(query->Int(2));
  t.pairId = query->Text(3);
  t.deviceKey = query->Text(4);
  t.expiresAt = query->Int(5);
  t.used = !query->IsNull(6);
  t.revoked = query->Int(7) != 0;
  return t;
}

// Uses up a refresh token once and revokes the access tokens of its pair. Test and mark are one
// UPDATE, so a second call changes 0 rows and returns false, as does a revoked, unknown or expired
// token; one that expires exactly at now is refused.
bool SqliteStore::ConsumeRefreshToken(const std::string& hash, int64_t now) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  sqlite::ScopedStatement consume(
      Prepared("UPDATE tokens SET used_at = ?2 WHERE token_hash = ?1 AND kind = ?3 AND used_at IS NULL "
               "AND revoked = 0 AND expires_at > ?2"));
  consume->Bind(1, hash).Bind(2, now).Bind(3, static_cast<int32_t>(TokenKind::Refresh)).Run();
  if (db_.Changes() != 1) return false;
  sqlite::ScopedStatement revoke(
      Prepared("UPDATE tokens SET revoked = 1 WHERE kind = ?2 AND pair_id = "
               "(SELECT pair_id FROM tokens WHERE token_hash = ?1)"));
  revoke->Bind(1, hash).Bind(2, static_cast<int32_t>(TokenKind::Access)).Run();
  transaction.Commit();
  return true;
}

void SqliteStore::RevokeAccountTokens(int64_t accountId) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement revoke(Prepared("UPDATE tokens SET revoked = 1 WHERE account_id = ?1"));
  revoke->Bind(1, accountId).Run();
}

int32_t SqliteStore::CreateLoginAttempt(const LoginAttempt& a) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement insert(
      Prepared("INSERT INTO login_attempts (purpose, phone_number, account_id, code_hash, code_salt, "
               "expires_at, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
  insert->Bind(1, static_cast<int32_t>(a.purpose))
      .Bind(2, a.phoneNumber)
      .Bind(3, a.accountId)
      .Bind(4, a.codeHash)
      .Bind(5, a.codeSalt)
      .Bind(6, a.expiresAt)
      .Bind(7, a.createdAt)
      .Run();
  return static_cast<int32_t>(db_.LastInsertId());
}

std::optional<LoginAttempt> SqliteStore::FindLoginAttemptWhere(const char* condition,
                                                               const std::string& value) {
  sqlite::ScopedStatement query(
      Prepared(std::string("SELECT ") + kAttemptColumns + " FROM login_attempts WHERE " + condition));
  query->Bind(1, value);
  if (!query->Step()) return std::nullopt;
  return ReadAttempt(*query);
}

std::optional<LoginAttempt> SqliteStore::FindLoginAttempt(int32_t id) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement query(
      Prepared(std::string("SELECT ") + kAttemptColumns + " FROM login_attempts WHERE id = ?1"));
  query->Bind(1, id);
  if (!query->Step()) return std::nullopt;
  return ReadAttempt(*query);
}

// The highest id is the newest attempt. The index on phone_number, purpose and id lets SQLite find
// it without sorting.
std::optional<LoginAttempt> SqliteStore::LatestLoginAttempt(const std::string& phoneNumber,
                                                            LoginPurpose purpose) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement query(Prepared(std::string("SELECT ") + kAttemptColumns +
                                         " FROM login_attempts WHERE phone_number = ?1 AND purpose = ?2 "
                                         "ORDER BY id DESC LIMIT 1"));
  query->Bind(1, phoneNumber).Bind(2, static_cast<int32_t>(purpose));
  if (!query->Step()) return std::nullopt;
  return ReadAttempt(*query);
}

// Adds one try and returns the new count, 3 after 2, in one statement, so two calls cannot see the
// same number. An unknown id gives 0.
int32_t SqliteStore::CountCodeTry(int32_t id) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement update(
      Prepared("UPDATE login_attempts SET tries = tries + 1 WHERE id = ?1 "
               "RETURNING tries"));
  update->Bind(1, id);
  const int32_t count = update->Step() ? static_cast<int32_t>(update->Int(0)) : 0;
  // Steps the statement to its end, so an error in saving is thrown here; Reset drops error codes.
  update->Run();
  return count;
}

// Only the first call for an attempt succeeds, because of verified_at IS NULL; a later one returns
// false and leaves the stored account and reset key as they are.
bool SqliteStore::MarkLoginVerified(int32_t id, int64_t accountId, const std::string& resetKeyHash,
                                    int64_t resetKeyExpiresAt, int64_t now) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement update(
      Prepared("UPDATE login_attempts SET verified_at = ?5, account_id = ?2, reset_key_hash = ?3, "
               "reset_key_expires_at = ?4 WHERE id = ?1 AND verified_at IS NULL"));
  update->Bind(1, id).Bind(2, accountId).Bind(3, resetKeyHash).Bind(4, resetKeyExpiresAt).Bind(5, now).Run();
  return db_.Changes() == 1;
}

std::optional<LoginAttempt> SqliteStore::FindLoginAttemptByResetKey(const std::string& resetKeyHash) {
  std::lock_guard lock(mutex_);
  return FindLoginAttemptWhere("reset_key_hash = ?1", resetKeyHash);
}

// Works by id and does not compare the key, so the caller must have found the attempt by its key
// hash first. Once the key is used, later calls return false.
bool SqliteStore::ConsumeResetKey(int32_t id, int64_t now) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement update(
      Prepared("UPDATE login_attempts SET reset_key_used = 1 WHERE id = ?1 AND reset_key_used = 0 AND "
               "reset_key_hash IS NOT NULL AND reset_key_expires_at > ?2"));
  update->Bind(1, id).Bind(2, now).Run();
  return db_.Changes() == 1;
}

void SqliteStore::DeleteExpired(int64_t now) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement tokens(Prepared("DELETE FROM tokens WHERE expires_at <= ?1"));
  tokens->Bind(1, now).Run();
  // Attempts are kept a day past their expiry so the resend wait can still see them.
  sqlite::ScopedStatement attempts(
      Prepared("DELETE FROM login_attempts WHERE expires_at <= ?1 AND reset_key_expires_at <= ?1"));
  // At now = 1000000 the limit is 913600. Both expiry times must have reached it; an attempt
  // without a reset key has 0 there by default, so expires_at decides.
  attempts->Bind(1, now - 24 * 3600).Run();
}

}  // namespace dana::server
