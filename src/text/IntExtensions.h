#pragma once

#include <string>

namespace dana::text {

struct IntExtensions {
  // `number` copies of `character`; empty when `number` <= 0.
  static std::u16string ToChar(int number, char16_t character) {
    return number > 0 ? std::u16string(static_cast<std::size_t>(number), character) : std::u16string();
  }
};

}  // namespace dana::text
