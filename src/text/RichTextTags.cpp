#include "text/RichTextTags.h"

namespace dana::text {
namespace {

bool IsTagChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'=' ||
         c == u'#' || c == u' ' || c == u'/';
}

}  // namespace

std::vector<TextSpan> FindRichTextTags(std::u16string_view text) {
  std::vector<TextSpan> tags;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u'<') {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && IsTagChar(text[end])) ++end;
    if (end < text.size() && text[end] == u'>') {
      tags.push_back({i, end + 1 - i});
      i = end + 1;
    } else {
      // Neither "<" nor ">" is a tag character, so no tag starts before `end`.
      i = end;
    }
  }
  return tags;
}

}  // namespace dana::text
