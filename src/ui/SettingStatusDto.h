#pragma once

#include "wire/Record.h"

namespace dana::ui {

// Body of each settings switch.
struct SettingStatusDto {
  bool Enabled = false;
};
DANA_RECORD(SettingStatusDto, (Enabled, "Enabled"))

}  // namespace dana::ui
