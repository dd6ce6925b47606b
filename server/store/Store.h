#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/MatchRecords.h"
#include "store/SupportRecords.h"

namespace dana::server {

// One player account as the store keeps it.
struct Account {
  int64_t id = 0;
  int64_t userId = 0;
  std::optional<std::string> phoneNumber;
  std::string passwordHash;  // empty while no password is set
  bool registered = false;   // signed up with a mobile number (not a guest)
  std::string displayName;
  std::string avatar;
  int32_t coins = 0;
  int32_t gems = 0;
  int32_t level = 1;
  int32_t experience = 0;
  int32_t experienceCapacity = 0;
  bool friendshipRequestStatusEnabled = true;
  bool inboxNotificationStatusEnabled = true;
  bool privateChatNotificationStatusEnabled = true;
  bool dailyRewardNotificationStatusEnabled = true;
  int32_t newInboxMessageCount = 0;  // inbox messages that arrived after the account last read it
  bool rate = false;
  int32_t seasonScore = 0;
  int32_t stickerCount = 0;
  std::string uniqueCode;
  std::string notificationToken;
  int64_t createdAt = 0;
};

// What a new account starts with; the store assigns the ids.
struct NewAccount {
  std::string displayName;
  std::string avatar;
  int32_t coins = 0;
  int32_t gems = 0;
  int32_t experienceCapacity = 0;
  std::string uniqueCode;  // drawn again by the store when taken; empty: the store draws one
  int64_t createdAt = 0;
};

enum class TokenKind : int32_t { Access = 1, Refresh = 2 };

// A token as stored: only its SHA-256, never the token itself.
struct TokenRecord {
  std::string hash;
  int64_t accountId = 0;
  TokenKind kind = TokenKind::Access;
  std::string pairId;     // shared by the access and refresh token issued together
  std::string deviceKey;  // the device the pair was issued to, empty when unknown
  int64_t expiresAt = 0;
  bool used = false;  // a refresh token that was exchanged already
  bool revoked = false;
};

// An access and a refresh token issued together.
struct TokenPair {
  std::string accessHash;
  std::string refreshHash;
  std::string pairId;
  std::string deviceKey;
  int64_t accessExpiresAt = 0;
  int64_t refreshExpiresAt = 0;
};

enum class LoginPurpose : int32_t { Recovery = 1, Registration = 2 };

// One one-time-code attempt (its id is the LoginId the client carries), and the password
// reset key handed out once the code was right.
struct LoginAttempt {
  int32_t id = 0;
  LoginPurpose purpose = LoginPurpose::Recovery;
  std::string phoneNumber;
  std::optional<int64_t> accountId;  // the account it is for, once known
  std::string codeHash;              // SHA-256 of salt + code
  std::string codeSalt;
  int64_t expiresAt = 0;
  int32_t tries = 0;  // codes tried so far
  bool verified = false;
  std::string resetKeyHash;
  int64_t resetKeyExpiresAt = 0;
  bool resetKeyUsed = false;
  int64_t createdAt = 0;
};

// Persistent state of the server. Every operation is atomic on its own; implementations are
// safe to call from several threads. The endpoints know only this interface, so a store on
// another database is added without touching them.
class Store {
 public:
  virtual ~Store() = default;

  // Accounts.
  virtual std::optional<Account> FindAccount(int64_t accountId) = 0;
  virtual std::optional<Account> FindAccountByUserId(int64_t userId) = 0;
  virtual std::optional<Account> FindAccountByPhone(const std::string& phoneNumber) = 0;
  // The guest account bound to a device (registered accounts are no longer bound to one).
  virtual std::optional<Account> FindGuestAccount(const std::string& deviceKey) = 0;
  // The device's guest account, created from `fresh` when there is none yet; `created`
  // tells which. Two concurrent calls for one device yield one account.
  virtual Account FindOrCreateGuestAccount(const std::string& deviceKey, const NewAccount& fresh,
                                           bool& created) = 0;
  // The account of a mobile number, created (registered, without password) when there is none.
  virtual Account FindOrCreateMobileAccount(const std::string& phoneNumber, const NewAccount& fresh,
                                            bool& created) = 0;
  virtual void SetPasswordHash(int64_t accountId, const std::string& passwordHash) = 0;
  // Binds a mobile number and password to a guest account, which then counts as registered and
  // is no longer the device's guest account. False when the number belongs to another account.
  virtual bool CompleteRegistration(int64_t accountId, const std::string& phoneNumber,
                                    const std::string& passwordHash) = 0;
  virtual void SetNotificationToken(int64_t accountId, const std::string& token) = 0;
  enum class RenameOutcome { Renamed, NotEnoughCoins, NoAccount };
  // Sets the account's display name; `price` coins are taken when it had one already (the
  // first name is free), in the same transaction.
  virtual RenameOutcome SetDisplayName(int64_t accountId, const std::string& displayName, int32_t price) = 0;

  // Tokens.
  virtual void InsertTokenPair(int64_t accountId, const TokenPair& pair) = 0;
  virtual std::optional<TokenRecord> FindToken(const std::string& hash) = 0;
  // Marks a refresh token used and revokes the access token of its pair, only when it is an
  // unused, unrevoked refresh token valid at `now`. False when it was not.
  virtual bool ConsumeRefreshToken(const std::string& hash, int64_t now) = 0;
  virtual void RevokeAccountTokens(int64_t accountId) = 0;

  // One-time codes.
  // Stores a new attempt and returns its id.
  virtual int32_t CreateLoginAttempt(const LoginAttempt& attempt) = 0;
  virtual std::optional<LoginAttempt> FindLoginAttempt(int32_t id) = 0;
  // The newest attempt for a number and purpose, for the resend wait.
  virtual std::optional<LoginAttempt> LatestLoginAttempt(const std::string& phoneNumber,
                                                         LoginPurpose purpose) = 0;
  // Counts one try of the attempt's code, before it is compared (so parallel guesses are
  // all counted); returns the new count.
  virtual int32_t CountCodeTry(int32_t id) = 0;
  // Marks the attempt verified for `accountId` with its reset key, only when it was not
  // verified before (a code works once). False otherwise.
  virtual bool MarkLoginVerified(int32_t id, int64_t accountId, const std::string& resetKeyHash,
                                 int64_t resetKeyExpiresAt, int64_t now) = 0;
  virtual std::optional<LoginAttempt> FindLoginAttemptByResetKey(const std::string& resetKeyHash) = 0;
  // Uses the reset key of an attempt once, only while valid at `now`. False otherwise.
  virtual bool ConsumeResetKey(int32_t id, int64_t now) = 0;

  // Removes tokens and attempts that expired before `now`.
  virtual void DeleteExpired(int64_t now) = 0;

  // Question bank.
  // Writes the bank's categories and questions (one transaction): rows are added or updated
  // by id, and questions of a listed category that are no longer listed are removed.
  virtual void ImportQuestionBank(const QuestionBankRows& bank) = 0;
  virtual QuestionBankRows LoadQuestionBank() = 0;

  // Matches. Entry fees and rewards are each written in one transaction with the match's own
  // state, so an account is never charged for a match that is not recorded as running, and a
  // match is finished with all of its rewards or with none.
  // Records a running match and takes each seat's entry fee. When an account cannot pay,
  // nothing is written and the users who could not pay are returned (empty: begun).
  virtual std::vector<int64_t> BeginMatch(const MatchBeginRecord& match) = 0;
  // Takes coins from a player of a running match (a powerup), counted against the match so
  // that an aborted match gives them back. False when the balance is short or the match is
  // not running.
  virtual bool SpendMatchCoins(const std::string& matchId, int64_t userId, int32_t coins) = 0;
  // Finishes a running match: outcomes, coins, experience and levels, season score, and the
  // stored result. False (nothing written) when the match is not running.
  virtual bool FinishMatch(const MatchFinishRecord& finish) = 0;
  // Ends a running match without result and gives every player back the entry fee and the
  // coins spent in it. False when the match was not running.
  virtual bool AbortMatch(const std::string& matchId, int64_t now) = 0;
  // Aborts every match still recorded as running (a server that stopped mid-match); returns
  // how many.
  virtual int AbortRunningMatches(int64_t now) = 0;
  // The user's finished matches, newest first.
  virtual std::vector<MatchHistoryRow> MatchHistories(int64_t userId, int limit) = 0;
  // The stored result of a finished match the user played; empty when there is none.
  virtual std::string MatchResultJson(const std::string& matchId, int64_t userId) = 0;

  // Bots: ordinary accounts, listed apart so that the matchmaker can seat them.
  virtual std::vector<Account> BotAccounts() = 0;
  virtual Account CreateBotAccount(const NewAccount& fresh) = 0;

  // Settings, ratings, reports and the news inbox.
  virtual void SetNotificationSetting(int64_t accountId, NotificationSetting setting, bool enabled) = 0;
  // Keeps the account's rating (a later one replaces it) and stops asking for one.
  virtual void SaveRating(int64_t accountId, int32_t stars, const std::string& description, int64_t now) = 0;
  // Stops asking for a rating for now and notes when the player put it off.
  virtual void PostponeRating(int64_t accountId, int64_t now) = 0;
  virtual bool QuestionExists(int32_t questionId) = 0;
  // A reporter's first report of a question (or of a player) is kept; later ones are not.
  virtual ReportOutcome AddQuestionReport(const ReportRecord& report) = 0;
  virtual ReportOutcome AddUserReport(const ReportRecord& report) = 0;
  // Adds the messages the inbox does not hold yet (same title and text); returns how many.
  virtual int AddInboxMessages(const std::vector<InboxMessage>& messages) = 0;
  // Every inbox message, newest first, and marks them all read for the account. An
  // account's unread count (Account::newInboxMessageCount) is what arrived since.
  virtual std::vector<InboxMessage> ReadInbox(int64_t accountId) = 0;
};

}  // namespace dana::server
