/*
 * Parses the server's duration text from left to right into 100-ns ticks. ParsePlayTime consumes
 * its view piece by piece, with TakeNumber eating each digit run, and gives up with an empty
 * result at the first mismatch.
 */
#include "social/UserProfilePacket.h"

#include <charconv>

namespace dana::social {
namespace {

// A run of decimal digits (at most `maxDigits`); advances `text` past it.
std::optional<std::int64_t> TakeNumber(std::string_view& text, size_t maxDigits) {
  size_t n = 0;
  while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
  // A run that is too long is rejected whole, not cut, and text stays where it was.
  if (n == 0 || n > maxDigits) return std::nullopt;
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + n, value);
  text.remove_prefix(n);
  return value;
}

}  // namespace

std::optional<PlayTime> ParsePlayTime(std::string_view text) {
  using Ticks = PlayTime;
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  auto first = TakeNumber(text, 8);
  if (!first) return std::nullopt;
  std::int64_t days = 0, hours = 0;
  // Only the character after the first number tells what it was: "3.04:05:06" starts with 3 days,
  // "04:05:06" with 4 hours.
  if (!text.empty() && text.front() == '.') {
    days = *first;
    text.remove_prefix(1);
    auto h = TakeNumber(text, 2);
    if (!h) return std::nullopt;
    hours = *h;
  } else {
    hours = *first;
    if (hours > 99) return std::nullopt;
  }
  if (text.empty() || text.front() != ':') return std::nullopt;
  text.remove_prefix(1);
  auto minutes = TakeNumber(text, 2);
  if (!minutes) return std::nullopt;
  std::int64_t seconds = 0, fraction = 0;
  if (!text.empty() && text.front() == ':') {
    text.remove_prefix(1);
    auto s = TakeNumber(text, 2);
    if (!s) return std::nullopt;
    seconds = *s;
    if (!text.empty() && text.front() == '.') {
      text.remove_prefix(1);
      std::string_view digits = text;
      auto f = TakeNumber(text, 7);
      if (!f) return std::nullopt;
      fraction = *f;
      // Scales the fraction to seven digits, since a tick is 1/10,000,000 s. For ".5" one digit
      // was read, so six rounds turn 5 into 5,000,000 ticks, half a second.
      for (size_t i = digits.size() - text.size(); i < 7; ++i) fraction *= 10;
    }
  }
  // Leftover text is an error too, so "04:05:06x" gives nothing.
  if (!text.empty() || hours > 23 || *minutes > 59 || seconds > 59) return std::nullopt;
  Ticks total = std::chrono::days{days} + std::chrono::hours{hours} + std::chrono::minutes{*minutes} +
                std::chrono::seconds{seconds} + Ticks{fraction};
  return negative ? -total : total;
}

}  // namespace dana::social
