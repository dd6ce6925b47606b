#pragma once

#include "rest/ResultCode.h"

namespace dana::server {

// The envelope's outcome codes are the client's own.
using rest::ResultCode;

}  // namespace dana::server
