#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace dana::text {

struct TextSpan {
  std::size_t start;
  std::size_t length;
};

// The rich-text tags of `text` that the Persian shaper keeps whole: every match of
// "<[0-9a-zA-Z=# /]*>" (such as <color=#FF0000>, </color>, <sprite index=3>), left to right.
std::vector<TextSpan> FindRichTextTags(std::u16string_view text);

}  // namespace dana::text
