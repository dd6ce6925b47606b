#pragma once

#include <string>
#include <string_view>

namespace dana::server {

// ASCII digits replaced by Persian ones (U+06F0..U+06F9), for numbers inside user messages.
std::string ToPersianDigits(std::string_view text);

// Eleven ASCII digits beginning with 09: the mobile numbers accounts are registered with.
bool IsValidPhoneNumber(std::string_view text);

// Valid UTF-8 without control characters (names, tokens and texts clients hand in).
bool IsCleanText(std::string_view text);

// Number of Unicode code points of valid UTF-8 text.
std::size_t CodePointCount(std::string_view text);

}  // namespace dana::server
