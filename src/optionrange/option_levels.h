#pragma once
// Price levels, strike prices on the 250-yen grid, price ranges and the weekly trend texts of the
// option range window, as plain functions of the reference price.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace deriza {

inline constexpr int StrikeStep = 250;

// How a level's strike price is taken from the grid around the rounded level R (q = R / 250).
enum class StrikeRule {
  NearestHalfDown,  // nearest step, a remainder of exactly 125 goes down (outer call)
  StepAbove,        // the next step strictly above R (inner calls)
  StepBelow,        // the next step strictly below R (inner puts)
  NearestHalfUp,    // nearest step, a remainder of exactly 125 goes up (outer put)
};

// A row of Label1/Label2/Label3 other than the reference row 3.
struct OptionLevel {
  int Index;
  double Factor;
  std::string_view Kind;  // "コール" or "プット"
  StrikeRule Rule;
};

inline constexpr int ReferenceRow = 3;
inline constexpr std::array<OptionLevel, 6> OptionLevels = {{
    {0, 1.15, "コール", StrikeRule::NearestHalfDown},
    {1, 1.10, "コール", StrikeRule::StepAbove},
    {2, 1.07, "コール", StrikeRule::StepAbove},
    {4, 0.93, "プット", StrikeRule::StepBelow},
    {5, 0.90, "プット", StrikeRule::StepBelow},
    {6, 0.80, "プット", StrikeRule::NearestHalfUp},
}};

// Label5(0..2): the 3 %, 5 % and 10 % ranges.
inline constexpr std::array<double, 3> RangeFactors = {0.03, 0.05, 0.1};

// The level X = price × factor, in 64-bit floating point.
inline double LevelValue(float price, double factor) { return double(price) * factor; }

// The strike price of level X under `rule`.
double StrikePrice(StrikeRule rule, double level);

// Label2 of a level, Text1: "####0".
std::string PriceText(double value);
// Label3 of a level: kind, four single-byte blanks, strike.
std::string StrikeText(const OptionLevel& level, float price);
// Label5: "####0円".
std::string RangeText(float price, double factor);
// Whether the window shows anything from a reference price: every level that it gives, as Label2
// shows it ("####0"), and every strike price under the level's rule must be a positive price. The
// price in Text1 and the three ranges are then positive too. A price of 0 or less, one that is not
// finite, and one so small that a strike falls to 0 (the 10 % put needs P × 0.9 above 250.5, so P
// above 278.33) give no price at all: the window says so instead of showing levels of 0 or -250.
bool GivesPositivePrices(float price);

// Label2(3) and Label4(0) from a Yyyymmdd date.
std::string CloseDateText(int32_t yyyymmdd);
std::string RangeBaseText(int32_t yyyymmdd);

// The price typed into Text1: the number when the whole text is numeric, else 0 (which is no price).
// Full-width digits, point, comma, signs and blanks read as their ASCII forms. The digits before the
// point may be grouped by threes with commas, as a price is written ("28,000", "1,234,567"): the first
// group one to three digits without a leading zero, every later one exactly three ("2,8000", "28,00"
// and "0,250" are not numbers). A number beyond the 32-bit range gives an infinity of its sign.
float ManualPrice(std::string_view typed);

// Label7(0) from the trend score at the last weekly bar (its integer part is shown).
std::string TrendScoreText(float score);
// The trend mark from the smoothed deviation at LastBar - 2, LastBar - 1 and LastBar.
std::string_view TrendMark(float a, float b, float c);
// Label7(1) with the mark.
std::string TrendMarkText(std::string_view mark);

}  // namespace deriza
