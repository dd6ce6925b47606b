#include "text/PersianNumbers.h"

#include <cstddef>

namespace dana::text {
namespace {

// UTF-8 of U+06F0 + d is 0xDB, 0xB0 + d; of U+0660 + d it is 0xD9, 0xA0 + d.
constexpr unsigned char kPersianLead = 0xDB;
constexpr unsigned char kPersianZeroTrail = 0xB0;
constexpr unsigned char kArabicIndicLead = 0xD9;
constexpr unsigned char kArabicIndicZeroTrail = 0xA0;

// Inputs up to this size are converted into a stack buffer and copied out once; the output is at
// most twice the input.
constexpr std::size_t kStackInputLimit = 128;

bool IsAsciiDigit(unsigned char c) {
  return static_cast<unsigned>(c - '0') < 10u;
}

// Writes the converted bytes of [in, end) at `out` and returns the end of what it wrote.
unsigned char* Convert(const unsigned char* in, const unsigned char* const end, unsigned char* out) {
  while (in != end) {
    const unsigned char c = *in;
    if (IsAsciiDigit(c)) {
      out[0] = kPersianLead;
      out[1] = static_cast<unsigned char>(kPersianZeroTrail + (c - '0'));
      out += 2;
      ++in;
    } else if (c == kArabicIndicLead && end - in >= 2 &&
               static_cast<unsigned>(in[1] - kArabicIndicZeroTrail) < 10u) {
      out[0] = kPersianLead;
      out[1] = static_cast<unsigned char>(kPersianZeroTrail + (in[1] - kArabicIndicZeroTrail));
      out += 2;
      in += 2;
    } else {
      *out++ = c;
      ++in;
    }
  }
  return out;
}

}  // namespace

std::string PersianNumbersUtils::ToPersianNumbers(std::string_view text) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = in + text.size();

  if (text.size() <= kStackInputLimit) {
    unsigned char buffer[2 * kStackInputLimit];
    const unsigned char* const stop = Convert(in, end, buffer);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(stop - buffer));
  }

  // Long texts: each ASCII digit grows by one byte, an Arabic-Indic digit keeps its two.
  std::size_t asciiDigits = 0;
  for (const auto* p = in; p != end; ++p) asciiDigits += IsAsciiDigit(*p);
  std::string result(text.size() + asciiDigits, '\0');
  Convert(in, end, reinterpret_cast<unsigned char*>(result.data()));
  return result;
}

std::string PersianNumbersUtils::ToPersianNumbers(const char* text) {
  if (text == nullptr) return {};
  return ToPersianNumbers(std::string_view(text));
}

}  // namespace dana::text
