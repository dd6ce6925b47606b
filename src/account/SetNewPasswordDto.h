#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "wire/Record.h"

namespace dana::account {

struct SetNewPasswordDto {
  std::string NewPassword;
  std::string ResetPasswordKey;
  std::int64_t UserId = 0;
  std::optional<std::int32_t> LoginId;  // left out when absent
};
DANA_RECORD(SetNewPasswordDto, (NewPassword, "NewPassword"), (ResetPasswordKey, "ResetPasswordKey"),
            (UserId, "UserId"), (LoginId, "LoginId"))

}  // namespace dana::account
