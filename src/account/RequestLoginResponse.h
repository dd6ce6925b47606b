#pragma once

#include <cstdint>

#include "wire/Record.h"

namespace dana::account {

// Model of mobile registration.
struct RequestLoginResponse {
  std::int32_t LoginId = 0;
};
DANA_RECORD(RequestLoginResponse, (LoginId, "LoginId"))

}  // namespace dana::account
