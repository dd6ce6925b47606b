#pragma once

#include <cstdint>

#include "wire/Record.h"

namespace dana::app {

// The store build the client was made for; sent to the server as its number.
enum class Platform : std::int32_t {
  NoPlatform = 0,
  AndroidCafeBazaar = 1,
  AndroidMyket = 2,
};
DANA_ENUM(Platform, NoPlatform, AndroidCafeBazaar, AndroidMyket)

}  // namespace dana::app
