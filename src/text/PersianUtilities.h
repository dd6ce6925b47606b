#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dana::text {

// String functions of the Persian shaper. All work on UTF-16 code units.
struct PersianUtilities {
  using Fixer = std::function<std::u16string(std::u16string_view)>;

  // The code units in reverse order (a surrogate pair comes out as low, high).
  static std::u16string Reverse(std::u16string_view text);

  // Exchanges < and >, [ and ], « and », { and }, ( and ), each pair both ways at once.
  static std::u16string FixBrackets(std::u16string_view text);

  // ASCII digits to the Arabic-Indic digits U+0660-U+0669 (not the Persian U+06F0-U+06F9).
  static std::u16string FixNumbers(std::u16string_view text);

  // Splits at `separator`, reverses the order of the pieces and joins them with it again.
  static std::u16string ReverseBySeparator(std::u16string_view text, char16_t separator);

  // Splits at ZWNJ (U+200C), applies `persianFixer` to each piece and puts each new result in
  // front of the ones before (visual order). The ZWNJs are dropped, so nothing joins across them.
  static std::u16string FixZWNJ(std::u16string_view input, const Fixer& persianFixer);

  // Replaces every `a` by `b` and every `b` by `a` in one left-to-right pass. With an empty `a` or
  // `b` the text comes back unchanged.
  static std::u16string ReplaceWithEachOtherInString(std::u16string_view text, std::u16string_view a,
                                                     std::u16string_view b);
};

}  // namespace dana::text
