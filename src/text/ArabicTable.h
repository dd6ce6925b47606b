#pragma once

#include <vector>

namespace dana::text {

// One letter of the table: a letter's code and its isolated presentation form.
struct ArabicMapping {
  char16_t from;
  char16_t to;
};

// The Persian and Arabic letters the shaper knows, each with its isolated presentation form
// (U+FE70-U+FEFF, or U+FB50-U+FBFF for the Persian letters). Alef maksura U+0649 maps to the
// Farsi yeh form U+FBFC so that it joins on both sides like Farsi yeh; Arabic yeh U+064A is not in
// the table (PersianFixer::Fix turns it into Farsi yeh first).
class ArabicTable {
 public:
  // The one shared instance, created on first use.
  static const ArabicTable& ArabicMapper();

  // The isolated form of `letter`, or `letter` itself when the table does not hold it.
  char16_t Convert(char16_t letter) const;

  // The 41 pairs in table order.
  const std::vector<ArabicMapping>& Mappings() const { return mappings_; }

 private:
  ArabicTable();

  std::vector<ArabicMapping> mappings_;
  // Convert() answers from this: index = letter - U+0600, 0 = not in the table.
  char16_t byLetter_[0x100] = {};
};

}  // namespace dana::text
