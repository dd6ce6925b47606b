#pragma once

#include <optional>
#include <string>

#include "rest/ResultCode.h"
#include "wire/Record.h"

namespace dana::rest {

// The envelope the server sends for every REST request.
struct ResponsePacket {
  std::optional<std::string> Message;  // text for the user, shown unchanged; absent when null
  ResultCode Result = ResultCode::Ok;
  wire::Json Data;  // the endpoint's payload ("Model"), any JSON value; null when none
};
DANA_RECORD(ResponsePacket, (Message, "Message"), (Result, "Code"), (Data, "Model"))

}  // namespace dana::rest
