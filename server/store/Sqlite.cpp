/*
 * Wraps an SQLite connection, its prepared statements and its transactions in objects that free
 * their handle or roll back when they go out of scope, and reports SQLite errors as thrown Error
 * values. A Statement is bound, stepped and then read column by column; it must be Reset before it
 * is bound again. Nothing here locks: the connection is opened with SQLITE_OPEN_NOMUTEX, so
 * callers must keep two threads from using one Database at once.
 */
#include "store/Sqlite.h"

#include <sqlite3.h>

namespace dana::server::sqlite {
namespace {

[[noreturn]] void Fail(sqlite3* db, int code, const std::string& what) {
  throw Error(what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)), code);
}

}  // namespace

bool Error::IsConstraint() const {
  // The connection uses extended codes, whose low byte is the primary code: a unique violation,
  // 2067 (0x813), masks to 19, SQLITE_CONSTRAINT.
  return (code & 0xFF) == SQLITE_CONSTRAINT;
}

Database::Database(const std::string& path) {
  const int rc = sqlite3_open_v2(path.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // The message belongs to the connection, so it is copied before the close; a failed open can
    // still leave a handle that must be closed.
    const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw Error("cannot open database " + path + ": " + why, rc);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 5000);
}

Database::~Database() {
  sqlite3_close_v2(db_);
}

void Database::Exec(const std::string& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    const std::string why = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    throw Error("SQL failed: " + why, rc);
  }
}

int64_t Database::LastInsertId() const {
  return sqlite3_last_insert_rowid(db_);
}
int Database::Changes() const {
  return sqlite3_changes(db_);
}

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
  const int rc = sqlite3_prepare_v2(db.Handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) Fail(db.Handle(), rc, "cannot prepare statement");
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, int64_t value) {
  const int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) Fail(db_.Handle(), rc, "cannot bind parameter");
  return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go before Step.
  const int rc = sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) Fail(db_.Handle(), rc, "cannot bind parameter");
  return *this;
}

Statement& Statement::BindNull(int index) {
  const int rc = sqlite3_bind_null(stmt_, index);
  if (rc != SQLITE_OK) Fail(db_.Handle(), rc, "cannot bind parameter");
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db_.Handle(), rc, "statement failed");
}

void Statement::Run() {
  while (Step()) {
  }
}

int64_t Statement::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Text(int column) const {
  // sqlite3_column_text comes first because it may convert the value, and sqlite3_column_bytes
  // then gives the length of the converted text. NULL reads as an empty string; IsNull tells the
  // two apart.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Transaction::Transaction(Database& db) : db_(db) {
  db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (!done_) {
    try {
      db_.Exec("ROLLBACK");
    } catch (...) {
    }
  }
}

void Transaction::Commit() {
  db_.Exec("COMMIT");
  // Set only after COMMIT succeeds, so a failed commit still gets the destructor's ROLLBACK.
  done_ = true;
}

}  // namespace dana::server::sqlite
