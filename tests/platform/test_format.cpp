/*
 * Pins how numbers become text and text becomes numbers. FormatPattern lays digits into a pattern,
 * NumberText and PlainNumber choose the shortest form within a limit of significant digits, and
 * TextValue reads a number back from the start of a text. The expected strings are exact, down to
 * blanks, signs and a bare decimal point.
 */
#include <gtest/gtest.h>

#include "platform/format.h"

namespace deriza {
namespace {

struct PatternCase {
  double value;
  const char* pattern;
  const char* text;
};

// Digits fill the places from the right: 10105 in 00/00/00 gives 05, then 01, then 1 padded to 01.
// A 0 place always prints, while a # place without a digit prints nothing, though the decimal
// point stays, as in "1234.".
TEST(FormatPattern, DigitPatternsOfTheWindows) {
  const PatternCase cases[] = {
      {5, "000/999番目", "005/999番目"},
      {20210122, "0000年00月00日付終値", "2021年01月22日付終値"},
      {20210122, "0000年00月00日付", "2021年01月22日付"},
      {20210122, "00/00/00", "2021/01/22"},  // digits beyond the places print in front
      {10105, "00/00/00", "01/01/05"},
      {210122, "000000", "210122"},
      {10105, "000000", "010105"},
      {20210122, "0000/00/00", "2021/01/22"},
      {28.16, "###0.0#", "28.16"},
      {11.84, "###0.0#", "11.84"},
      {20, "###0.0#", "20.0"},
      {28000 * 0.03, "####0円", "840円"},
      {28000 * 0.05, "####0円", "1400円"},
      {0, "####0", "0"},
      {57.9, "##0", "58"},
      {57, "##0", "57"},
      {7, "00", "07"},
      {123, "00", "123"},
      {1234.56, "#######0.#", "1234.6"},
      {1234, "#######0.#", "1234."},
      {1234.56, "########.#", "1234.6"},
      {1234.55, "########.#", "1234.6"},  // halfway on the decimal form rounds away from zero
      {0.25, "#####0.0", "0.3"},
      {-0.25, "#####0.0", "-0.3"},
      {12.5, "######0.#0", "12.50"},
      {12.345, "######0.#0", "12.35"},
      {-5, "000/999番目", "-005/999番目"},
      {-28.16, "###0.0#", "-28.16"},
      {-0.04, "#####0.0", "0.0"},  // rounds to zero: no sign
      {9.96, "###0.0#", "9.96"},
      {9.999, "###0.0#", "10.0"},  // the carry reaches a new integer digit
      {123456789, "##0", "123456789"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
}

// The argument type sets the precision: 7 significant digits for a float, 15 for a double. A whole
// number needing more turns to exponent form, so 10000000.0f gives 1E+07 while 9999999.0f stays
// plain.
TEST(NumberText, LeadingBlankForNonNegativeAndSignificantDigits) {
  EXPECT_EQ(NumberText(1004.0f), " 1004");
  EXPECT_EQ(NumberText(-3.5f), "-3.5");
  EXPECT_EQ(NumberText(0.5f), " .5");
  EXPECT_EQ(NumberText(0.0f), " 0");
  EXPECT_EQ(NumberText(1234.6), " 1234.6");
  EXPECT_EQ(PlainNumber(1004.0f), "1004");
  EXPECT_EQ(PlainNumber(0.1f), ".1");            // 7 significant digits hide the float's binary tail
  EXPECT_EQ(PlainNumber(0.1), ".1");
  EXPECT_EQ(PlainNumber(1.0f / 3.0f), ".3333333");
  EXPECT_EQ(PlainNumber(1.0 / 3.0), ".333333333333333");
  EXPECT_EQ(PlainNumber(12345678.0f), "1.234568E+07");
  EXPECT_EQ(PlainNumber(123456789012.0), "123456789012");
  EXPECT_EQ(PlainNumber(-0.0001f), "-.0001");
  // Whole numbers up to the last significant digit, and just past it.
  EXPECT_EQ(PlainNumber(9999999.0f), "9999999");
  EXPECT_EQ(PlainNumber(10000000.0f), "1E+07");
  EXPECT_EQ(PlainNumber(-1301.0f), "-1301");
  // Negative zero prints without a sign, and NumberText gives it the blank of a non-negative
  // number.
  EXPECT_EQ(PlainNumber(-0.0f), "0");
  EXPECT_EQ(PlainNumber(999999999999999.0), "999999999999999");
  EXPECT_EQ(PlainNumber(1e15), "1E+15");
  EXPECT_EQ(NumberText(-0.0), " 0");
}

// Blanks are skipped even between digits, and reading stops at the first character that cannot
// continue the number: 3.2.1 gives 3.2, and 1e gives 1.
TEST(TextValue, ReadsTheLeadingNumber) {
  const std::pair<const char*, double> cases[] = {
      {"28000", 28000}, {"  28000", 28000}, {"28000円", 28000}, {"abc", 0},   {"", 0},
      {"-12.5", -12.5}, {"1 234", 1234},    {"1.5E3", 1500},    {"3.2.1", 3.2}, {".", 0},
      {"+7", 7},        {"1e", 1},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(TextValue(text), value) << text;
}

}  // namespace
}  // namespace deriza
