/*
 * Plain string transformations for shaping right-to-left text: reversing, mirroring brackets,
 * mapping digits and reordering pieces. Each function returns a new string and keeps no state; the
 * two that reorder pieces share Split, whose views point into the caller's text.
 */
#include "text/PersianUtilities.h"

#include <vector>

namespace dana::text {
namespace {

constexpr char16_t kZwnj = 0x200C;

// n separators give n + 1 pieces, empty ones included, so an empty text yields one empty piece and
// joining restores the input exactly.
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    if (at == std::u16string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::u16string PersianUtilities::Reverse(std::u16string_view text) {
  return std::u16string(text.rbegin(), text.rend());
}

std::u16string PersianUtilities::FixBrackets(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    switch (c) {
      case u'<':
        c = u'>';
        break;
      case u'>':
        c = u'<';
        break;
      case u'[':
        c = u']';
        break;
      case u']':
        c = u'[';
        break;
      case u'\u00AB':
        c = u'\u00BB';
        break;
      case u'\u00BB':
        c = u'\u00AB';
        break;
      case u'{':
        c = u'}';
        break;
      case u'}':
        c = u'{';
        break;
      case u'(':
        c = u')';
        break;
      case u')':
        c = u'(';
        break;
      default:
        break;
    }
  }
  return out;
}

std::u16string PersianUtilities::FixNumbers(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= u'0' && c <= u'9') c = static_cast<char16_t>(0x0660 + (c - u'0'));
  }
  return out;
}

std::u16string PersianUtilities::ReverseBySeparator(std::u16string_view text, char16_t separator) {
  const std::vector<std::u16string_view> pieces = Split(text, separator);
  std::u16string out;
  out.reserve(text.size());
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    if (it != pieces.rbegin()) out.push_back(separator);
    out.append(*it);
  }
  return out;
}

std::u16string PersianUtilities::FixZWNJ(std::u16string_view input, const Fixer& persianFixer) {
  std::u16string out;
  // Each result goes in front, so pieces A, B, C end as f(C) f(B) f(A). The fixer is called for
  // empty pieces too, such as those around a leading or doubled ZWNJ.
  for (std::u16string_view piece : Split(input, kZwnj)) out.insert(0, persianFixer(piece));
  return out;
}

std::u16string PersianUtilities::ReplaceWithEachOtherInString(std::u16string_view text, std::u16string_view a,
                                                              std::u16string_view b) {
  // An empty pattern would match at each position without advancing `i`, and the loop would not
  // end.
  if (a.empty() || b.empty()) return std::u16string(text);
  std::u16string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::u16string_view rest = text.substr(i);
    // Inserted text is not scanned again, so the swap cannot undo itself: with a = x and b = y, xy
    // becomes yx. Where both match, `a` wins.
    if (rest.substr(0, a.size()) == a) {
      out.append(b);
      i += a.size();
    } else if (rest.substr(0, b.size()) == b) {
      out.append(a);
      i += b.size();
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

}  // namespace dana::text
