/*
 * Supplies the wire library's version as a string literal, valid for the program's lifetime.
 */
#include "wire/BuildInfo.h"

namespace dana::wire {

const char* WireVersion() {
  return "1";
}

}  // namespace dana::wire
