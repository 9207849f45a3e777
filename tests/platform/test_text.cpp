/*
 * Pins the exact results of converting between UTF-8 and code page 932, of folding full-width
 * ASCII, and of measuring, cutting and padding text by columns. A column is one CP932 byte, so a
 * width does not follow from the UTF-8 length. The functions take a string and return a result, so
 * the tests share no state and need no order.
 */
#include <gtest/gtest.h>

#include "platform/text.h"

namespace deriza {
namespace {

TEST(Cp932, RoundTripsTheSuitesCharacters) {
  const struct {
    const char* utf8;
    const char* cp932;
  } cases[] = {
      {"ｶｲﾘ", "\xB6\xB2\xD8"},
      {"◎", "\x81\x9D"},
      {"●", "\x81\x9C"},
      {"～", "\x81\x60"},
      {"－", "\x81\x7C"},
      {"∧", "\x81\xC8"},
      {"《》", "\x81\x73\x81\x74"},
      {"①", "\x87\x40"},
      {"日経２２５", "\x93\xFA\x8C\x6F\x82\x51\x82\x51\x82\x54"},
      {"abc 123", "abc 123"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.utf8;
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.utf8;
  }
}

TEST(Cp932, UnmappableAndBrokenInputIsReplacedNotLost) {
  // The four UTF-8 bytes of the emoji become a single question mark.
  EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");
  EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");  // a lead byte cut off at the end
}

TEST(HalfWidthAscii, FoldsWhatAJapaneseInputMethodTypesForANumber) {
  const struct {
    const char* typed;
    const char* folded;
  } cases[] = {
      {"２８０００", "28000"},
      {"２８０００．５", "28000.5"},
      {"－１２５", "-125"},
      {"−１２５", "-125"},  // U+2212
      {"＋１ｅ３", "+1e3"},
      {"　２８０００　", " 28000 "},
      {"２８,０００円", "28,000円"},  // only the full-width ASCII forms change
      {"日経２２５", "日経225"},
      {"abc 123", "abc 123"},
      {"\xEF\xBC", "\xEF\xBC"},  // a sequence cut short stays as it is
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HalfWidthAscii(c.typed), c.folded) << c.typed;
}

TEST(DisplayColumns, CountsCp932Bytes) {
  // The two leading kanji count 4, SQ counts 2 and the last four characters 8, together 14.
  EXPECT_EQ(DisplayColumns("当限SQまで残り"), 14);
  EXPECT_EQ(DisplayColumns("翌限月SQまで残り"), 16);
  EXPECT_EQ(DisplayColumns("ｶｲﾘ"), 3);
  EXPECT_EQ(DisplayColumns(""), 0);
}

TEST(PadToColumns, NeverSplitsADoubleByteCharacter) {
  EXPECT_EQ(CutToColumns("日経平均", 5), "日経");
  EXPECT_EQ(PadToColumns("日経平均", 5), "日経 ");
  EXPECT_EQ(PadToColumns("ab", 4), "ab  ");
  // Three half-width kana and one kanji fill 5 columns; the next kanji would reach 7, so a blank
  // fills the sixth.
  EXPECT_EQ(PadToColumns("ｶｲﾘ銘柄", 6), "ｶｲﾘ銘 ");
  EXPECT_EQ(PadToColumns("abc", 0), "");
}

}  // namespace
}  // namespace deriza
