#pragma once

namespace dana::wire {

// Version of the wire library; bumped when a record changes shape.
const char* WireVersion();

}  // namespace dana::wire
