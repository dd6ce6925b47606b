#pragma once

#include <array>
#include <cstdint>

namespace dana::text {

// The Unicode general-category classes the Persian shaper tells apart, for one UTF-16 code unit.
enum class CharClass : std::uint8_t {
  Other,
  Punctuation,   // Pc Pd Ps Pe Pi Pf Po
  DecimalDigit,  // Nd
  OtherNumber,   // Nl No
  Symbol,        // Sm Sc Sk So
  Lower,         // Ll
  Upper,         // Lu
  Surrogate,     // Cs: either half of a pair
};

namespace detail {
// Classes of U+0000-U+06FF (Latin and the Arabic block, most of what the shaper sees).
inline constexpr unsigned kDirectClassCount = 0x0700;
extern const std::array<CharClass, kDirectClassCount> kDirectClasses;
CharClass ClassOfBeyondDirect(char16_t c);
}  // namespace detail

inline CharClass ClassOf(char16_t c) {
  if (c < detail::kDirectClassCount) return detail::kDirectClasses[c];
  // Arabic presentation forms: the letters of forms B and the Persian letters of forms A.
  if ((c >= 0xFE70 && c <= 0xFEFF) || (c >= 0xFB50 && c <= 0xFBB1) || (c >= 0xFBD3 && c <= 0xFD3D)) {
    return CharClass::Other;
  }
  return detail::ClassOfBeyondDirect(c);
}

inline bool IsPunctuation(char16_t c) {
  return ClassOf(c) == CharClass::Punctuation;
}
inline bool IsDecimalDigit(char16_t c) {
  return ClassOf(c) == CharClass::DecimalDigit;
}
inline bool IsNumber(char16_t c) {
  const CharClass k = ClassOf(c);
  return k == CharClass::DecimalDigit || k == CharClass::OtherNumber;
}
inline bool IsSymbol(char16_t c) {
  return ClassOf(c) == CharClass::Symbol;
}
inline bool IsLower(char16_t c) {
  return ClassOf(c) == CharClass::Lower;
}
inline bool IsUpper(char16_t c) {
  return ClassOf(c) == CharClass::Upper;
}
inline bool IsSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace dana::text
