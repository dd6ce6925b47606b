#pragma once

#include <string>

#include "wire/Record.h"

namespace dana::match {

// Body of JoinAsViewer.
struct JoinAsViewerDto {
  std::string GameId;
};
DANA_RECORD(JoinAsViewerDto, (GameId, "GameId"))

}  // namespace dana::match
