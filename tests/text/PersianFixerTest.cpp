// Expected outputs are written from the Unicode Arabic Presentation Forms charts (U+FB50-U+FDFF,
// U+FE70-U+FEFF), in visual (left-to-right display) order.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "text/ArabicTable.h"
#include "text/IntExtensions.h"
#include "text/PersianDisplay.h"
#include "text/PersianFixer.h"
#include "text/PersianFixerTool.h"
#include "text/PersianTextComponent.h"
#include "text/PersianUtilities.h"
#include "text/UnicodeClass.h"
#include "text/Utf16.h"

namespace dana::text {
namespace {

// Code units as hex, so that a failure shows which form went wrong.
std::string Hex(const std::u16string& s) {
  std::string out;
  char buffer[8];
  for (char16_t c : s) {
    std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

#define EXPECT_U16_EQ(expected, actual) EXPECT_EQ(Hex(expected), Hex(actual))

TEST(ArabicTableTest, HoldsTheFortyOneLettersWithTheAlefMaksuraException) {
  const ArabicTable& table = ArabicTable::ArabicMapper();
  EXPECT_EQ(table.Mappings().size(), 41u);
  EXPECT_EQ(&table, &ArabicTable::ArabicMapper());
  EXPECT_EQ(table.Convert(0x0649), 0xFBFC);  // alef maksura -> Farsi yeh isolated, not U+FEEF
  EXPECT_EQ(table.Convert(0x06CC), 0xFBFC);
  EXPECT_EQ(table.Convert(0x0621), 0xFE80);
  EXPECT_EQ(table.Convert(0x0622), 0xFE81);
  EXPECT_EQ(table.Convert(0x0644), 0xFEDD);
  EXPECT_EQ(table.Convert(0x067E), 0xFB56);
  EXPECT_EQ(table.Convert(0x0686), 0xFB7A);
  EXPECT_EQ(table.Convert(0x0698), 0xFB8A);
  EXPECT_EQ(table.Convert(0x06A9), 0xFB8E);
  EXPECT_EQ(table.Convert(0x06AF), 0xFB92);
  // Not in the table: Arabic yeh, Arabic-Indic digits, Latin.
  EXPECT_EQ(table.Convert(0x064A), 0x064A);
  EXPECT_EQ(table.Convert(0x0661), 0x0661);
  EXPECT_EQ(table.Convert(u'a'), u'a');
}

struct LineCase {
  const char* name;
  std::u16string input;
  std::u16string expected;
};

class FixLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(FixLineTest, ShapesAndReorders) {
  PersianFixerTool::ShowTashkeel = false;
  PersianFixerTool::UseHinduNumbers = true;
  EXPECT_U16_EQ(GetParam().expected, PersianFixerTool::FixLine(GetParam().input));
}

INSTANTIATE_TEST_SUITE_P(
    Words, FixLineTest,
    ::testing::Values(
        // seen initial, lam-alef final ligature, meem isolated after alef.
        LineCase{"Salam", u"\u0633\u0644\u0627\u0645", u"\u0645\uFEFC\uFEB3"},
        // keheh initial, teh medial, alef final, beh isolated after alef.
        LineCase{"Ketab", u"\u06A9\u062A\u0627\u0628", u"\u0628\uFE8E\uFE98\uFB90"},
        LineCase{"LamAlefAlone", u"\u0644\u0627", u"\uFEFB"},
        LineCase{"LamAlefWithMaddaAlone", u"\u0644\u0622", u"\uFEF5"},
        LineCase{"LamAlefHamzaBelowFinal", u"\u0628\u0644\u0625", u"\uFEFA\uFE91"},
        LineCase{"SingleLetter", u"\u0628", u"\u0628"}, LineCase{"SingleFarsiYeh", u"\u06CC", u"\u06CC"},
        // meem initial, hah medial, meem medial, dal final.
        LineCase{"Mohammad", u"\u0645\u062D\u0645\u062F", u"\uFEAA\uFEE4\uFEA4\uFEE3"},
        // beh initial, reh final; alef, dal and reh follow right-joining letters and stay isolated.
        LineCase{"Baradar", u"\u0628\u0631\u0627\u062F\u0631", u"\u0631\u062F\u0627\uFEAE\uFE91"},
        // The Latin word keeps its order, to the right of the Persian word.
        LineCase{"LatinWordInPersian", u"abc \u0633\u0644\u0627\u0645", u"\u0645\uFEFC\uFEB3 abc"},
        // Alef maksura shapes like Farsi yeh: final U+FBFD, medial U+FBFF.
        LineCase{"AlefMaksuraFinal", u"\u0645\u0648\u0633\u0649", u"\uFBFD\uFEB3\uFEEE\uFEE3"},
        LineCase{"AlefMaksuraMedial", u"\u0628\u0649\u0646", u"\uFEE6\uFBFF\uFE91"},
        // Digits become Arabic-Indic and keep their left-to-right order.
        LineCase{"DigitsAfterWord", u"\u0633\u0637\u062D 12", u"\u0661\u0662 \uFEA2\uFEC4\uFEB3"},
        // Parentheses around a word come out mirrored for the visual order.
        LineCase{"Parentheses", u"(\u0633\u0644\u0627\u0645)", u"(\u0645\uFEFC\uFEB3)"},
        // The zero-width no-break space takes no contextual offset (which would wrap round to
        // U+0002); the letters on both sides still join across it.
        LineCase{"ZeroWidthNoBreakSpace", u"\u0628\uFEFF\u0628", u"\uFE90\uFEFF\uFE91"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixLineDiacriticsTest, EveryDiacriticIsRemoved) {
  PersianFixerTool::ShowTashkeel = false;
  const char16_t marks[] = {0x064B, 0x064C, 0x064D, 0x064E, 0x064F, 0x0650,
                            0x0651, 0x0652, 0x0653, 0xFC60, 0xFC61, 0xFC62};
  for (char16_t mark : marks) {
    std::u16string word = u"\u0633\u0644\u0627\u0645";
    word.insert(1, 1, mark);  // after seen
    word.push_back(mark);     // after meem
    EXPECT_U16_EQ(u"\u0645\uFEFC\uFEB3", PersianFixerTool::FixLine(word))
        << "mark " << Hex(std::u16string(1, mark));
  }
}

TEST(OldFixTest, ShapesEachLineOnItsOwnAndKeepsTheirOrder) {
  EXPECT_U16_EQ(
      u"\u0645\uFEFC\uFEB3\n\u0628\uFE8E\uFE98\uFB90",
      PersianFixer::OldFix(std::u16string_view(u"\u0633\u0644\u0627\u0645\n\u06A9\u062A\u0627\u0628")));
  // A trailing line feed makes an empty last line.
  EXPECT_U16_EQ(u"\uFEFB\n", PersianFixer::OldFix(std::u16string_view(u"\u0644\u0627\n")));
}

TEST(OldFixTest, DigitOptionIsSetByEveryCall) {
  const std::u16string_view digits = u"\u0628 7";
  EXPECT_U16_EQ(u"7 \u0628", PersianFixer::OldFix(digits, false, false));
  EXPECT_U16_EQ(u"\u0667 \u0628", PersianFixer::OldFix(digits));
  // The options belong to the calling thread: another thread's call does not change them here.
  std::thread([&] { PersianFixer::OldFix(digits, false, false); }).join();
  EXPECT_TRUE(PersianFixerTool::UseHinduNumbers);
}

TEST(PersianFixerTest, ArabicYehBecomesShapedFarsiYeh) {
  // ain initial, lam medial, Farsi yeh final.
  EXPECT_U16_EQ(u"\uFBFD\uFEE0\uFECB", PersianFixer::Fix(std::u16string_view(u"\u0639\u0644\u064A")));
  EXPECT_U16_EQ(u"\uFBFD\uFEE0\uFECB", PersianFixer::Fix(std::u16string_view(u"\u0639\u0644\uFEF1")));
}

TEST(PersianFixerTest, RichTextTagComesBackWhole) {
  // Each tag is stored reversed with its angle brackets exchanged; the word inside is shaped.
  EXPECT_U16_EQ(u"<roloc/>\u0645\uFEFC\uFEB3<0000FF#=roloc>",
                PersianFixer::Fix(std::u16string_view(u"<color=#FF0000>\u0633\u0644\u0627\u0645</color>")));
}

TEST(PersianFixerTest, DigitRunKeepsItsOrderInsideASentence) {
  // "man 12 sekke": heh final, keheh medial, seen initial, the run, noon final, meem initial.
  EXPECT_U16_EQ(u"\uFEEA\uFB91\uFEB3 \u0661\u0662 \uFEE6\uFEE3",
                PersianFixer::Fix(std::u16string_view(u"\u0645\u0646 12 \u0633\u06A9\u0647")));
}

TEST(PersianFixerTest, TagAndDigitRunInOneSentence) {
  // "12 sekke <color=#FFD700>man</color>"; the run's trailing space moves to its left side.
  EXPECT_U16_EQ(
      u"<roloc/>\uFEE6\uFEE3<007DFF#=roloc> \uFEEA\uFB91\uFEB3 \u0661\u0662",
      PersianFixer::Fix(std::u16string_view(u"12 \u0633\u06A9\u0647 <color=#FFD700>\u0645\u0646</color>")));
}

TEST(PersianFixerTest, BracketedRunIsMirrored) {
  // "(25)" after a word: digits Arabic-Indic, parentheses exchanged for the visual order.
  EXPECT_U16_EQ(u")\u0662\u0665( \uFEAA\uFEE4\uFEA4\uFEE3",
                PersianFixer::Fix(std::u16string_view(u"\u0645\u062D\u0645\u062F (25)")));
}

TEST(PersianFixerTest, PainterOrderHasBracketsAndZwnjRight) {
  // What code that draws left to right itself shows: "(X)" enclosing X, to the left of ketab.
  const auto fix = [](std::u16string_view piece) { return PersianFixer::Fix(piece); };
  EXPECT_U16_EQ(u")X( \u0628\uFE8E\uFE98\uFB90",
                PersianFixer::Fix(std::u16string_view(u"\u06A9\u062A\u0627\u0628 (X)")));
  EXPECT_U16_EQ(u"(X) \u0628\uFE8E\uFE98\uFB90", PersianUtilities::FixBrackets(PersianUtilities::FixZWNJ(
                                                     u"\u06A9\u062A\u0627\u0628 (X)", fix)));
  // mi<ZWNJ>ravam: Farsi yeh final, not joined to reh.
  EXPECT_U16_EQ(u"\u0645\u0648\u0631\uFBFD\uFEE3", PersianUtilities::FixBrackets(PersianUtilities::FixZWNJ(
                                                       u"\u0645\u06CC\u200C\u0631\u0648\u0645", fix)));
}

TEST(PersianFixerTest, CarriageReturnsAreRemovedBeforeShaping) {
  // The meem before "\r" stays isolated, as before a plain line feed.
  EXPECT_U16_EQ(
      u"\u0645\uFEFC\uFEB3\n\u0628\uFE8E\uFE98\uFB90",
      PersianFixer::Fix(std::u16string_view(u"\u0633\u0644\u0627\u0645\r\n\u06A9\u062A\u0627\u0628\r")));
}

TEST(PersianFixerTest, Utf8WrapperMatchesUtf16) {
  EXPECT_EQ(PersianFixer::Fix(std::string_view("سلام 12")), Utf16ToUtf8(u"\u0661\u0662 \u0645\uFEFC\uFEB3"));
  EXPECT_EQ(PersianFixer::OldFix(std::string_view("لا")), Utf16ToUtf8(u"\uFEFB"));
}

TEST(PersianTextComponentTest, FixTurnsTheVisualResultBackIntoLogicalOrder) {
  EXPECT_U16_EQ(u"\uFEB3\uFEFC\u0645\u200B ", PersianTextComponent::Fix(u"\u0633\u0644\u0627\u0645"));
  // Tags read forwards again; the digits come out reversed for a renderer that reverses them.
  EXPECT_U16_EQ(u"\u0662\u0661 \uFEB3\uFB91\uFEEA <color=#FFD700>\uFEE3\uFEE6</color>\u200B ",
                PersianTextComponent::Fix(u"12 \u0633\u06A9\u0647 <color=#FFD700>\u0645\u0646</color>"));
  EXPECT_U16_EQ(u"\u200B ", PersianTextComponent::Fix(u""));
}

TEST(PersianTextComponentTest, ZwnjAndLineBreakKeepLineAndWordOrder) {
  // "mi<ZWNJ>ravam", line feed, "ketab": meem initial + Farsi yeh final, then reh, waw, meem
  // isolated (no joining across the ZWNJ); the second line stays second.
  EXPECT_U16_EQ(u"\uFEE3\uFBFD\u0631\u0648\u0645\n\uFB90\uFE98\uFE8E\u0628\u200B ",
                PersianTextComponent::Fix(u"\u0645\u06CC\u200C\u0631\u0648\u0645\n\u06A9\u062A\u0627\u0628"));
}

TEST(PersianUtilitiesTest, StringFunctions) {
  EXPECT_U16_EQ(u"cba", PersianUtilities::Reverse(u"abc"));
  EXPECT_U16_EQ(u"><][\u00BB\u00AB}{)(", PersianUtilities::FixBrackets(u"<>[]\u00AB\u00BB{}()"));
  EXPECT_U16_EQ(u"\u0660\u0669a\u06F1", PersianUtilities::FixNumbers(u"09a\u06F1"));
  EXPECT_U16_EQ(u"c\nb\na", PersianUtilities::ReverseBySeparator(u"a\nb\nc", u'\n'));
  EXPECT_U16_EQ(u"\n\na", PersianUtilities::ReverseBySeparator(u"a\n\n", u'\n'));
  EXPECT_U16_EQ(u"ba-ab", PersianUtilities::ReplaceWithEachOtherInString(u"ab-ba", u"a", u"b"));
  EXPECT_U16_EQ(u"xy", PersianUtilities::ReplaceWithEachOtherInString(u"xy", u"", u"y"));
  const auto upper = [](std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) c = static_cast<char16_t>(c - 32);
    return out;
  };
  EXPECT_U16_EQ(u"CCBBAA", PersianUtilities::FixZWNJ(u"aa\u200Cbb\u200Ccc", upper));
  EXPECT_U16_EQ(u"", PersianUtilities::FixZWNJ(u"\u200C", upper));
}

TEST(IntExtensionsTest, ToChar) {
  EXPECT_U16_EQ(u"+++", IntExtensions::ToChar(3, u'+'));
  EXPECT_U16_EQ(u"", IntExtensions::ToChar(0, u'+'));
  EXPECT_U16_EQ(u"", IntExtensions::ToChar(-2, u'+'));
}

TEST(UnicodeClassTest, ClassesTheShaperTellsApart) {
  EXPECT_EQ(ClassOf(u'a'), CharClass::Lower);
  EXPECT_EQ(ClassOf(u'A'), CharClass::Upper);
  EXPECT_EQ(ClassOf(u'5'), CharClass::DecimalDigit);
  EXPECT_EQ(ClassOf(0x06F5), CharClass::DecimalDigit);
  EXPECT_EQ(ClassOf(0x00BD), CharClass::OtherNumber);  // one half
  EXPECT_EQ(ClassOf(u'*'), CharClass::Punctuation);
  EXPECT_EQ(ClassOf(0x060C), CharClass::Punctuation);  // Arabic comma
  EXPECT_EQ(ClassOf(0x00AB), CharClass::Punctuation);
  EXPECT_EQ(ClassOf(u'<'), CharClass::Symbol);
  EXPECT_EQ(ClassOf(u'^'), CharClass::Symbol);
  EXPECT_EQ(ClassOf(0xFDFC), CharClass::Symbol);  // Rial sign
  EXPECT_EQ(ClassOf(0xD83D), CharClass::Surrogate);
  EXPECT_EQ(ClassOf(0x0633), CharClass::Other);
  EXPECT_EQ(ClassOf(0xFEB3), CharClass::Other);
  EXPECT_EQ(ClassOf(u' '), CharClass::Other);
}

TEST(Utf16Test, RoundTripAndMalformedInput) {
  const std::string text = "سلام abc 😀";
  EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
  EXPECT_U16_EQ(u"a\uFFFDb", Utf8ToUtf16("a\xC3"
                                         "b"));             // truncated sequence
  EXPECT_U16_EQ(u"\uFFFD", Utf8ToUtf16("\xC0\x80"));        // overlong
  EXPECT_U16_EQ(u"\uFFFD\uFFFD", Utf8ToUtf16("\xFF\xFE"));  // no such lead bytes
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");      // unpaired surrogate
}

TEST(PersianDisplayTest, ConversionRule) {
  struct Case {
    std::u16string text;
    bool convert;
  } cases[] = {
      {u"", false},      {u"Hello world", false},
      {u"123", true},    {u"\u06F1\u06F2", true},
      {u"12a", false},   {u"abc \u0633\u0644\u0627\u0645", true},
      {u"\u200C", true}, {u"\u200Fabc", true},
      {u"\uFB8A", true}, {u"\uFEB3", false},  // other presentation forms are not Persian input
  };
  for (const Case& c : cases) EXPECT_EQ(PersianDisplay::ShouldConvert(c.text), c.convert) << Hex(c.text);
}

TEST(PersianDisplayTest, LogicalTextForAShapingRenderer) {
  struct Case {
    std::u16string input;
    std::u16string expected;
  } cases[] = {
      // Logical order kept, each line led by a right-to-left mark, ZWNJ kept for the renderer.
      {u"\u0645\u06CC\u200C\u0631\u0648\u0645 12\n\u06A9\u062A\u0627\u0628",
       u"\u200F\u0645\u06CC\u200C\u0631\u0648\u0645 \u0661\u0662\n\u200F\u06A9\u062A\u0627\u0628"},
      // Arabic yeh and alef maksura as Farsi yeh; diacritics and carriage returns gone.
      {u"\u0639\u0644\u064A \u0645\u0648\u0633\u0649\u064E\r\n",
       u"\u200F\u0639\u0644\u06CC \u0645\u0648\u0633\u06CC\n\u200F"},
      // Digits inside tags stay ASCII.
      {u"<color=#FF0000>5</color> <sprite index=3>", u"\u200F<color=#FF0000>\u0665</color> <sprite index=3>"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    const std::u16string once = PersianDisplay::ForShapingRenderer(c.input);
    EXPECT_U16_EQ(c.expected, once);
    EXPECT_U16_EQ(once, PersianDisplay::ForShapingRenderer(once)) << "applying twice changes nothing";
  }
}

// Texts from players and the server can hold anything: mixed scripts, stray tag and placeholder
// characters, lone surrogates. Shaping must not fail on them nor leave dropped slots or the
// wrapped-round codes below U+0020 in its output.
TEST(PersianFixerTest, ArbitraryTextsComeThroughWhole) {
  const std::u16string alphabet =
      u"\u0633\u0644\u0627\u0645\u0644\u0622\u0621\u0649\u064A\u06CC\u067E\u0698\u064E\u0651"
      u"\uFEFB\uFEFF\uFEFD\uFBFC\uFEF1\u200C\u200F\u00AB\u00BB\xD83D\xDE00 \r\n"
      u"aZ09<>()[]{}=#/^+_@-:;.!";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    for (int i = length(random); i > 0; --i) text.push_back(alphabet[pick(random)]);
    for (const std::u16string& out :
         {PersianFixer::Fix(std::u16string_view(text)), PersianTextComponent::Fix(text),
          PersianDisplay::ForShapingRenderer(std::u16string_view(text))}) {
      for (char16_t c : out) {
        ASSERT_NE(c, 0xFFFF) << Hex(text);
        ASSERT_TRUE(c >= 0x20 || c == u'\n') << Hex(text) << " -> " << Hex(out);
      }
    }
  }
}

}  // namespace
}  // namespace dana::text
