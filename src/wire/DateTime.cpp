/*
 * Converts ISO 8601 texts to DateTime values and back, and moves a clock time to UTC. Parse walks
 * the text once with a Cursor, reading date, optional time and optional offset in that order, and
 * gives up at the first part that doesn't fit. Clock time and offset stay separate throughout;
 * only ToUtc combines them.
 */
#include "wire/DateTime.h"

#include <cstdio>

namespace dana::wire {
namespace {

using namespace std::chrono;

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // Exactly `count` decimal digits.
  bool Digits(int count, int& out) {
    // Position and `out` change only on success, so a failed read leaves both as they were.
    if (text_.size() - pos_ < static_cast<size_t>(count)) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
      char c = text_[pos_ + i];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    pos_ += count;
    out = value;
    return true;
  }
  // One or more digits as a fraction of a second in 100-ns ticks; digits past the 7th are dropped.
  bool Fraction(std::int64_t& ticks) {
    std::int64_t value = 0;
    int digits = 0;
    int seen = 0;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
      if (digits < 7) {
        value = value * 10 + (Peek() - '0');
        ++digits;
      }
      ++pos_;
      ++seen;
    }
    if (seen == 0) return false;
    // Pads to seven digits so the value counts ticks: ".5" reads 5, then six zeros make 5,000,000
    // ticks, half a second.
    for (int i = digits; i < 7; ++i) value *= 10;
    ticks = value;
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

DateTime::UtcPoint DateTime::ToUtc() const {
  // Subtracts because the offset is how far the clock runs ahead of UTC: 10:00+03:30 gives 06:30.
  return UtcPoint{clock.time_since_epoch()} - offset.value_or(minutes{0});
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  Cursor in(text);
  int y = 0, mo = 0, d = 0;
  if (!in.Digits(4, y) || !in.Take('-') || !in.Digits(2, mo) || !in.Take('-') || !in.Digits(2, d)) {
    return std::nullopt;
  }
  year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Catches days the month lacks, such as 2023-02-29, which the digit checks let through.
  if (!date.ok()) return std::nullopt;

  int h = 0, mi = 0, s = 0;
  std::int64_t fraction = 0;
  // A bare date means midnight without offset; an offset can follow only a time.
  if (!in.AtEnd()) {
    if (!in.Take('T') && !in.Take('t') && !in.Take(' ')) return std::nullopt;
    if (!in.Digits(2, h) || !in.Take(':') || !in.Digits(2, mi)) return std::nullopt;
    if (in.Take(':')) {
      if (!in.Digits(2, s)) return std::nullopt;
      if (in.Take('.') || in.Take(',')) {
        if (!in.Fraction(fraction)) return std::nullopt;
      }
    }
    // 24:00 and a leap second written as :60 are refused.
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  }

  std::optional<minutes> offset;
  if (in.Take('Z') || in.Take('z')) {
    offset = minutes{0};
  } else if (in.Peek() == '+' || in.Peek() == '-') {
    const int sign = in.Peek() == '-' ? -1 : 1;
    in.Take(in.Peek());
    int oh = 0, om = 0;
    if (!in.Digits(2, oh)) return std::nullopt;
    // After a colon the minutes are required; without one they may be absent, so "+03:30", "+0330"
    // and "+03" pass but "+03:" fails.
    if (in.Take(':')) {
      if (!in.Digits(2, om)) return std::nullopt;
    } else if (!in.AtEnd()) {
      if (!in.Digits(2, om)) return std::nullopt;
    }
    if (oh > 23 || om > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-03:30" becomes -210.
    offset = minutes{sign * (oh * 60 + om)};
  }
  if (!in.AtEnd()) return std::nullopt;

  ClockPoint clock =
      ClockPoint{local_days{date}.time_since_epoch()} + hours{h} + minutes{mi} + seconds{s} + Ticks{fraction};
  return DateTime{clock, offset};
}

std::string DateTime::ToString() const {
  // Rounds down, not toward zero, so times before 1970 keep a non-negative time of day: one hour
  // before the epoch is 1969-12-31 at 23:00.
  const auto dayPoint = floor<days>(clock);
  const year_month_day date{dayPoint};
  const hh_mm_ss<Ticks> time{clock - dayPoint};

  char buffer[64];
  int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                        static_cast<int>(time.seconds().count()));
  std::string out(buffer, static_cast<size_t>(n));

  std::int64_t fraction = time.subseconds().count();
  if (fraction != 0) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
    // The fraction is not zero here, so the trimming stops at a digit: 5,000,000 gives "5000000",
    // then "5".
    std::string_view text(digits, 7);
    while (text.back() == '0') text.remove_suffix(1);
    out += '.';
    out += text;
  }
  if (offset) {
    const auto total = offset->count();
    // Splitting the magnitude keeps the minus sign out of both parts: -210 prints as "-03:30".
    const auto magnitude = total < 0 ? -total : total;
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", total < 0 ? '-' : '+',
                  static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
    out += buffer;
  }
  return out;
}

}  // namespace dana::wire
