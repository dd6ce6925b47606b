#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/MatchRecords.h"
#include "store/Store.h"

namespace dana::server::game {

// What an import of the bank's files did.
struct BankImport {
  int files = 0;
  int categories = 0;
  int questions = 0;
  std::vector<std::string> problems;  // one line per file or question left out
};

// Reads every *.json of `folder` (one category per file: Slug, Name, Difficulty and its
// Questions) and writes them to the store; running it again with the same files changes
// nothing. A file or question that does not fit is left out and named in `problems`, the
// rest is imported. Throws std::runtime_error when the folder cannot be read.
BankImport ImportQuestionBank(const std::string& folder, Store& store);

// Parses one category file; problems are appended. False when the file is unusable.
bool ParseCategoryFile(const std::string& text, const std::string& name, QuestionBankRows& out,
                       std::vector<std::string>& problems);

// The questions of the store, held in memory for the matches; read-only once built, so
// matches on any thread share it without a lock.
class QuestionBank {
 public:
  explicit QuestionBank(QuestionBankRows rows);
  QuestionBank(const QuestionBank&) = delete;  // holds pointers into itself
  QuestionBank& operator=(const QuestionBank&) = delete;

  const std::vector<BankCategory>& Categories() const { return categories_; }
  const BankCategory* FindCategory(int32_t id) const;
  const BankQuestion* FindQuestion(int32_t id) const;
  // The questions of a category, by id; empty for an unknown category.
  const std::vector<const BankQuestion*>& QuestionsOf(int32_t categoryId) const;
  // Categories that have at least one question.
  std::vector<const BankCategory*> PlayableCategories() const;
  bool Empty() const { return questions_.empty(); }

 private:
  std::vector<BankCategory> categories_;
  std::vector<BankQuestion> questions_;
  std::map<int32_t, std::size_t> categoryIndex_;
  std::map<int32_t, std::size_t> questionIndex_;
  std::map<int32_t, std::vector<const BankQuestion*>> byCategory_;
};

}  // namespace dana::server::game
