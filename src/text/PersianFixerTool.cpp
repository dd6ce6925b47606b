#include "text/PersianFixerTool.h"

#include "text/ArabicTable.h"
#include "text/UnicodeClass.h"

namespace dana::text {
namespace {

constexpr char16_t kSpace = u' ';
constexpr char16_t kCarriageReturn = 0x000D;
constexpr char16_t kHamza = 0xFE80;
constexpr char16_t kLam = 0xFEDD;
constexpr char16_t kDroppedSlot = 0xFFFF;

bool IsDiacritic(char16_t c) {
  return (c >= 0x064B && c <= 0x0653) || (c >= 0xFC60 && c <= 0xFC62);
}

bool IsPersianIsolatedForm(char16_t c) {
  return c == 0xFB56 || c == 0xFB7A || c == 0xFB8A || c == 0xFB8E || c == 0xFB92 || c == 0xFBFC;
}

// Letters that never join to the following letter, as isolated forms.
bool IsRightJoining(char16_t c) {
  switch (c) {
    case 0xFE80:  // hamza
    case 0xFE81:  // alef with madda
    case 0xFE83:  // alef with hamza above
    case 0xFE85:  // waw with hamza above
    case 0xFE87:  // alef with hamza below
    case 0xFE8D:  // alef
    case 0xFE93:  // teh marbuta
    case 0xFEA9:  // dal
    case 0xFEAB:  // thal
    case 0xFEAD:  // reh
    case 0xFEAF:  // zain
    case 0xFEED:  // waw
    case 0xFB8A:  // jeh
      return true;
    default:
      return false;
  }
}

// The lam-alef base code for lam followed by `alef` (base + 2 isolated, base + 3 final ligature),
// or 0 when `alef` takes no ligature.
char16_t LamAlefBase(char16_t alef) {
  switch (alef) {
    case 0xFE81:
      return 0xFEF3;
    case 0xFE83:
      return 0xFEF5;
    case 0xFE87:
      return 0xFEF7;
    case 0xFE8D:
      return 0xFEF9;
    default:
      return 0;
  }
}

bool IsIgnored(char16_t c) {
  switch (ClassOf(c)) {
    case CharClass::Punctuation:
    case CharClass::DecimalDigit:
    case CharClass::OtherNumber:
    case CharClass::Symbol:
    case CharClass::Lower:
    case CharClass::Upper:
      return true;
    default:
      break;
  }
  // U+FEFD-U+FEFF (two unassigned codes and the zero-width no-break space) are left alone: an
  // offset added to them would wrap round to U+0000-U+0002.
  return !((c >= 0xFE70 && c <= 0xFEFC) || IsPersianIsolatedForm(c));
}

bool IsLetterOrNumber(char16_t c) {
  return IsLower(c) || IsUpper(c) || IsNumber(c);
}

class Shaper {
 public:
  explicit Shaper(const std::u16string& letters) : L(letters), n(letters.size()) {}

  bool Middle(std::size_t i) const {
    if (i == 0 || i + 1 >= n) return false;
    const char16_t prev = L[i - 1];
    const char16_t next = L[i + 1];
    return !IsRightJoining(L[i]) && !IsRightJoining(prev) && !IsPunctuation(prev) && prev != kSpace &&
           prev != u'<' && prev != u'>' && prev != u'*' && next != kCarriageReturn && next != kSpace &&
           next != kHamza && !IsNumber(next) && !IsSymbol(next) && !IsPunctuation(next);
  }

  bool Finishing(std::size_t i) const {
    if (i == 0) return false;
    const char16_t prev = L[i - 1];
    return !IsRightJoining(prev) && prev != kSpace && !IsPunctuation(prev) && !IsSymbol(prev) &&
           L[i] != kHamza && L[i] != kSpace;
  }

  bool Leading(std::size_t i) const {
    if (i + 1 >= n) return false;
    if (i > 0) {
      const char16_t prev = L[i - 1];
      const bool breaksBefore = IsRightJoining(prev) || prev == kSpace || prev == u'*' || prev == u'A' ||
                                prev == u'<' || prev == u'>' || IsPunctuation(prev);
      if (!breaksBefore) return false;
    }
    const char16_t next = L[i + 1];
    return !IsRightJoining(L[i]) && L[i] != kSpace && next != kSpace && !IsPunctuation(next) &&
           !IsNumber(next) && !IsSymbol(next) && !IsLower(next) && !IsUpper(next) && next != kHamza;
  }

  const std::u16string& L;
  const std::size_t n;
};

char16_t SwapParenthesesAngles(char16_t c) {
  switch (c) {
    case u'(':
      return u')';
    case u')':
      return u'(';
    case u'<':
      return u'>';
    case u'>':
      return u'<';
    default:
      return c;
  }
}

char16_t SwapSquare(char16_t c) {
  switch (c) {
    case u'[':
      return u']';
    case u']':
      return u'[';
    default:
      return c;
  }
}

// Walks the shaped line from its end, writing right-to-left material as it comes and holding
// left-to-right runs (Latin, digits, symbols) until they end, so that they keep their order.
std::u16string ToVisualOrder(const std::u16string& F) {
  const std::size_t n = F.size();
  std::u16string out;
  out.reserve(n);
  std::u16string pending;  // left-to-right material, in reverse order of the line
  auto flush = [&] {
    if (pending.empty()) return;
    out.append(pending.rbegin(), pending.rend());
    pending.clear();
  };
  for (std::size_t j = n; j-- > 0;) {
    const char16_t c = F[j];
    const bool inside = j > 0 && j + 1 < n;
    const CharClass cls = ClassOf(c);
    if (cls == CharClass::Punctuation && inside && (IsPunctuation(F[j - 1]) || IsPunctuation(F[j + 1]))) {
      out.push_back(SwapSquare(SwapParenthesesAngles(c)));
    } else if (c == kSpace && inside && IsLetterOrNumber(F[j - 1]) && IsLetterOrNumber(F[j + 1])) {
      pending.push_back(c);
    } else if (cls == CharClass::Punctuation || cls == CharClass::DecimalDigit ||
               cls == CharClass::OtherNumber || cls == CharClass::Symbol || cls == CharClass::Lower ||
               cls == CharClass::Upper) {
      if (c == u'[' || c == u']') {
        out.push_back(SwapSquare(c));
      } else {
        pending.push_back(SwapParenthesesAngles(c));
      }
    } else if (IsSurrogate(c)) {
      pending.push_back(c);
    } else {
      flush();
      if (c != kDroppedSlot) out.push_back(c);
    }
  }
  flush();
  return out;
}

}  // namespace

std::u16string PersianFixerTool::FixLine(std::u16string_view line) {
  const ArabicTable& table = ArabicTable::ArabicMapper();
  const bool showTashkeel = ShowTashkeel;
  const bool useHinduNumbers = UseHinduNumbers;

  // F: the unconverted codes, shaped in place. L: every letter as its isolated form.
  std::u16string F;
  F.reserve(line.size());
  for (char16_t c : line) {
    if (showTashkeel || !IsDiacritic(c)) F.push_back(c);
  }
  std::u16string L(F);
  for (char16_t& c : L) c = table.Convert(c);

  Shaper shaper(L);
  const std::size_t n = L.size();
  for (std::size_t i = 0; i < n; ++i) {
    bool skipNext = false;
    if (i + 1 < n && L[i] == kLam) {
      if (const char16_t base = LamAlefBase(L[i + 1]); base != 0) {
        L[i] = base;
        F[i + 1] = kDroppedSlot;
        skipNext = true;
      }
    }
    if (!IsIgnored(L[i])) {
      if (shaper.Middle(i)) {
        F[i] = static_cast<char16_t>(L[i] + 3);
      } else if (shaper.Finishing(i)) {
        F[i] = static_cast<char16_t>(L[i] + 1);
      } else if (shaper.Leading(i)) {
        F[i] = static_cast<char16_t>(L[i] + 2);
      }
    }
    if (skipNext) ++i;
    if (useHinduNumbers && L[i] >= u'0' && L[i] <= u'9') F[i] = static_cast<char16_t>(0x0660 + (L[i] - u'0'));
  }
  return ToVisualOrder(F);
}

}  // namespace dana::text
