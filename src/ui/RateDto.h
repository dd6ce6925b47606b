#pragma once

#include <cstdint>
#include <string>

#include "wire/Record.h"

namespace dana::ui {

// Body of Rate.
struct RateDto {
  std::string Description;  // the written feedback
  std::int32_t Stars = 0;
};
DANA_RECORD(RateDto, (Description, "Description"), (Stars, "Stars"))

}  // namespace dana::ui
