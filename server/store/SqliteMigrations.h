#pragma once

#include <string>
#include <vector>

#include "store/Sqlite.h"

namespace dana::server {

// One step of the schema: applied once, in version order, inside a transaction.
struct Migration {
  int version;
  std::string sql;
};

// The schema history of the SQLite store, oldest first. New steps are appended, never edited.
const std::vector<Migration>& SqliteMigrations();

// Brings the database from its recorded version (PRAGMA user_version) to the newest of
// `migrations`. Throws when the database was written by a newer server (a version this
// list does not know), so an older build never works on a schema it does not understand.
void Migrate(sqlite::Database& db, const std::vector<Migration>& migrations);

// The schema version recorded in the database.
int SchemaVersion(sqlite::Database& db);

}  // namespace dana::server
