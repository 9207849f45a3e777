#include "optionrange/option_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/format.h"

namespace deriza {
namespace {

const OptionLevel& Row(int index) {
  for (const OptionLevel& level : OptionLevels)
    if (level.Index == index) return level;
  throw std::out_of_range("row");
}

TEST(OptionLevels, TextsFromReferencePrice) {
  struct Case {
    float Price;
    std::array<std::string, 7> Levels;   // row 3 unused
    std::array<std::string, 7> Strikes;  // row 3 unused
    std::array<std::string, 3> Ranges;
  } cases[] = {
      {28000,
       {"32200", "30800", "29960", "", "26040", "25200", "22400"},
       {"コール    32250", "コール    31000", "コール    30000", "", "プット    26000", "プット    25000",
        "プット    22500"},
       {"840円", "1400円", "2800円"}},
      // 0, what a text that is not a number gives: the inner strikes still step away from it, which is
      // why the window shows nothing from such a price (GivesPositivePrices).
      {0,
       {"0", "0", "0", "", "0", "0", "0"},
       {"コール    0", "コール    250", "コール    250", "", "プット    -250", "プット    -250", "プット    0"},
       {"0円", "0円", "0円"}},
      // 10250 × 1.15 is 11787.499999999998 in binary: the text rounds on its decimal form, the strike on R.
      {10250,
       {"11788", "11275", "10968", "", "9533", "9225", "8200"},
       {"コール    11750", "コール    11500", "コール    11000", "", "プット    9500", "プット    9000",
        "プット    8250"},
       {"308円", "513円", "1025円"}},
  };
  for (const Case& c : cases) {
    for (const OptionLevel& level : OptionLevels) {
      const auto k = static_cast<size_t>(level.Index);
      EXPECT_EQ(PriceText(LevelValue(c.Price, level.Factor)), c.Levels[k]) << c.Price << " row " << k;
      EXPECT_EQ(StrikeText(level, c.Price), c.Strikes[k]) << c.Price << " row " << k;
    }
    for (size_t k = 0; k < RangeFactors.size(); ++k)
      EXPECT_EQ(RangeText(c.Price, RangeFactors[k]), c.Ranges[k]) << c.Price << " range " << k;
  }
}

TEST(OptionLevels, StrikeRulesAtTheGridAndAtHalfSteps) {
  struct Case {
    int Row;
    double Level;
    double Strike;
  } cases[] = {
      {4, 26000, 25750},      // exactly on the grid: one step beyond, away from the price
      {5, 26000, 25750},
      {1, 30250, 30500},
      {2, 30250, 30500},
      {4, 26001.5, 26000},    // R = 26002 (half to even)
      {4, 25999.5, 25750},    // R = 26000 (half to even), a multiple of 250
      {1, 30248.5, 30250},    // R = 30248 (half to even)
      {0, 32125, 32000},      // remainder 125: the call goes down
      {0, 32125.000001, 32250},
      {0, 32124.6, 32000},
      {6, 22625, 22750},      // remainder 125: the put goes up
      {6, 22624.999999, 22500},
      {6, 22750, 22750},
      {0, 32000, 32000},
      // Exact up to the largest whole numbers of a double; far beyond any price (a typed 1e20) the
      // step is below a double's resolution there, but never a wrapped-around integer.
      {1, 9007199254740000, 9007199254740250},
      {5, 9007199254740000, 9007199254739750},
      {1, 1e20, 1e20},
      {4, 1e20, 1e20},
      // A level that is not finite counts as 0, as its text does.
      {0, HUGE_VAL, 0},
      {1, HUGE_VAL, 250},
      {5, -HUGE_VAL, -250},
      {6, std::nan(""), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrikePrice(Row(c.Row).Rule, c.Level), c.Strike) << "row " << c.Row << " level " << c.Level;
}

TEST(OptionLevels, DatedTexts) {
  EXPECT_EQ(CloseDateText(20210122), "2021年01月22日付終値");
  EXPECT_EQ(RangeBaseText(20210122), "2021年01月22日付終値から起算し");
  EXPECT_EQ(CloseDateText(19991231), "1999年12月31日付終値");
}

TEST(ManualPrice, NumericTextOrZero) {
  struct Case {
    std::string_view Text;
    float Value;
  } cases[] = {
      {"28000", 28000},     {" 27500.5 ", 27500.5f}, {"-100", -100}, {"+.5", 0.5f}, {"1e3", 1000},
      {"12abc", 0},         {"abc", 0},              {"", 0},        {".", 0},      {"-", 0},
      {"1e", 0},            {"1.2.3", 0},            {"inf", 0},     {"28000.00001", 28000},
      // No 32-bit float holds it: infinite, which the window refuses as too long for its labels.
      {"1e39", HUGE_VALF},  {"-1e39", -HUGE_VALF},
      // Full-width input reads as the number it shows; what is still not a number stays 0.
      {"２８０００", 28000}, {"２８０００．５", 28000.5f}, {"　２８０００　", 28000}, {"－１００", -100},
      {"＋．５", 0.5f},     {"２８０００円", 0},       {"二万八千", 0},
      // Digits grouped by threes before the point, as prices are written, in either width.
      {"28,000", 28000}, {"２８，０００", 28000}, {"２８,０００", 28000}, {" 1,234,567 ", 1234567},
      {"-28,000", -28000}, {"28,000.5", 28000.5f}, {"999,994", 999994}, {"1,000e1", 10000},
      // Anything else with a comma is no number: misplaced groups, a decimal comma, a leading zero.
      {"2,8000", 0}, {"28,00", 0}, {"28,0000", 0}, {"1234,567", 0}, {",280", 0}, {"28,", 0},
      {"28,,000", 0}, {"28,000,00", 0}, {"0,250", 0}, {"28.000,5", 0}, {"28,5", 0}, {"28、000", 0},
      {"28 000", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ManualPrice(c.Text), c.Value) << c.Text;
}

TEST(OptionLevels, APriceGivesPositiveLevelsAndStrikesOrIsNoPrice) {
  struct Case {
    float Price;
    bool IsPrice;
  } cases[] = {
      {28000, true}, {999994, true}, {1e20f, true},  // too long for the labels is another matter
      // The 10 % put binds: 279 × 0.9 = 251.1 steps down to 250; 278 × 0.9 = 250.2 rounds onto the
      // grid at 250 and steps down to 0.
      {279, true}, {278.4f, true}, {278.3f, false}, {278, false},
      // Tiny closes show levels of 0 and strikes of 0, 250 and -250.
      {0.3f, false}, {1e-20f, false}, {std::numeric_limits<float>::denorm_min(), false}, {100, false},
      {0, false}, {-0.0f, false}, {-28000, false}, {HUGE_VALF, false}, {-HUGE_VALF, false},
      {std::nanf(""), false},
  };
  for (const Case& c : cases) EXPECT_EQ(GivesPositivePrices(c.Price), c.IsPrice) << c.Price;
  // Where it holds, the price in Text1 and the three ranges are positive too, down to the smallest.
  EXPECT_EQ(PriceText(278.4f), "278");
  for (double factor : RangeFactors) EXPECT_GT(TextValue(RangeText(278.4f, factor)), 0) << factor;
}

TEST(TrendTexts, ScoreFloorAndMarkRules) {
  EXPECT_EQ(TrendScoreText(57.9f), "＜参考＞総合指数（週足）57ポイント");
  EXPECT_EQ(TrendScoreText(100), "＜参考＞総合指数（週足）100ポイント");
  EXPECT_EQ(TrendScoreText(0.5f), "＜参考＞総合指数（週足）0ポイント");
  struct Case {
    float A, B, C;
    std::string_view Mark;
  } cases[] = {
      {1.0f, 0.5f, 0.5f, "Ｖ"}, {1.0f, 0.5f, 0.7f, "Ｖ"}, {0.5f, 1.0f, 1.0f, "∧"}, {0.5f, 1.0f, 0.7f, "∧"},
      {1.0f, 1.0f, 1.5f, "↑"}, {0.5f, 1.0f, 1.5f, "↑"}, {1.0f, 1.0f, 0.5f, "↓"}, {1.5f, 1.0f, 0.5f, "↓"},
      {1.0f, 1.0f, 1.0f, "－"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrendMark(c.A, c.B, c.C), c.Mark) << c.A << " " << c.B << " " << c.C;
  EXPECT_EQ(TrendMarkText("↑"), "　　　　トレンド（週足）↑");
}

}  // namespace
}  // namespace deriza
