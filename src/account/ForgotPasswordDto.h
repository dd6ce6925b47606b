/*
 * Holds the forgot-password request and its reply; the phone number is recorded as "MobileNumber",
 * unlike its C++ name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace dana::account {

struct ForgotPasswordDto {
  std::string PhoneNumber;
};
DANA_RECORD(ForgotPasswordDto, (PhoneNumber, "MobileNumber"))

struct ForgotPasswordResponse {
  std::int32_t LoginId = 0;  // the code-verification attempt
};
DANA_RECORD(ForgotPasswordResponse, (LoginId, "LoginId"))

}  // namespace dana::account
