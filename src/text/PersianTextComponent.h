#pragma once

#include <string>
#include <string_view>

namespace dana::text {

// The Persian text component's own Fix, for a renderer that joins nothing and whose right-to-left
// mode only lays the characters out from right to left: each line (and each piece between ZWNJs)
// is shaped with PersianFixer::Fix, and the visual-order result is turned back into logical order.
// Lines and ZWNJ pieces keep their order, ZWNJs are dropped, and the result ends with a zero-width
// space U+200B and a space. Reversal is by UTF-16 unit, as such a renderer expects (a surrogate
// pair comes out as low, high).
struct PersianTextComponent {
  static std::u16string Fix(std::u16string_view text);
};

}  // namespace dana::text
