/*
 * Rewrites text in one pass, line by line, for a renderer that does its own shaping. Rich-text
 * tags are located first and copied untouched, while the characters between them go through
 * AppendLetter, which replaces or drops them. The UTF-8 overload wraps the UTF-16 one.
 */
#include "text/PersianDisplay.h"

#include <algorithm>

#include "text/RichTextTags.h"
#include "text/UnicodeClass.h"
#include "text/Utf16.h"

namespace dana::text {
namespace {

constexpr char16_t kRightToLeftMark = 0x200F;

bool IsDiacritic(char16_t c) {
  return (c >= 0x064B && c <= 0x0653) || (c >= 0xFC60 && c <= 0xFC62);
}

bool MarksPersian(char16_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || c == 0xFB8A || c == 0x200C || c == kRightToLeftMark;
}

// Appends `c` as displayed outside tags.
void AppendLetter(std::u16string& out, char16_t c) {
  if (c == u'\r' || IsDiacritic(c)) return;
  if (c == 0x064A || c == 0x0649 || c == 0xFEF1) {
    c = 0x06CC;
  } else if (c >= u'0' && c <= u'9') {
    c = static_cast<char16_t>(0x0660 + (c - u'0'));
  }
  out.push_back(c);
}

}  // namespace

bool PersianDisplay::ShouldConvert(std::u16string_view text) {
  if (text.empty()) return false;
  // A plain "25" qualifies here, but "25%" does not, since it is neither all digits nor marked as
  // Persian.
  if (std::all_of(text.begin(), text.end(), IsDecimalDigit)) return true;
  return std::any_of(text.begin(), text.end(), MarksPersian);
}

std::u16string PersianDisplay::ForShapingRenderer(std::u16string_view text) {
  std::u16string out;
  if (text.empty()) return out;
  out.reserve(text.size() + 4);
  const std::vector<TextSpan> tags = FindRichTextTags(text);
  auto tag = tags.begin();
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size();) {
    if (lineStart) {
      out.push_back(kRightToLeftMark);
      lineStart = false;
      // A mark already present is consumed, so a second conversion does not add another.
      if (text[i] == kRightToLeftMark) {
        ++i;
        continue;
      }
    }
    // The single cursor relies on the spans being in text order without overlap.
    if (tag != tags.end() && tag->start == i) {
      out.append(text.substr(tag->start, tag->length));
      i += tag->length;
      ++tag;
      continue;
    }
    const char16_t c = text[i++];
    AppendLetter(out, c);
    if (c == u'\n') lineStart = true;
  }
  if (lineStart) out.push_back(kRightToLeftMark);  // after a final line feed
  return out;
}

std::string PersianDisplay::ForShapingRenderer(std::string_view utf8) {
  return Utf16ToUtf8(ForShapingRenderer(Utf8ToUtf16(utf8)));
}

}  // namespace dana::text
