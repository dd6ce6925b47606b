#pragma once

#include <string>
#include <string_view>

namespace dana::text {

// Persian text for a renderer that shapes Arabic script and runs the Unicode bidi algorithm
// itself, such as Qt's text items (with Noto Sans Arabic). Such a renderer joins the letters and
// lays a logical-order text out right to left; fed the presentation forms in visual order that
// PersianFixer makes for glyph-by-glyph renderers, it would show them reversed.
struct PersianDisplay {
  // Whether a label converts `text` and lays it out right to left: the text is not empty and is
  // made only of decimal digits, or it holds a character of the Arabic block U+0600-U+06FF, jeh
  // isolated U+FB8A, ZWNJ or the right-to-left mark.
  static bool ShouldConvert(std::u16string_view text);

  // The logical-order text that shows on such a renderer what PersianFixer::Fix shows on a
  // glyph-by-glyph one:
  // - Arabic yeh U+064A and alef maksura U+0649 become Farsi yeh U+06CC (the isolated Arabic yeh
  //   form U+FEF1 too), as the shaper draws them;
  // - the twelve diacritics the shaper drops are removed;
  // - ASCII digits become Arabic-Indic digits U+0660-U+0669, except inside rich-text tags;
  // - carriage returns are removed;
  // - each line starts with a right-to-left mark U+200F, so it is laid out right to left even when
  //   it begins with Latin letters or digits.
  // Shaping, lam-alef ligatures, bracket mirroring and the order of mixed runs are left to the
  // renderer. Applying it twice gives the same text.
  static std::u16string ForShapingRenderer(std::u16string_view text);

  static std::string ForShapingRenderer(std::string_view utf8);
};

}  // namespace dana::text
