#pragma once

#include <string>
#include <string_view>

namespace dana::text {

// Shapes one line of Persian/Arabic text for a renderer that draws characters one by one, left to
// right, and joins nothing: letters become their contextual presentation forms (isolated, final,
// initial, medial), lam + alef becomes one ligature, diacritics go, and the line is reordered from
// logical order into visual (left-to-right display) order. Runs of Latin letters, digits and
// symbols keep their own left-to-right order.
//
// Not for Qt's text items: Qt shapes Arabic script and runs the bidi algorithm itself, so it
// shows this output reversed. It is for text laid out glyph by glyph (our own painters).
class PersianFixerTool {
 public:
  // Options of every FixLine call on this thread; PersianFixer::OldFix sets both at each call.
  // ShowTashkeel keeps the diacritics in place instead of removing them. UseHinduNumbers turns
  // ASCII digits into Arabic-Indic digits (U+0660-U+0669).
  static inline thread_local bool ShowTashkeel = false;
  static inline thread_local bool UseHinduNumbers = true;

  static std::u16string FixLine(std::u16string_view line);
};

}  // namespace dana::text
