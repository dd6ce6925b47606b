/*
 * Shapes text line by line into visual order, then turns the joined result back so that lines and
 * letters read in logical order.
 */
#include "text/PersianTextComponent.h"

#include "text/PersianFixer.h"
#include "text/PersianUtilities.h"

namespace dana::text {

std::u16string PersianTextComponent::Fix(std::u16string_view text) {
  const PersianUtilities::Fixer fixer = [](std::u16string_view piece) { return PersianFixer::Fix(piece); };
  std::u16string joined;
  joined.reserve(text.size() + 2);
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(u'\n', start);
    const std::u16string_view line = text.substr(start, at == std::u16string_view::npos ? at : at - start);
    joined.append(PersianUtilities::FixZWNJ(line, fixer));
    if (at == std::u16string_view::npos) break;
    joined.push_back(u'\n');
    start = at + 1;
  }
  // AB|CD, with | for the newline, becomes CD|AB and then BA|DC: the line order survives the two
  // reversals, while each line's units are turned round.
  std::u16string result = PersianUtilities::Reverse(
      PersianUtilities::ReverseBySeparator(PersianUtilities::FixBrackets(joined), u'\n'));
  result.append(u"\u200B ");
  return result;
}

}  // namespace dana::text
