#include "account/PhoneNumberRule.h"

namespace dana::account {

bool IsValidPhoneNumber(std::string_view phoneNumber) {
  if (phoneNumber.size() != 11 || phoneNumber[0] != '0' || phoneNumber[1] != '9') return false;
  for (char c : phoneNumber) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace dana::account
