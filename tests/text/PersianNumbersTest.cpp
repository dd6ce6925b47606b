#include <gtest/gtest.h>

#include <string>

#include "text/PersianNumbers.h"

namespace {

using dana::text::PersianNumbersUtils;

TEST(PersianNumbers, ConvertsDigitsAndKeepsEverythingElse) {
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"Level 12", "Level \u06F1\u06F2"},
      {"\u0663", "\u06F3"},
      {"0123456789", "\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9"},
      {"\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669",
       "\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9"},
      {"\u06F7 already", "\u06F7 already"},
      {"سطح 12 - 1,234 سکه", "سطح \u06F1\u06F2 - \u06F1,\u06F2\u06F3\u06F4 سکه"},
      {"+-5", "+-\u06F5"},
      {"", ""},
      {"no digits", "no digits"},
      // Other letters of the Arabic block next to the Arabic-Indic digits are left alone.
      {"\u0659\u066A\u0669", "\u0659\u066A\u06F9"},
      // Malformed UTF-8 is copied byte for byte; a lone lead byte before a digit is kept.
      {"\xD9", "\xD9"},
      {"\xD9"
       "5",
       "\xD9\u06F5"},
      {std::string("a\0"
                   "1",
                   3),
       std::string("a\0\u06F1", 4)},
  };
  for (const auto& c : cases) EXPECT_EQ(PersianNumbersUtils::ToPersianNumbers(c.in), c.out) << c.in;
}

std::string Repeat(const std::string& piece, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += piece;
  return result;
}

// Short texts are converted on the stack and long ones in place; both sides of the switch, with
// the largest possible growth.
TEST(PersianNumbers, LongTexts) {
  for (int length : {127, 128, 129, 1000}) {
    EXPECT_EQ(PersianNumbersUtils::ToPersianNumbers(Repeat("9", length)), Repeat("\u06F9", length)) << length;
  }
  EXPECT_EQ(PersianNumbersUtils::ToPersianNumbers(Repeat("\u0663", 64)), Repeat("\u06F3", 64));
  EXPECT_EQ(PersianNumbersUtils::ToPersianNumbers(Repeat("\u0663", 65)), Repeat("\u06F3", 65));
  EXPECT_EQ(PersianNumbersUtils::ToPersianNumbers(Repeat("a1 \u0662", 40)), Repeat("a\u06F1 \u06F2", 40));
}

TEST(PersianNumbers, NullTextGivesEmptyString) {
  const char* null = nullptr;
  EXPECT_EQ(PersianNumbersUtils::ToPersianNumbers(null), "");
}

}  // namespace
