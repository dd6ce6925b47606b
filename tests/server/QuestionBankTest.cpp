// The question bank: the repository's files imported into the store, again without change,
// edits taken over, and broken files or questions left out with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "game/QuestionBank.h"
#include "store/SqliteStore.h"

namespace dana::server::game {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder and its own SQLite store. The JSON files come from the helpers or,
// in the first test, from the repository; ImportQuestionBank carries them into the store, and the
// checks read them back through LoadQuestionBank and QuestionBank. What is compared has therefore
// been through the database, not just through the parser. Importing again into the same store is
// how repeats and edits are tried.
class QuestionBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    dir_ = fs::temp_directory_path() / ("dana-bank-test-" + std::to_string(random()));
    fs::create_directories(dir_ / "questions");
    store_ = std::make_unique<SqliteStore>((dir_ / "dana.sqlite3").string());
  }
  void TearDown() override {
    // The store goes first, because an open database file cannot be deleted on every platform.
    store_.reset();
    // With an error code, remove_all reports a failure instead of throwing, so a leftover folder
    // does not fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before an
    // import reads it. Writing the same name again replaces the old content.
    std::ofstream(dir_ / "questions" / name, std::ios::binary) << text;
  }
  static std::string Question(int id, const std::string& text, int correct = 1,
                              const std::string& difficulty = "Easy") {
    // The text is pasted in without JSON escaping, so it must hold no quotes or backslashes. Index
    // and difficulty are not checked here, which lets a test build a bad question.
    return R"({"Id": )" + std::to_string(id) + R"(, "Difficulty": ")" + difficulty +
           R"(", "QuestionText": ")" + text +
           R"(", "ChoiceA": "الف", "ChoiceB": "ب", "ChoiceC": "پ", "ChoiceD": "ت", "CorrectChoiceIndex": )" +
           std::to_string(correct) + "}";
  }
  static std::string Category(const std::string& slug, const std::vector<std::string>& questions) {
    std::string list;
    for (const auto& q : questions) list += (list.empty() ? "" : ",") + q;
    return R"({"Slug": ")" + slug + R"(", "Name": "نام )" + slug +
           R"(", "Difficulty": "Normal", "Questions": [)" + list + "]}";
  }

  fs::path dir_;
  std::unique_ptr<SqliteStore> store_;
};

TEST_F(QuestionBankTest, TheRepositoryBankImportsWholeAndAgainUnchanged) {
  const std::string folder = (fs::path(DANA_TEST_ASSETS_DIR) / "questions").string();
  const BankImport first = ImportQuestionBank(folder, *store_);
  EXPECT_TRUE(first.problems.empty()) << first.problems.front();
  EXPECT_GE(first.categories, 8);
  const QuestionBank bank(store_->LoadQuestionBank());
  EXPECT_EQ(static_cast<int>(bank.Categories().size()), first.categories);
  for (const BankCategory& c : bank.Categories()) {
    EXPECT_GE(bank.QuestionsOf(c.id).size(), 25u) << c.slug;
    for (const BankQuestion* q : bank.QuestionsOf(c.id)) {
      // A question's id carries its category: 2001 / 1000 = 2, so ids of one category share their
      // thousands.
      EXPECT_EQ(q->id / 1000, c.id);
      EXPECT_GE(q->correctChoiceIndex, 0);
      EXPECT_LE(q->correctChoiceIndex, 3);
    }
  }
  const BankImport again = ImportQuestionBank(folder, *store_);
  EXPECT_EQ(again.questions, first.questions);
  const QuestionBankRows rows = store_->LoadQuestionBank();
  // Equal counts after the second import show that rows were replaced, not added a second time.
  EXPECT_EQ(static_cast<int>(rows.questions.size()), first.questions);
  EXPECT_EQ(static_cast<int>(rows.categories.size()), first.categories);
}

TEST_F(QuestionBankTest, AnEditedFileReplacesItsCategory) {
  Write("a.json", Category("alpha", {Question(1001, "یک؟"), Question(1002, "دو؟"), Question(1003, "سه؟")}));
  ImportQuestionBank((dir_ / "questions").string(), *store_);
  // 1001 changes its text and answer, 1003 stays and 1002 is gone, so one import covers change,
  // keep and delete.
  Write("a.json", Category("alpha", {Question(1001, "یک تازه؟", 3), Question(1003, "سه؟")}));
  ImportQuestionBank((dir_ / "questions").string(), *store_);
  const QuestionBank bank(store_->LoadQuestionBank());
  ASSERT_EQ(bank.QuestionsOf(1).size(), 2u);
  EXPECT_EQ(bank.FindQuestion(1001)->text, "یک تازه؟");
  EXPECT_EQ(bank.FindQuestion(1001)->correctChoiceIndex, 3);
  EXPECT_EQ(bank.FindQuestion(1002), nullptr);
}

TEST_F(QuestionBankTest, BrokenFilesAndQuestionsAreLeftOutWithAReason) {
  // Only the first 2001 stays. 2002 has index 7 outside 0 to 3, 3001 belongs to category 3 by its
  // id, 2003 has an unknown difficulty, and the last question repeats id 2001.
  Write("good.json",
        Category("good", {Question(2001, "خوب؟"), Question(2002, "بد؟", 7), Question(3001, "جای دیگر؟"),
                          Question(2003, "سختی؟", 0, "VeryHard"), Question(2001, "دوباره؟")}));
  Write("notjson.json", "{ this is not json");
  Write("nodifficulty.json", R"({"Slug": "x", "Name": "ایکس", "Questions": []})");
  // A valid file, but its slug is already taken by good.json.
  Write("twin.json", Category("good", {Question(4001, "همنام؟")}));
  // Not a JSON file, so it is passed over without counting as a problem: 4 questions + 3 files =
  // 7.
  Write("readme.txt", "not a category");
  const BankImport result = ImportQuestionBank((dir_ / "questions").string(), *store_);
  EXPECT_EQ(result.categories, 1);
  EXPECT_EQ(result.questions, 1);
  // Four questions of good.json, and three files.
  EXPECT_EQ(result.problems.size(), 7u);
  const QuestionBank bank(store_->LoadQuestionBank());
  ASSERT_NE(bank.FindQuestion(2001), nullptr);
  EXPECT_EQ(bank.FindQuestion(2001)->text, "خوب؟");
  // A missing folder throws, unlike a broken file, which is only listed among the problems.
  EXPECT_THROW(ImportQuestionBank((dir_ / "missing").string(), *store_), std::runtime_error);
}

}  // namespace
}  // namespace dana::server::game
