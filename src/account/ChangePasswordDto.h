/*
 * Pairs the new and old password with their record names for the password-change request.
 */
#pragma once

#include <string>

#include "wire/Record.h"

namespace dana::account {

struct ChangePasswordDto {
  std::string NewPassword;
  std::string OldPassword;
};
DANA_RECORD(ChangePasswordDto, (NewPassword, "NewPassword"), (OldPassword, "OldPassword"))

}  // namespace dana::account
