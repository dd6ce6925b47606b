/*
 * Looks up the class of a code unit: low values come from a table filled at compile time, the rest
 * from a binary search over the same ranges.
 */
#include "text/UnicodeClass.h"

#include <algorithm>
#include <iterator>

namespace dana::text {
namespace {

struct Range {
  char16_t first;
  char16_t last;
  CharClass cls;
};

// Must be sorted by `first` without overlaps: MakeDirectTable stops at the first range beyond the
// table, and the binary search checks a single candidate.
constexpr Range kRanges[] = {
#include "text/UnicodeClassTable.inc"
};

constexpr std::array<CharClass, detail::kDirectClassCount> MakeDirectTable() {
  std::array<CharClass, detail::kDirectClassCount> table{};
  for (const Range& r : kRanges) {
    if (r.first >= detail::kDirectClassCount) break;
    for (unsigned c = r.first; c <= r.last && c < detail::kDirectClassCount; ++c) table[c] = r.cls;
  }
  return table;
}

}  // namespace

namespace detail {

constexpr std::array<CharClass, kDirectClassCount> kDirectClasses = MakeDirectTable();

CharClass ClassOfBeyondDirect(char16_t c) {
  const auto* it = std::upper_bound(std::begin(kRanges), std::end(kRanges), c,
                                    [](char16_t value, const Range& r) { return value < r.first; });
  if (it == std::begin(kRanges)) return CharClass::Other;
  --it;
  return c <= it->last ? it->cls : CharClass::Other;
}

}  // namespace detail
}  // namespace dana::text
