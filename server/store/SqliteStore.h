#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "store/SqliteMigrations.h"
#include "store/Store.h"

namespace dana::server {

// The embedded store: one SQLite file (write-ahead log), one connection guarded by a mutex.
// Opening creates the schema on a fresh file and migrates an older one. The log is copied
// back into the database by a thread of its own with a second connection, so the disk
// flushes of a checkpoint never hold up a request.
class SqliteStore final : public Store {
 public:
  explicit SqliteStore(const std::string& path,
                       const std::vector<Migration>& migrations = SqliteMigrations());
  ~SqliteStore() override;

  std::optional<Account> FindAccount(int64_t accountId) override;
  std::optional<Account> FindAccountByUserId(int64_t userId) override;
  std::optional<Account> FindAccountByPhone(const std::string& phoneNumber) override;
  std::optional<Account> FindGuestAccount(const std::string& deviceKey) override;
  Account FindOrCreateGuestAccount(const std::string& deviceKey, const NewAccount& fresh,
                                   bool& created) override;
  Account FindOrCreateMobileAccount(const std::string& phoneNumber, const NewAccount& fresh,
                                    bool& created) override;
  void SetPasswordHash(int64_t accountId, const std::string& passwordHash) override;
  bool CompleteRegistration(int64_t accountId, const std::string& phoneNumber,
                            const std::string& passwordHash) override;
  void SetNotificationToken(int64_t accountId, const std::string& token) override;
  RenameOutcome SetDisplayName(int64_t accountId, const std::string& displayName, int32_t price) override;

  void InsertTokenPair(int64_t accountId, const TokenPair& pair) override;
  std::optional<TokenRecord> FindToken(const std::string& hash) override;
  bool ConsumeRefreshToken(const std::string& hash, int64_t now) override;
  void RevokeAccountTokens(int64_t accountId) override;

  int32_t CreateLoginAttempt(const LoginAttempt& attempt) override;
  std::optional<LoginAttempt> FindLoginAttempt(int32_t id) override;
  std::optional<LoginAttempt> LatestLoginAttempt(const std::string& phoneNumber,
                                                 LoginPurpose purpose) override;
  int32_t CountCodeTry(int32_t id) override;
  bool MarkLoginVerified(int32_t id, int64_t accountId, const std::string& resetKeyHash,
                         int64_t resetKeyExpiresAt, int64_t now) override;
  std::optional<LoginAttempt> FindLoginAttemptByResetKey(const std::string& resetKeyHash) override;
  bool ConsumeResetKey(int32_t id, int64_t now) override;

  void DeleteExpired(int64_t now) override;

  // Question bank, matches and bots (SqliteMatchStore.cpp).
  void ImportQuestionBank(const QuestionBankRows& bank) override;
  QuestionBankRows LoadQuestionBank() override;
  std::vector<int64_t> BeginMatch(const MatchBeginRecord& match) override;
  bool SpendMatchCoins(const std::string& matchId, int64_t userId, int32_t coins) override;
  bool FinishMatch(const MatchFinishRecord& finish) override;
  bool AbortMatch(const std::string& matchId, int64_t now) override;
  int AbortRunningMatches(int64_t now) override;
  std::vector<MatchHistoryRow> MatchHistories(int64_t userId, int limit) override;
  std::string MatchResultJson(const std::string& matchId, int64_t userId) override;
  std::vector<Account> BotAccounts() override;
  Account CreateBotAccount(const NewAccount& fresh) override;

  // Settings, ratings, reports and the inbox (SqliteSupportStore.cpp).
  void SetNotificationSetting(int64_t accountId, NotificationSetting setting, bool enabled) override;
  void SaveRating(int64_t accountId, int32_t stars, const std::string& description, int64_t now) override;
  void PostponeRating(int64_t accountId, int64_t now) override;
  bool QuestionExists(int32_t questionId) override;
  ReportOutcome AddQuestionReport(const ReportRecord& report) override;
  ReportOutcome AddUserReport(const ReportRecord& report) override;
  int AddInboxMessages(const std::vector<InboxMessage>& messages) override;
  std::vector<InboxMessage> ReadInbox(int64_t accountId) override;

 private:
  std::optional<Account> FindAccountWhere(const char* condition, const std::string& value);
  std::optional<Account> FindAccountWhere(const char* condition, int64_t value);
  // Inserts an account; the unique code is drawn again when it collides. Caller holds the lock.
  Account InsertAccount(const NewAccount& fresh, const std::optional<std::string>& deviceKey,
                        const std::optional<std::string>& phoneNumber, bool registered);
  std::optional<LoginAttempt> FindLoginAttemptWhere(const char* condition, const std::string& value);
  // Refunds and closes one running match. Caller holds the lock and a transaction.
  bool AbortMatchLocked(const std::string& matchId, int64_t now);
  // Inserts a report unless the reporter made one of the same target. Caller holds the lock.
  ReportOutcome InsertReport(const std::string& sql, const ReportRecord& report);

  void CheckpointLoop(std::string path);
  // The prepared statement for `sql`, prepared on first use. Caller holds the lock.
  sqlite::Statement& Prepared(const std::string& sql);

  std::mutex mutex_;
  sqlite::Database db_;
  std::unordered_map<std::string, std::unique_ptr<sqlite::Statement>> statements_;

  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool stopping_ = false;
  std::thread checkpointer_;
};

}  // namespace dana::server
