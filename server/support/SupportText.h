#pragma once

#include <cstddef>
#include <string_view>

namespace dana::server::support {

// Lengths in characters (code points) of the texts players read or write here.
inline constexpr std::size_t kMaxInboxTitleLength = 200;
inline constexpr std::size_t kMaxInboxTextLength = 4000;
inline constexpr std::size_t kMaxFeedbackLength = 1000;

// Valid UTF-8 whose only control characters are line breaks ("\n", "\r\n").
bool IsCleanMultilineText(std::string_view text);

}  // namespace dana::server::support
