#include "text/PersianFixer.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "text/IntExtensions.h"
#include "text/PersianFixerTool.h"
#include "text/PersianUtilities.h"
#include "text/RichTextTags.h"
#include "text/Utf16.h"

namespace dana::text {
namespace {

constexpr char16_t kLineFeed = u'\n';

// The class of the protected runs: ASCII "!" to "9", "<" to "@", "[" to "`" and "{" to "~" (all
// printable ASCII except letters, ":" and ";").
bool IsRunChar(char16_t c) {
  return (c >= u'!' && c <= u'9') || (c >= u'<' && c <= u'@') || (c >= u'[' && c <= u'`') ||
         (c >= u'{' && c <= u'~');
}

// Matches of "[ ]*C[C ]*[ ]*" (C: IsRunChar), leftmost and greedy, without overlap: spaces that
// lead into a run, the run, and every run character or space after it.
std::vector<TextSpan> FindRuns(std::u16string_view text) {
  std::vector<TextSpan> runs;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    std::size_t j = i;
    while (j < n && text[j] == u' ') ++j;
    if (j == n) break;
    if (!IsRunChar(text[j])) {
      i = j + 1;
      continue;
    }
    std::size_t end = j + 1;
    while (end < n && (IsRunChar(text[end]) || text[end] == u' ')) ++end;
    runs.push_back({i, end - i});
    i = end;
  }
  return runs;
}

// Whether `run` holds a tag placeholder: "^", any number of "+", "^".
bool HoldsTagPlaceholder(std::u16string_view run) {
  for (std::size_t i = 0; i < run.size(); ++i) {
    if (run[i] != u'^') continue;
    std::size_t j = i + 1;
    while (j < run.size() && run[j] == u'+') ++j;
    if (j < run.size() && run[j] == u'^') return true;
  }
  return false;
}

// A placeholder: a space, `outer`, `inner`, `number` copies of `fill`, `inner`, `outer`, a space.
// It reads the same backwards, so the reordering of the shaper keeps it whole.
struct Placeholder {
  char16_t outer;
  char16_t inner;
  char16_t fill;
};
constexpr Placeholder kTag{u'^', u'^', u'+'};
constexpr Placeholder kRun{u'_', u'@', u'-'};

struct Protected {
  const Placeholder* form = nullptr;  // null: a repeated tag, whose text is already replaced
  std::u16string text;
};

void AppendPlaceholder(std::u16string& out, const Placeholder& form, int number) {
  out.push_back(u' ');
  out.push_back(form.outer);
  out.push_back(form.inner);
  out.append(IntExtensions::ToChar(number, form.fill));
  out.push_back(form.inner);
  out.push_back(form.outer);
  out.push_back(u' ');
}

// Whether a placeholder of `form` starts at `at`; gives its length and number.
bool MatchPlaceholder(std::u16string_view text, std::size_t at, const Placeholder& form, std::size_t& length,
                      int& number) {
  if (at + 3 > text.size() || text[at] != u' ' || text[at + 1] != form.outer || text[at + 2] != form.inner) {
    return false;
  }
  std::size_t i = at + 3;
  while (i < text.size() && text[i] == form.fill) ++i;
  const std::size_t count = i - at - 3;
  if (count == 0 || i + 3 > text.size() || text[i] != form.inner || text[i + 1] != form.outer ||
      text[i + 2] != u' ') {
    return false;
  }
  length = i + 3 - at;
  number = static_cast<int>(count);
  return true;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(kLineFeed, start);
    if (at == std::u16string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

}  // namespace

std::u16string PersianFixer::OldFix(std::u16string_view text) {
  return OldFix(text, false, true);
}

std::u16string PersianFixer::OldFix(std::u16string_view text, bool showTashkeel, bool useHinduNumbers) {
  PersianFixerTool::ShowTashkeel = showTashkeel;
  PersianFixerTool::UseHinduNumbers = useHinduNumbers;
  // The line separator is a line feed, so there is nothing to replace before splitting.
  const std::vector<std::u16string_view> lines = SplitLines(text);
  if (lines.size() <= 1) return PersianFixerTool::FixLine(text);
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out.push_back(kLineFeed);
    out.append(PersianFixerTool::FixLine(lines[i]));
  }
  return out;
}

std::u16string PersianFixer::Fix(std::u16string_view text) {
  // Carriage returns go first: a letter before one would otherwise take its initial form, as the
  // shaper's lead test does not count a carriage return as a break.
  std::u16string input(text);
  std::erase(input, u'\r');
  text = input;

  int number = 1;
  std::vector<Protected> stored(1);  // by placeholder number; [0] unused

  // 1. Tags: every occurrence of a tag's text becomes " ^^+...+^^ " ("+" `number` times). A tag
  // that repeats an earlier one still takes a number, but its text is already replaced.
  std::u16string working;
  working.reserve(text.size() + 16);
  {
    std::vector<std::pair<std::u16string_view, int>> seen;  // tag text -> its placeholder number
    std::size_t copied = 0;
    for (const TextSpan& tag : FindRichTextTags(text)) {
      const std::u16string_view tagText = text.substr(tag.start, tag.length);
      int placeholderNumber = number;
      for (const auto& [earlier, earlierNumber] : seen) {
        if (earlier == tagText) placeholderNumber = earlierNumber;
      }
      if (placeholderNumber == number) {
        seen.emplace_back(tagText, number);
        stored.push_back({&kTag, PersianUtilities::FixBrackets(PersianUtilities::Reverse(tagText))});
      } else {
        stored.push_back({});
      }
      working.append(text, copied, tag.start - copied);
      AppendPlaceholder(working, kTag, placeholderNumber);
      copied = tag.start + tag.length;
      ++number;
    }
    working.append(text, copied, std::u16string_view::npos);
  }

  // 2. Runs of ASCII digits and punctuation, each replaced by " _@-...-@_ ".
  const std::vector<TextSpan> runs = FindRuns(working);
  if (!runs.empty()) {
    std::u16string replaced;
    replaced.reserve(working.size() + runs.size() * 8);
    std::size_t copied = 0;
    for (const TextSpan& run : runs) {
      const std::u16string_view match = std::u16string_view(working).substr(run.start, run.length);
      if (HoldsTagPlaceholder(match)) continue;
      std::size_t leading = 0;
      while (leading < match.size() && match[leading] == u' ') ++leading;
      std::size_t trailing = 0;
      while (trailing < match.size() - leading && match[match.size() - 1 - trailing] == u' ') ++trailing;
      std::u16string result =
          PersianUtilities::FixNumbers(match.substr(leading, match.size() - leading - trailing));
      if (result.size() > 1) result = PersianUtilities::FixBrackets(result);
      // The spaces change sides: the text is restored into visual order.
      stored.push_back({&kRun, IntExtensions::ToChar(static_cast<int>(trailing), u' ') + result +
                                   IntExtensions::ToChar(static_cast<int>(leading), u' ')});
      replaced.append(working, copied, run.start - copied);
      AppendPlaceholder(replaced, kRun, number);
      copied = run.start + run.length;
      ++number;
    }
    replaced.append(working, copied, std::u16string::npos);
    working = std::move(replaced);
  }

  // 3. Arabic yeh (and its isolated form) as Farsi yeh, then shape.
  for (char16_t& c : working) {
    if (c == 0x064A) {
      c = 0x06CC;
    } else if (c == 0xFEF1) {
      c = 0xFBFC;
    }
  }
  const std::u16string shaped = OldFix(working, false, true);

  // 4. Both placeholder forms read the same backwards, so they come through the reordering whole;
  // each is put back in one pass over the result.
  if (stored.size() == 1) return shaped;
  std::u16string result;
  result.reserve(shaped.size() + text.size());
  for (std::size_t i = 0; i < shaped.size();) {
    const Placeholder* form = nullptr;
    std::size_t length = 0;
    int placeholderNumber = 0;
    for (const Placeholder* candidate : {&kTag, &kRun}) {
      if (MatchPlaceholder(shaped, i, *candidate, length, placeholderNumber)) {
        form = candidate;
        break;
      }
    }
    if (form != nullptr && placeholderNumber < static_cast<int>(stored.size()) &&
        stored[placeholderNumber].form == form) {
      result.append(stored[placeholderNumber].text);
      i += length;
    } else {
      result.push_back(shaped[i++]);
    }
  }
  return result;
}

std::string PersianFixer::OldFix(std::string_view utf8) {
  return Utf16ToUtf8(OldFix(Utf8ToUtf16(utf8)));
}

std::string PersianFixer::Fix(std::string_view utf8) {
  return Utf16ToUtf8(Fix(Utf8ToUtf16(utf8)));
}

}  // namespace dana::text
