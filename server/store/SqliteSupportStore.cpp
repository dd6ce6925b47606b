// Notification settings, ratings, reports and the news inbox of the SQLite store.
#include <algorithm>
#include <stdexcept>

#include "store/SqliteStore.h"

namespace dana::server {
namespace {

// One statement per switch: the column comes from this fixed list, never from a request.
const char* SettingUpdate(NotificationSetting setting) {
  switch (setting) {
    case NotificationSetting::Inbox:
      return "UPDATE accounts SET inbox_notifications_enabled = ?1 WHERE id = ?2";
    case NotificationSetting::PrivateChat:
      return "UPDATE accounts SET private_chat_notifications_enabled = ?1 WHERE id = ?2";
    case NotificationSetting::FriendshipRequests:
      return "UPDATE accounts SET friendship_requests_enabled = ?1 WHERE id = ?2";
    case NotificationSetting::DailyReward:
      return "UPDATE accounts SET daily_reward_notifications_enabled = ?1 WHERE id = ?2";
  }
  // Reached only by a value outside the four cases, such as an integer cast to the enum. The
  // exception leaves SetNotificationSetting before any statement is prepared, and its lock guard
  // releases the mutex on the way out.
  throw std::invalid_argument("unknown notification setting");
}

}  // namespace

// An accountId without a row makes the UPDATE match nothing, and the caller gets no sign of it.
void SqliteStore::SetNotificationSetting(int64_t accountId, NotificationSetting setting, bool enabled) {
  std::lock_guard lock(mutex_);
  // The mutex must already be held here, because Prepared may add to the shared statement cache.
  sqlite::ScopedStatement update(Prepared(SettingUpdate(setting)));
  update->Bind(1, enabled).Bind(2, accountId).Run();
}

void SqliteStore::SaveRating(int64_t accountId, int32_t stars, const std::string& description, int64_t now) {
  std::lock_guard lock(mutex_);
  // The rating and the cleared rate flag are committed together, so a failure between the two
  // statements cannot leave one without the other.
  sqlite::Transaction transaction(db_);
  {
    // ?4 fills both timestamps on a first rating, while the conflict branch leaves created_at
    // alone. Rating 3 stars at 100 and 5 stars at 200 leaves one row with stars 5, created_at 100
    // and updated_at 200.
    sqlite::ScopedStatement upsert(
        Prepared("INSERT INTO ratings (account_id, stars, description, created_at, updated_at) "
                 "VALUES (?1, ?2, ?3, ?4, ?4) ON CONFLICT(account_id) DO UPDATE SET stars = excluded.stars, "
                 "description = excluded.description, updated_at = excluded.updated_at"));
    upsert->Bind(1, accountId).Bind(2, stars).Bind(3, description).Bind(4, now).Run();
  }
  sqlite::ScopedStatement stop(Prepared("UPDATE accounts SET rate = 0 WHERE id = ?1"));
  stop->Bind(1, accountId).Run();
  transaction.Commit();
}

void SqliteStore::PostponeRating(int64_t accountId, int64_t now) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement update(
      Prepared("UPDATE accounts SET rate = 0, rate_postponed_at = ?1 WHERE id = ?2"));
  update->Bind(1, now).Bind(2, accountId).Run();
}

bool SqliteStore::QuestionExists(int32_t questionId) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement query(Prepared("SELECT 1 FROM questions WHERE id = ?1"));
  query->Bind(1, questionId);
  return query->Step();
}

ReportOutcome SqliteStore::InsertReport(const std::string& sql, const ReportRecord& report) {
  sqlite::ScopedStatement insert(Prepared(sql));
  insert->Bind(1, report.reporterAccountId)
      .Bind(2, report.target)
      .Bind(3, report.reasons)
      .Bind(4, report.createdAt)
      .Run();
  // DO NOTHING turns a duplicate into zero changed rows instead of an error. The count belongs to
  // the connection's latest write, so the caller's lock must cover both the insert and this read.
  return db_.Changes() == 1 ? ReportOutcome::Stored : ReportOutcome::AlreadyReported;
}

ReportOutcome SqliteStore::AddQuestionReport(const ReportRecord& report) {
  std::lock_guard lock(mutex_);
  return InsertReport(
      "INSERT INTO question_reports (account_id, question_id, reasons, created_at) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT(account_id, question_id) DO NOTHING",
      report);
}

ReportOutcome SqliteStore::AddUserReport(const ReportRecord& report) {
  std::lock_guard lock(mutex_);
  return InsertReport(
      "INSERT INTO user_reports (account_id, reported_user_id, reasons, created_at) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT(account_id, reported_user_id) DO NOTHING",
      report);
}

int SqliteStore::AddInboxMessages(const std::vector<InboxMessage>& messages) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  int added = 0;
  for (const InboxMessage& m : messages) {
    sqlite::ScopedStatement insert(Prepared(
        "INSERT INTO inbox_messages (title, description, page_url, created_at) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(title, description) DO NOTHING"));
    insert->Bind(1, m.title).Bind(2, m.description).Bind(3, m.pageUrl).Bind(4, m.createdAt).Run();
    // Adds 1 for a new row and 0 for a skipped one, including a repeat within the same batch: A,
    // B, A into an empty inbox returns 2. A skipped message keeps its stored page_url and
    // created_at.
    added += db_.Changes();
  }
  transaction.Commit();
  return added;
}

std::vector<InboxMessage> SqliteStore::ReadInbox(int64_t accountId) {
  std::lock_guard lock(mutex_);
  // The list and the read mark share one transaction, so the mark covers exactly the messages
  // returned.
  sqlite::Transaction transaction(db_);
  std::vector<InboxMessage> messages;
  int64_t newest = 0;
  {
    sqlite::ScopedStatement rows(Prepared(
        "SELECT id, title, description, page_url, created_at FROM inbox_messages ORDER BY created_at DESC, "
        "id DESC"));
    while (rows->Step()) {
      InboxMessage m;
      m.id = rows->Int(0);
      m.title = rows->Text(1);
      m.description = rows->Text(2);
      m.pageUrl = rows->Text(3);
      m.createdAt = rows->Int(4);
      // Rows come ordered by created_at, so the first need not have the highest id. With id 7
      // created at 100 and id 5 at 200, id 5 is listed first but newest ends as 7.
      newest = std::max(newest, m.id);
      messages.push_back(std::move(m));
    }
  }
  // The last condition lets the mark only move forward and skips the write when nothing is new. An
  // empty inbox leaves newest at 0, which cannot lower a mark already set.
  sqlite::ScopedStatement mark(
      Prepared("UPDATE accounts SET inbox_read_upto = ?1 WHERE id = ?2 AND inbox_read_upto < ?1"));
  mark->Bind(1, newest).Bind(2, accountId).Run();
  transaction.Commit();
  return messages;
}

}  // namespace dana::server
