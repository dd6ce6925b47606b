#pragma once

#include <string>

#include "wire/Record.h"

namespace dana::app {

// Body of SetNotificationToken: the device's push token.
struct SetNotificationTokenDto {
  std::string Token;
};
DANA_RECORD(SetNotificationTokenDto, (Token, "Token"))

}  // namespace dana::app
