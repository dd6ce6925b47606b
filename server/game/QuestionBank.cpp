/*
 * Turns category files into rows for the store and serves stored questions from memory. An import
 * parses the folder's JSON files one by one into shared rows and writes the store once, after the
 * last file. What fails a check becomes a line in the problem list and a warning in the log, and
 * the rest goes on. A QuestionBank takes such rows over and builds its indexes in the constructor;
 * lookups afterwards only read them.
 */
#include "game/QuestionBank.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/Text.h"
#include "match/GameEnums.h"
#include "wire/Log.h"

namespace dana::server::game {
namespace {

using Json = nlohmann::json;

// Question ids are grouped by category: category n holds ids n*1000+1 to n*1000+999.
constexpr int32_t kIdBlock = 1000;

// Stores the number of the enum value; `out` is left as it was when the value is no text or names
// no difficulty.
bool ReadDifficulty(const Json& value, int32_t& out) {
  if (!value.is_string()) return false;
  const auto d = wire::EnumFromName<match::Difficulty>(value.get<std::string>());
  if (!d) return false;
  out = static_cast<int32_t>(*d);
  return true;
}

// Missing, not a string, empty and rejected by IsCleanText all count as failure. `out` may already
// be overwritten then, so callers drop the object they were filling.
bool ReadText(const Json& object, const char* name, std::string& out) {
  const auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return !out.empty() && IsCleanText(out);
}

}  // namespace

// Fills local objects and touches `out` only after the last check, so a refused file leaves no
// rows behind. A bad question is skipped; bad header fields, no usable question or a category
// already taken refuse the whole file.
bool ParseCategoryFile(const std::string& text, const std::string& name, QuestionBankRows& out,
                       std::vector<std::string>& problems) {
  // The last argument turns exceptions off: broken JSON comes back as a discarded value.
  const Json document = Json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    problems.push_back(name + ": not a JSON object");
    return false;
  }
  BankCategory category;
  if (!ReadText(document, "Slug", category.slug) || !ReadText(document, "Name", category.name)) {
    problems.push_back(name + ": \"Slug\" and \"Name\" must be texts");
    return false;
  }
  // contains() goes first because operator[] on a const object requires the key to exist.
  if (!document.contains("Difficulty") || !ReadDifficulty(document["Difficulty"], category.difficulty)) {
    problems.push_back(name + ": \"Difficulty\" must be Easy, Normal or Hard");
    return false;
  }
  const auto questions = document.find("Questions");
  if (questions == document.end() || !questions->is_array()) {
    problems.push_back(name + ": \"Questions\" must be an array");
    return false;
  }
  std::vector<BankQuestion> read;
  std::set<int32_t> ids;
  for (const Json& q : *questions) {
    BankQuestion question;
    const std::string where =
        name + ": question " + (q.is_object() && q.contains("Id") ? q["Id"].dump() : "?");
    if (!q.is_object() || !q.contains("Id") || !q["Id"].is_number_integer()) {
      problems.push_back(where + ": \"Id\" must be a whole number");
      continue;
    }
    // Read as 64 bits so that a number too large for int32_t meets the range check before the cast
    // below could cut it down.
    const int64_t id = q["Id"].get<int64_t>();
    // The lowest id let through is 1001. 12034 gives category 12034 / 1000 = 12, while 12000 is
    // refused because its remainder is 0.
    if (id <= kIdBlock || id > std::numeric_limits<int32_t>::max() || id % kIdBlock == 0) {
      problems.push_back(where + ": \"Id\" is out of range");
      continue;
    }
    question.id = static_cast<int32_t>(id);
    question.categoryId = question.id / kIdBlock;
    static const char* const kChoices[] = {"ChoiceA", "ChoiceB", "ChoiceC", "ChoiceD"};
    bool ok = ReadText(q, "QuestionText", question.text) && q.contains("Difficulty") &&
              ReadDifficulty(q["Difficulty"], question.difficulty);
    for (int i = 0; ok && i < 4; ++i) ok = ReadText(q, kChoices[i], question.choices[i]);
    if (!ok) {
      problems.push_back(where + ": needs QuestionText, Difficulty and four choices");
      continue;
    }
    if (!q.contains("CorrectChoiceIndex") || !q["CorrectChoiceIndex"].is_number_integer() ||
        q["CorrectChoiceIndex"].get<int64_t>() < 0 || q["CorrectChoiceIndex"].get<int64_t>() > 3) {
      problems.push_back(where + ": \"CorrectChoiceIndex\" must be 0 to 3");
      continue;
    }
    question.correctChoiceIndex = q["CorrectChoiceIndex"].get<int32_t>();
    // The first accepted question sets the file's category: after 12034, a question 13001 is left
    // out.
    if (!read.empty() && question.categoryId != read.front().categoryId) {
      problems.push_back(where + ": its id belongs to another category");
      continue;
    }
    // Checked last, so a question refused above does not use up its id for a later one.
    if (!ids.insert(question.id).second) {
      problems.push_back(where + ": the id is used twice");
      continue;
    }
    read.push_back(std::move(question));
  }
  if (read.empty()) {
    problems.push_back(name + ": no usable question");
    return false;
  }
  category.id = read.front().categoryId;
  // Keeps category ids and slugs unique across files. As a question id contains its category,
  // question ids of two files cannot collide either.
  const bool taken = std::any_of(out.categories.begin(), out.categories.end(), [&](const BankCategory& c) {
    return c.id == category.id || c.slug == category.slug;
  });
  if (taken) {
    problems.push_back(name + ": category " + std::to_string(category.id) + " (" + category.slug +
                       ") is given by another file too");
    return false;
  }
  out.categories.push_back(std::move(category));
  for (auto& q : read) out.questions.push_back(std::move(q));
  return true;
}

BankImport ImportQuestionBank(const std::string& folder, Store& store) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    throw std::runtime_error("the question folder " + folder + " cannot be read");
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  if (ec) throw std::runtime_error("the question folder " + folder + " cannot be read: " + ec.message());
  // Directory order is unspecified. Sorting makes the import repeatable: of two files with the
  // same category, the first by path wins.
  std::sort(files.begin(), files.end());
  BankImport result;
  QuestionBankRows rows;
  for (const fs::path& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
      result.problems.push_back(path.filename().string() + ": cannot be read");
      continue;
    }
    if (ParseCategoryFile(text.str(), path.filename().string(), rows, result.problems)) ++result.files;
  }
  result.categories = static_cast<int>(rows.categories.size());
  result.questions = static_cast<int>(rows.questions.size());
  // When no file was usable, the store is not touched.
  if (!rows.categories.empty()) store.ImportQuestionBank(rows);
  for (const std::string& problem : result.problems) {
    wire::Log(wire::LogLevel::Warning, "QuestionBank:: Import:: " + problem);
  }
  wire::Log(wire::LogLevel::Info, "QuestionBank:: Import:: " + std::to_string(result.categories) +
                                      " categories, " + std::to_string(result.questions) +
                                      " questions from " + folder);
  return result;
}

// byCategory_ points into questions_, so that vector must not change after this. A question whose
// category has no row can still be found by id but is listed under no category.
QuestionBank::QuestionBank(QuestionBankRows rows)
    : categories_(std::move(rows.categories)), questions_(std::move(rows.questions)) {
  for (std::size_t i = 0; i < categories_.size(); ++i) categoryIndex_[categories_[i].id] = i;
  for (std::size_t i = 0; i < questions_.size(); ++i) {
    questionIndex_[questions_[i].id] = i;
    if (categoryIndex_.count(questions_[i].categoryId))
      byCategory_[questions_[i].categoryId].push_back(&questions_[i]);
  }
}

const BankCategory* QuestionBank::FindCategory(int32_t id) const {
  const auto it = categoryIndex_.find(id);
  return it == categoryIndex_.end() ? nullptr : &categories_[it->second];
}

const BankQuestion* QuestionBank::FindQuestion(int32_t id) const {
  const auto it = questionIndex_.find(id);
  return it == questionIndex_.end() ? nullptr : &questions_[it->second];
}

const std::vector<const BankQuestion*>& QuestionBank::QuestionsOf(int32_t categoryId) const {
  // One shared empty list, so the returned reference stays valid for an unknown category.
  static const std::vector<const BankQuestion*> none;
  const auto it = byCategory_.find(categoryId);
  return it == byCategory_.end() ? none : it->second;
}

std::vector<const BankCategory*> QuestionBank::PlayableCategories() const {
  std::vector<const BankCategory*> out;
  for (const BankCategory& c : categories_) {
    if (!QuestionsOf(c.id).empty()) out.push_back(&c);
  }
  return out;
}

}  // namespace dana::server::game
