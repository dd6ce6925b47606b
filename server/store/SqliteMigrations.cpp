/*
 * Holds the database schema as a list of numbered SQL steps and brings a database up to the newest
 * one. Migrate reads the version kept in the database itself, refuses one newer than the list, and
 * runs the later steps in order, each in its own transaction together with the new version number.
 * A failure therefore leaves the database at the last completed step, and the next call carries on
 * from there. The list must be in ascending order, as Migrate takes its last entry as the newest.
 */
#include "store/SqliteMigrations.h"

#include "wire/Log.h"

namespace dana::server {

const std::vector<Migration>& SqliteMigrations() {
  // In accounts, user_id, device_key and phone_number are both nullable and unique: SQLite lets
  // any number of rows hold NULL in a UNIQUE column, so guests need no phone number and mobile
  // accounts no device key. user_id starts as NULL because it is computed from id after the
  // insert.
  static const std::vector<Migration> migrations = {
      {1, R"sql(
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER UNIQUE,
  device_key TEXT UNIQUE,
  phone_number TEXT UNIQUE,
  password_hash TEXT NOT NULL DEFAULT '',
  registered INTEGER NOT NULL DEFAULT 0,
  display_name TEXT NOT NULL,
  avatar TEXT NOT NULL,
  coins INTEGER NOT NULL,
  gems INTEGER NOT NULL,
  level INTEGER NOT NULL DEFAULT 1,
  experience INTEGER NOT NULL DEFAULT 0,
  experience_capacity INTEGER NOT NULL,
  friendship_requests_enabled INTEGER NOT NULL DEFAULT 1,
  inbox_notifications_enabled INTEGER NOT NULL DEFAULT 1,
  private_chat_notifications_enabled INTEGER NOT NULL DEFAULT 1,
  daily_reward_notifications_enabled INTEGER NOT NULL DEFAULT 1,
  new_inbox_message_count INTEGER NOT NULL DEFAULT 0,
  rate INTEGER NOT NULL DEFAULT 0,
  season_score INTEGER NOT NULL DEFAULT 0,
  sticker_count INTEGER NOT NULL DEFAULT 0,
  unique_code TEXT NOT NULL UNIQUE,
  notification_token TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL
);
CREATE TABLE tokens (
  token_hash TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  kind INTEGER NOT NULL,
  pair_id TEXT NOT NULL,
  device_key TEXT NOT NULL DEFAULT '',
  expires_at INTEGER NOT NULL,
  used_at INTEGER,
  revoked INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;
CREATE INDEX tokens_account ON tokens(account_id);
CREATE INDEX tokens_pair ON tokens(pair_id);
CREATE TABLE login_attempts (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  purpose INTEGER NOT NULL,
  phone_number TEXT NOT NULL,
  account_id INTEGER REFERENCES accounts(id),
  code_hash TEXT NOT NULL,
  code_salt TEXT NOT NULL,
  expires_at INTEGER NOT NULL,
  tries INTEGER NOT NULL DEFAULT 0,
  verified_at INTEGER,
  reset_key_hash TEXT UNIQUE,
  reset_key_expires_at INTEGER NOT NULL DEFAULT 0,
  reset_key_used INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL
);
CREATE INDEX login_attempts_phone ON login_attempts(phone_number, purpose, id);
)sql"},
      // The question bank, matches with their players and outcomes, and the bot accounts.
      {2, R"sql(
CREATE TABLE question_categories (
  id INTEGER PRIMARY KEY,
  slug TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  difficulty INTEGER NOT NULL
);
CREATE TABLE questions (
  id INTEGER PRIMARY KEY,
  category_id INTEGER NOT NULL REFERENCES question_categories(id),
  difficulty INTEGER NOT NULL,
  question_text TEXT NOT NULL,
  choice_a TEXT NOT NULL,
  choice_b TEXT NOT NULL,
  choice_c TEXT NOT NULL,
  choice_d TEXT NOT NULL,
  correct_choice_index INTEGER NOT NULL CHECK (correct_choice_index BETWEEN 0 AND 3)
);
CREATE INDEX questions_category ON questions(category_id);
CREATE TABLE matches (
  id TEXT PRIMARY KEY,
  game_type INTEGER NOT NULL,
  state INTEGER NOT NULL,
  started_at INTEGER NOT NULL,
  ended_at INTEGER,
  result_json TEXT
) WITHOUT ROWID;
CREATE INDEX matches_state ON matches(state);
CREATE TABLE match_players (
  match_id TEXT NOT NULL REFERENCES matches(id),
  user_id INTEGER NOT NULL,
  team_number INTEGER NOT NULL,
  seat INTEGER NOT NULL,
  is_bot INTEGER NOT NULL,
  display_name TEXT NOT NULL,
  avatar TEXT NOT NULL,
  entry_fee INTEGER NOT NULL DEFAULT 0,
  coins_spent INTEGER NOT NULL DEFAULT 0,
  points INTEGER NOT NULL DEFAULT 0,
  rank INTEGER NOT NULL DEFAULT 0,
  coin_prize INTEGER NOT NULL DEFAULT 0,
  gained_score INTEGER NOT NULL DEFAULT 0,
  won INTEGER NOT NULL DEFAULT 0,
  has_left INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (match_id, user_id)
) WITHOUT ROWID;
CREATE INDEX match_players_user ON match_players(user_id);
CREATE TABLE bot_accounts (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id)
);
)sql"},
      // Question and player reports, ratings, and the news inbox with each account's read mark.
      // Reports name their question without a foreign key: a bank import may drop the question.
      {3, R"sql(
ALTER TABLE accounts ADD COLUMN inbox_read_upto INTEGER NOT NULL DEFAULT 0;
ALTER TABLE accounts ADD COLUMN rate_postponed_at INTEGER;
CREATE TABLE question_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  question_id INTEGER NOT NULL,
  reasons TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  UNIQUE (account_id, question_id)
);
CREATE TABLE user_reports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  reported_user_id INTEGER NOT NULL,
  reasons TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  UNIQUE (account_id, reported_user_id)
);
CREATE INDEX user_reports_reported ON user_reports(reported_user_id);
CREATE TABLE ratings (
  account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
  stars INTEGER NOT NULL CHECK (stars BETWEEN 1 AND 5),
  description TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE TABLE inbox_messages (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  title TEXT NOT NULL,
  description TEXT NOT NULL,
  page_url TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  UNIQUE (title, description)
);
)sql"},
  };
  return migrations;
}

// SQLite reports user_version 0 for a new database, so steps must be numbered from 1 or they would
// be skipped.
int SchemaVersion(sqlite::Database& db) {
  sqlite::Statement query(db, "PRAGMA user_version");
  return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

void Migrate(sqlite::Database& db, const std::vector<Migration>& migrations) {
  const int current = SchemaVersion(db);
  // With an empty list newest is 0, so a database that already has a version is refused.
  const int newest = migrations.empty() ? 0 : migrations.back().version;
  if (current > newest) {
    throw std::runtime_error("the database has schema version " + std::to_string(current) +
                             ", newer than this server knows (" + std::to_string(newest) + ")");
  }
  for (const Migration& step : migrations) {
    // With version 1 recorded, step 1 is skipped and steps 2 and 3 run. Reading current once
    // before the loop is enough because versions ascend.
    if (step.version <= current) continue;
    // user_version is saved with the transaction, so the tables and the number change together or
    // not at all. Otherwise a crash between the two would run CREATE TABLE again on the next
    // start, and it would fail on the existing tables.
    sqlite::Transaction transaction(db);
    db.Exec(step.sql);
    // PRAGMA takes no bound parameters; the version is a number from this list.
    db.Exec("PRAGMA user_version = " + std::to_string(step.version));
    transaction.Commit();
    // Logged after the commit, so the line appears only for a step that was saved.
    wire::Log(wire::LogLevel::Info, "SqliteStore:: Migrate:: schema version " + std::to_string(step.version));
  }
}

}  // namespace dana::server
