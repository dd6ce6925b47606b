#pragma once

#include <string>
#include <string_view>

namespace dana::text {

// UTF-8 <-> UTF-16 for the UTF-8 wrappers of the shaping functions. A malformed or truncated
// sequence (and, from UTF-16, an unpaired surrogate) becomes U+FFFD; nothing is dropped silently.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace dana::text
