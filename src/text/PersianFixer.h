#pragma once

#include <string>
#include <string_view>

namespace dana::text {

// Persian shaping for a renderer that joins nothing and lays characters out left to right (see
// PersianFixerTool). The results are in visual order. Qt text items shape and reorder text
// themselves and must get logical text instead (PersianDisplay).
//
// Fix() leaves the ASCII brackets of digit and punctuation runs for the text component's
// PersianUtilities::FixBrackets, and joins letters across a ZWNJ (the component splits there
// first; see PersianTextComponent::Fix). Code that draws a line left to right itself (glyph by
// glyph, or a Qt layout forced left to right with U+202D) draws
// FixBrackets(FixZWNJ(line, Fix)), which shows "(X)", "(25)" and "mi<ZWNJ>ravam" right.
struct PersianFixer {
  // OldFix(text, false, true).
  static std::u16string OldFix(std::u16string_view text);

  // Shapes each line of `text` (lines stay in their order) with the given options, which are kept
  // for later FixLine calls on this thread.
  static std::u16string OldFix(std::u16string_view text, bool showTashkeel, bool useHinduNumbers);

  // Shapes `text` while keeping rich-text tags such as <color=#FF0000> or <sprite index=3> and runs
  // of ASCII digits and punctuation out of the shaper: tags come back whole (reversed, for the
  // visual order), digit runs as Arabic-Indic digits in their left-to-right order. Arabic yeh
  // becomes Farsi yeh; carriage returns are removed.
  static std::u16string Fix(std::u16string_view text);

  // UTF-8 forms of the above.
  static std::string OldFix(std::string_view utf8);
  static std::string Fix(std::string_view utf8);
};

}  // namespace dana::text
