#pragma once

#include <string>

#include "wire/Record.h"

namespace dana::account {

// Model of sign-in and token refresh: the new token pair.
struct LoginResponse {
  std::string AccessToken;
  std::string RefreshToken;
};
DANA_RECORD(LoginResponse, (AccessToken, "AccessToken"), (RefreshToken, "RefreshToken"))

}  // namespace dana::account
