// The question bank, matches and bot accounts of the SQLite store.
#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "store/SqliteStore.h"

namespace dana::server {
namespace {

// Stored as numbers in matches.state, so changing a value would misread the rows already saved. A
// match begins as kRunning and moves once, to kFinished or kAborted; FinishMatch and
// AbortMatchLocked both refuse any other starting state, which keeps prizes and refunds from being
// paid twice.
enum MatchState : int32_t { kRunning = 1, kFinished = 2, kAborted = 3 };

constexpr int64_t kMaxCoins = std::numeric_limits<int32_t>::max();

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int32_t ToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), kMaxCoins));
}

}  // namespace

// Adds or updates every listed category and question, then deletes the questions that a listed
// category no longer names. Categories go in first because questions refer to them by foreign key.
// A stored category absent from the bank is not pruned, while one listed without questions loses
// all of its own. An error rolls everything back to the old bank.
void SqliteStore::ImportQuestionBank(const QuestionBankRows& bank) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  for (const BankCategory& c : bank.categories) {
    sqlite::ScopedStatement upsert(
        Prepared("INSERT INTO question_categories (id, slug, name, difficulty) VALUES (?1, ?2, ?3, ?4) "
                 "ON CONFLICT(id) DO UPDATE SET slug = excluded.slug, name = excluded.name, "
                 "difficulty = excluded.difficulty"));
    upsert->Bind(1, c.id).Bind(2, c.slug).Bind(3, c.name).Bind(4, c.difficulty).Run();
  }
  std::map<int32_t, std::set<int32_t>> listed;
  for (const BankQuestion& q : bank.questions) {
    sqlite::ScopedStatement upsert(
        Prepared("INSERT INTO questions (id, category_id, difficulty, question_text, choice_a, choice_b, "
                 "choice_c, choice_d, correct_choice_index) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) "
                 "ON CONFLICT(id) DO UPDATE SET category_id = excluded.category_id, "
                 "difficulty = excluded.difficulty, question_text = excluded.question_text, "
                 "choice_a = excluded.choice_a, choice_b = excluded.choice_b, choice_c = excluded.choice_c, "
                 "choice_d = excluded.choice_d, correct_choice_index = excluded.correct_choice_index"));
    upsert->Bind(1, q.id)
        .Bind(2, q.categoryId)
        .Bind(3, q.difficulty)
        .Bind(4, q.text)
        .Bind(5, q.choices[0])
        .Bind(6, q.choices[1])
        .Bind(7, q.choices[2])
        .Bind(8, q.choices[3])
        .Bind(9, q.correctChoiceIndex)
        .Run();
    listed[q.categoryId].insert(q.id);
  }
  // By now a question that changed category already carries its new category_id, so the scan of
  // its old category does not see it and cannot delete it.
  for (const BankCategory& c : bank.categories) {
    std::vector<int64_t> stale;
    {
      sqlite::ScopedStatement ids(Prepared("SELECT id FROM questions WHERE category_id = ?1"));
      ids->Bind(1, c.id);
      while (ids->Step()) {
        // With questions 1, 2 and 3 stored and 1 and 3 listed, only 2 is stale. Ids are gathered
        // first so that the read is closed before rows of the same table are deleted.
        if (!listed[c.id].count(static_cast<int32_t>(ids->Int(0)))) stale.push_back(ids->Int(0));
      }
    }
    for (int64_t id : stale) {
      sqlite::ScopedStatement remove(Prepared("DELETE FROM questions WHERE id = ?1"));
      remove->Bind(1, id).Run();
    }
  }
  transaction.Commit();
}

// Reads categories and questions under one hold of mutex_, so an import through this store cannot
// fall between the two queries. Both lists come back in id order.
QuestionBankRows SqliteStore::LoadQuestionBank() {
  std::lock_guard lock(mutex_);
  QuestionBankRows bank;
  {
    sqlite::ScopedStatement rows(
        Prepared("SELECT id, slug, name, difficulty FROM question_categories ORDER BY id"));
    while (rows->Step()) {
      bank.categories.push_back(BankCategory{static_cast<int32_t>(rows->Int(0)), rows->Text(1), rows->Text(2),
                                             static_cast<int32_t>(rows->Int(3))});
    }
  }
  sqlite::ScopedStatement rows(
      Prepared("SELECT id, category_id, difficulty, question_text, choice_a, choice_b, choice_c, choice_d, "
               "correct_choice_index FROM questions ORDER BY id"));
  while (rows->Step()) {
    BankQuestion q;
    q.id = static_cast<int32_t>(rows->Int(0));
    q.categoryId = static_cast<int32_t>(rows->Int(1));
    q.difficulty = static_cast<int32_t>(rows->Int(2));
    q.text = rows->Text(3);
    for (int i = 0; i < 4; ++i) q.choices[i] = rows->Text(4 + i);
    q.correctChoiceIndex = static_cast<int32_t>(rows->Int(8));
    bank.questions.push_back(std::move(q));
  }
  return bank;
}

// Records the match and its seats and charges each human seat its entry fee, all or nothing. An
// empty result means the match was started; otherwise it lists the users who could not pay. The
// match row is written first because match_players refers to it.
std::vector<int64_t> SqliteStore::BeginMatch(const MatchBeginRecord& match) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  {
    sqlite::ScopedStatement insert(
        Prepared("INSERT INTO matches (id, game_type, state, started_at) VALUES (?1, ?2, ?3, ?4)"));
    insert->Bind(1, match.matchId)
        .Bind(2, match.gameType)
        .Bind(3, int32_t{kRunning})
        .Bind(4, match.startedAt)
        .Run();
  }
  std::vector<int64_t> unpaid;
  for (const MatchSeatRecord& seat : match.seats) {
    if (!seat.isBot && seat.entryFee > 0) {
      sqlite::ScopedStatement charge(
          Prepared("UPDATE accounts SET coins = coins - ?1 WHERE user_id = ?2 AND coins >= ?1"));
      charge->Bind(1, seat.entryFee).Bind(2, seat.userId).Run();
      // The UPDATE matches no row when the balance is below the fee or the account is missing: 50
      // coins against a fee of 100 changes 0 rows. The loop goes on so that the result names every
      // such user.
      if (db_.Changes() != 1) {
        unpaid.push_back(seat.userId);
        continue;
      }
    }
    sqlite::ScopedStatement insert(Prepared(
        "INSERT INTO match_players (match_id, user_id, team_number, seat, is_bot, display_name, avatar, "
        "entry_fee) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
    insert->Bind(1, match.matchId)
        .Bind(2, seat.userId)
        .Bind(3, seat.teamNumber)
        .Bind(4, seat.seat)
        .Bind(5, seat.isBot)
        .Bind(6, seat.displayName)
        .Bind(7, seat.avatar)
        .Bind(8, seat.isBot ? 0 : seat.entryFee)
        .Run();
  }
  if (!unpaid.empty()) return unpaid;  // rolled back: nobody paid, nothing recorded
  transaction.Commit();
  return {};
}

// Takes coins from a human player during a running match and adds them to coins_spent, which
// AbortMatchLocked gives back. Returns false with nothing changed for a negative amount, a bot, a
// user outside the match, a match that is not running, or too small a balance.
bool SqliteStore::SpendMatchCoins(const std::string& matchId, int64_t userId, int32_t coins) {
  if (coins < 0) return false;
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  {
    sqlite::ScopedStatement seated(
        Prepared("SELECT 1 FROM match_players mp JOIN matches m ON m.id = mp.match_id "
                 "WHERE mp.match_id = ?1 AND mp.user_id = ?2 AND mp.is_bot = 0 AND m.state = ?3"));
    seated->Bind(1, matchId).Bind(2, userId).Bind(3, int32_t{kRunning});
    if (!seated->Step()) return false;
  }
  sqlite::ScopedStatement charge(
      Prepared("UPDATE accounts SET coins = coins - ?1 WHERE user_id = ?2 AND coins >= ?1"));
  charge->Bind(1, coins).Bind(2, userId).Run();
  if (db_.Changes() != 1) return false;
  sqlite::ScopedStatement count(Prepared(
      "UPDATE match_players SET coins_spent = coins_spent + ?1 WHERE match_id = ?2 AND user_id = ?3"));
  count->Bind(1, coins).Bind(2, matchId).Bind(3, userId).Run();
  transaction.Commit();
  return true;
}

// Stores each player's outcome, pays prizes and scores to the human accounts and closes the match
// in one transaction. Returns false when the match is unknown or not running, so a repeated call
// pays nothing.
bool SqliteStore::FinishMatch(const MatchFinishRecord& finish) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  {
    sqlite::ScopedStatement state(Prepared("SELECT state FROM matches WHERE id = ?1"));
    state->Bind(1, finish.matchId);
    if (!state->Step() || state->Int(0) != kRunning) return false;
  }
  for (const MatchSeatOutcome& o : finish.outcomes) {
    bool isBot = true;
    {
      // RETURNING lets one statement write the outcome and report both whether the player exists
      // and whether it is a bot.
      sqlite::ScopedStatement update(
          Prepared("UPDATE match_players SET points = ?1, rank = ?2, coin_prize = ?3, gained_score = ?4, "
                   "won = ?5, has_left = ?6 WHERE match_id = ?7 AND user_id = ?8 RETURNING is_bot"));
      update->Bind(1, o.points)
          .Bind(2, o.rank)
          .Bind(3, o.coinPrize)
          .Bind(4, o.gainedScore)
          .Bind(5, o.won)
          .Bind(6, o.hasLeft)
          .Bind(7, finish.matchId)
          .Bind(8, o.userId);
      if (!update->Step()) continue;  // not a player of this match
      isBot = update->Int(0) != 0;
    }
    if (isBot) continue;
    int64_t level = 1, experience = 0, capacity = 0, seasonScore = 0;
    {
      sqlite::ScopedStatement read(Prepared(
          "SELECT level, experience, experience_capacity, season_score FROM accounts WHERE user_id = ?1"));
      read->Bind(1, o.userId);
      if (!read->Step()) continue;
      level = read->Int(0);
      experience = read->Int(1);
      capacity = read->Int(2);
      seasonScore = read->Int(3);
    }
    experience += std::max(0, o.gainedScore);
    // Each level uses up its capacity and raises the next one by the step. From level 1 with
    // capacity 100, step 50 and 330 experience: 330 - 100 = 230 at level 2, then 230 - 150 = 80 at
    // level 3 with capacity 200. The test for capacity above 0 keeps a zero capacity with a zero
    // step from looping forever.
    while (capacity > 0 && experience >= capacity) {
      experience -= capacity;
      ++level;
      capacity += finish.experienceCapacityStep;
    }
    // A negative gained score lowers the season score, but not below 0: 30 with -50 gives 0.
    // Experience above ignores negative scores.
    seasonScore = std::max<int64_t>(0, seasonScore + o.gainedScore);
    sqlite::ScopedStatement write(
        Prepared("UPDATE accounts SET coins = MIN(coins + ?1, ?2), level = ?3, experience = ?4, "
                 "experience_capacity = ?5, season_score = ?6 WHERE user_id = ?7"));
    write->Bind(1, std::max(0, o.coinPrize))
        .Bind(2, kMaxCoins)
        .Bind(3, ToInt32(level))
        .Bind(4, ToInt32(experience))
        .Bind(5, ToInt32(capacity))
        .Bind(6, ToInt32(seasonScore))
        .Bind(7, o.userId)
        .Run();
  }
  sqlite::ScopedStatement close(
      Prepared("UPDATE matches SET state = ?1, ended_at = ?2, result_json = ?3 WHERE id = ?4"));
  close->Bind(1, int32_t{kFinished})
      .Bind(2, finish.endedAt)
      .Bind(3, finish.resultJson)
      .Bind(4, finish.matchId)
      .Run();
  transaction.Commit();
  return true;
}

// Refunds every human player and marks the match aborted; false when it is unknown or not running.
// The caller must hold mutex_ and an open transaction, since the refund and the new state have to
// be saved together.
bool SqliteStore::AbortMatchLocked(const std::string& matchId, int64_t now) {
  {
    sqlite::ScopedStatement state(Prepared("SELECT state FROM matches WHERE id = ?1"));
    state->Bind(1, matchId);
    if (!state->Step() || state->Int(0) != kRunning) return false;
  }
  // The refund is the entry fee plus coins spent: fee 100, spent 30 and balance 20 give 150,
  // capped at ?2. The IN list limits the update to accounts with a human seat, so the inner SELECT
  // finds one row and cannot turn coins into NULL.
  sqlite::ScopedStatement refund(Prepared(
      "UPDATE accounts SET coins = MIN(coins + (SELECT mp.entry_fee + mp.coins_spent FROM match_players mp "
      "WHERE mp.match_id = ?1 AND mp.user_id = accounts.user_id), ?2) "
      "WHERE user_id IN (SELECT user_id FROM match_players WHERE match_id = ?1 AND is_bot = 0)"));
  refund->Bind(1, matchId).Bind(2, kMaxCoins).Run();
  sqlite::ScopedStatement close(Prepared("UPDATE matches SET state = ?1, ended_at = ?2 WHERE id = ?3"));
  close->Bind(1, int32_t{kAborted}).Bind(2, now).Bind(3, matchId).Run();
  return true;
}

bool SqliteStore::AbortMatch(const std::string& matchId, int64_t now) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  if (!AbortMatchLocked(matchId, now)) return false;
  transaction.Commit();
  return true;
}

int SqliteStore::AbortRunningMatches(int64_t now) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  // Ids are collected before the first abort, because each abort changes the state this query
  // selects on.
  std::vector<std::string> running;
  {
    sqlite::ScopedStatement ids(Prepared("SELECT id FROM matches WHERE state = ?1"));
    ids->Bind(1, int32_t{kRunning});
    while (ids->Step()) running.push_back(ids->Text(0));
  }
  int aborted = 0;
  for (const std::string& id : running) aborted += AbortMatchLocked(id, now) ? 1 : 0;
  transaction.Commit();
  return aborted;
}

// Lists the user's finished matches, newest first, each with the players of the user's own team.
// teams runs parallel to rows: teams[i] is the team number for rows[i].
std::vector<MatchHistoryRow> SqliteStore::MatchHistories(int64_t userId, int limit) {
  std::lock_guard lock(mutex_);
  std::vector<MatchHistoryRow> rows;
  std::vector<int32_t> teams;
  {
    sqlite::ScopedStatement query(Prepared(
        "SELECT m.id, m.game_type, mp.won, m.ended_at, mp.coin_prize, mp.gained_score, mp.team_number "
        "FROM match_players mp JOIN matches m ON m.id = mp.match_id "
        "WHERE mp.user_id = ?1 AND m.state = ?2 ORDER BY m.ended_at DESC, m.id LIMIT ?3"));
    // SQLite reads a negative LIMIT as no limit, so a negative value is raised to 0 and yields an
    // empty list.
    query->Bind(1, userId).Bind(2, int32_t{kFinished}).Bind(3, static_cast<int64_t>(std::max(0, limit)));
    while (query->Step()) {
      MatchHistoryRow row;
      row.matchId = query->Text(0);
      row.gameType = static_cast<int32_t>(query->Int(1));
      row.won = query->Int(2) != 0;
      row.endedAt = query->Int(3);
      row.coinPrize = static_cast<int32_t>(query->Int(4));
      row.gainedScore = static_cast<int32_t>(query->Int(5));
      rows.push_back(std::move(row));
      teams.push_back(static_cast<int32_t>(query->Int(6)));
    }
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    sqlite::ScopedStatement team(
        Prepared("SELECT avatar, display_name FROM match_players WHERE match_id = ?1 AND team_number = ?2 "
                 "ORDER BY seat"));
    team->Bind(1, rows[i].matchId).Bind(2, teams[i]);
    while (team->Step()) rows[i].teamPlayers.emplace_back(team->Text(0), team->Text(1));
  }
  return rows;
}

// Gives the saved result only to a user who played in the match. An unknown match, an unfinished
// one, an outsider and a NULL result all return an empty string.
std::string SqliteStore::MatchResultJson(const std::string& matchId, int64_t userId) {
  std::lock_guard lock(mutex_);
  sqlite::ScopedStatement query(
      Prepared("SELECT m.result_json FROM matches m JOIN match_players mp ON mp.match_id = m.id "
               "WHERE m.id = ?1 AND mp.user_id = ?2 AND m.state = ?3"));
  query->Bind(1, matchId).Bind(2, userId).Bind(3, int32_t{kFinished});
  if (!query->Step() || query->IsNull(0)) return {};
  return query->Text(0);
}

std::vector<Account> SqliteStore::BotAccounts() {
  std::lock_guard lock(mutex_);
  std::vector<int64_t> ids;
  {
    sqlite::ScopedStatement query(Prepared("SELECT account_id FROM bot_accounts ORDER BY account_id"));
    while (query->Step()) ids.push_back(query->Int(0));
  }
  std::vector<Account> bots;
  for (int64_t id : ids) {
    if (auto account = FindAccountWhere("id = ?1", id)) bots.push_back(std::move(*account));
  }
  return bots;
}

// The account and its bot_accounts row are committed together, so a failure cannot leave a bot
// that looks like an ordinary guest. It has neither device key nor phone number.
Account SqliteStore::CreateBotAccount(const NewAccount& fresh) {
  std::lock_guard lock(mutex_);
  sqlite::Transaction transaction(db_);
  Account account = InsertAccount(fresh, std::nullopt, std::nullopt, false);
  sqlite::ScopedStatement mark(Prepared("INSERT INTO bot_accounts (account_id) VALUES (?1)"));
  mark->Bind(1, account.id).Run();
  transaction.Commit();
  return account;
}

}  // namespace dana::server
