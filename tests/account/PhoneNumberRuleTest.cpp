#include <gtest/gtest.h>

#include "account/PhoneNumberRule.h"

namespace dana::account {
namespace {

struct PhoneCase {
  const char* number;
  bool valid;
};

class PhoneNumberRuleTest : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(PhoneNumberRuleTest, MatchesElevenAsciiDigitsStartingWith09) {
  EXPECT_EQ(IsValidPhoneNumber(GetParam().number), GetParam().valid) << GetParam().number;
}

INSTANTIATE_TEST_SUITE_P(Numbers, PhoneNumberRuleTest,
                         ::testing::Values(PhoneCase{"09121234567", true}, PhoneCase{"09901234567", true},
                                           PhoneCase{"9121234567", false},     // no leading 0
                                           PhoneCase{"+989121234567", false},  // country code
                                           PhoneCase{"989121234567", false},   // country code, no +
                                           PhoneCase{"0912123456", false},     // ten digits
                                           PhoneCase{"091212345678", false},   // twelve digits
                                           PhoneCase{"08121234567", false},    // not 09
                                           PhoneCase{"۰۹۱۲۱۲۳۴۵۶۷", false},    // Persian digits
                                           PhoneCase{"٠٩١٢١٢٣٤٥٦٧", false},    // Arabic-Indic digits
                                           PhoneCase{"0912 123 4567", false},  // spaces
                                           PhoneCase{"09121234567\n", false},  // trailing newline
                                           PhoneCase{"", false}));

}  // namespace
}  // namespace dana::account
