#pragma once

#include <string>
#include <string_view>

namespace dana::text {

// Persian digits for display.
struct PersianNumbersUtils {
  // Returns `text` (UTF-8) with every ASCII digit (U+0030-U+0039) and every Arabic-Indic digit
  // (U+0660-U+0669) replaced by the Persian digit of the same value (U+06F0-U+06F9). Every other byte
  // is copied unchanged, malformed UTF-8 included. Digits inside markup are converted too, so convert
  // a number before appending a tag such as <sprite index=N> or <color=#RRGGBB>.
  static std::string ToPersianNumbers(std::string_view text);

  // A null text gives the empty string.
  static std::string ToPersianNumbers(const char* text);
};

}  // namespace dana::text
