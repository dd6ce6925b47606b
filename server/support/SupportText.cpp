/*
 * Checks text line by line with the single-line rule, dropping the "\r" of each "\r\n" first:
 * "a\r\nb" is tested as "a" and "b".
 */
#include "support/SupportText.h"

#include "core/Text.h"

namespace dana::server::support {

bool IsCleanMultilineText(std::string_view text) {
  while (true) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!IsCleanText(line)) return false;
    if (end == std::string_view::npos) return true;
    text.remove_prefix(end + 1);
  }
}

}  // namespace dana::server::support
