#pragma once

#include <string_view>

namespace dana::account {

// An Iranian mobile number as the sign-in and registration screens accept it: the whole text
// is 11 ASCII digits beginning with "09" ("^09[0-9]{9}$"). Persian or Arabic-Indic digits,
// spaces, a "+98" prefix or a missing leading zero are refused.
bool IsValidPhoneNumber(std::string_view phoneNumber);

}  // namespace dana::account
