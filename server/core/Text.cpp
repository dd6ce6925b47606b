/*
 * Checks and rewrites UTF-8 text held as plain bytes. IsCleanText and CodePointCount both walk the
 * text through Decode, which reports the length of each sequence; the first stops at an invalid
 * one, while the second steps over it.
 */
#include "core/Text.h"

namespace dana::server {

std::string ToPersianDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // The digit d becomes the two bytes DB and B0 + d, so "5" turns into DB B5, which is U+06F5.
      // Bytes of multi-byte characters are never in the ASCII digit range and pass through
      // unchanged.
      out += "\xDB";
      out.push_back(static_cast<char>(0xB0 + (c - '0')));
    } else {
      out.push_back(c);
    }
  }
  return out;
}

bool IsValidPhoneNumber(std::string_view text) {
  if (text.size() != 11 || text[0] != '0' || text[1] != '9') return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

namespace {

// Length of the UTF-8 sequence starting at text[i] and its code point; 0 when invalid.
std::size_t Decode(std::string_view text, std::size_t i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(text[i]);
  std::size_t n = 0;
  if (b < 0x80) {
    cp = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    n = 2;
    cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3;
    cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(text[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // Indexed by sequence length, kMin refuses overlong forms: C0 AF would give 0x2F, below the 0x80
  // that two bytes must reach. Surrogates are refused too.
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

bool IsCleanText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    const std::size_t n = Decode(text, i, cp);
    if (n == 0 || cp < 0x20 || cp == 0x7F) return false;
    i += n;
  }
  return true;
}

std::size_t CodePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    char32_t cp = 0;
    const std::size_t n = Decode(text, i, cp);
    // An invalid byte counts as one and moves the index on, so the loop ends on bad input.
    i += n == 0 ? 1 : n;
  }
  return count;
}

}  // namespace dana::server
