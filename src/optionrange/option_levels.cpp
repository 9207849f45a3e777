#include "optionrange/option_levels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace deriza {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with at most one point (at least one digit), optional exponent: nothing else; the
// digits before the point plain or grouped by threes. The number without its group commas, nothing
// when the text is not a number.
std::optional<std::string> NumberText(std::string_view text) {
  std::string number;
  size_t i = 0;
  const auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) number += text[i++];
    return i - start;
  };
  const auto sign = [&] {
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  };
  sign();
  const size_t lead = digits();
  size_t mantissa = lead;
  if (i < text.size() && text[i] == ',') {
    if (lead == 0 || lead > 3 || text[i - lead] == '0') return std::nullopt;
    while (i < text.size() && text[i] == ',') {
      ++i;
      if (digits() != 3) return std::nullopt;
    }
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    number += text[i++];
    sign();
    if (digits() == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return number;
}

}  // namespace

// The grid arithmetic runs on whole numbers held in doubles: exact for every level a price can give,
// and a typed 1e20 (or a damaged file's infinity) cannot overflow an integer on the way. A level
// that is not finite counts as 0, as its text does.
double StrikePrice(StrikeRule rule, double level) {
  if (!std::isfinite(level)) level = 0;
  const double r = std::nearbyint(level);
  const double remainder = std::fmod(r, StrikeStep);
  const double q = (r - remainder) / StrikeStep;  // the remainder is dropped, toward zero
  const double rest = level - StrikeStep * q;
  switch (rule) {
    case StrikeRule::NearestHalfDown: return (rest > 125 ? q + 1 : q) * StrikeStep;
    case StrikeRule::StepAbove: return (q + 1) * StrikeStep;
    case StrikeRule::StepBelow: return (remainder == 0 ? q - 1 : q) * StrikeStep;
    case StrikeRule::NearestHalfUp: return (rest >= 125 ? q + 1 : q) * StrikeStep;
  }
  return 0;
}

std::string PriceText(double value) { return FormatPattern(value, "####0"); }

std::string StrikeText(const OptionLevel& level, float price) {
  const double strike = StrikePrice(level.Rule, LevelValue(price, level.Factor));
  return std::string(level.Kind) + "    " + FormatPattern(strike, "####0");
}

bool GivesPositivePrices(float price) {
  if (!std::isfinite(price)) return false;
  return std::ranges::all_of(OptionLevels, [price](const OptionLevel& level) {
    const double x = LevelValue(price, level.Factor);
    return TextValue(PriceText(x)) > 0 && StrikePrice(level.Rule, x) > 0;
  });
}

std::string RangeText(float price, double factor) { return FormatPattern(LevelValue(price, factor), "####0円"); }

std::string CloseDateText(int32_t yyyymmdd) { return FormatPattern(yyyymmdd, "0000年00月00日付終値"); }

std::string RangeBaseText(int32_t yyyymmdd) { return FormatPattern(yyyymmdd, "0000年00月00日付") + "終値から起算し"; }

float ManualPrice(std::string_view typed) {
  // A Japanese input method in full-width mode types "２８０００．５": the number it shows.
  const std::string halfWidth = HalfWidthAscii(typed);
  const std::optional<std::string> number = NumberText(TrimBlanks(halfWidth));
  if (!number) return 0;
  const double value = TextValue(*number);
  // Too large for a 32-bit float: infinite, which the window refuses to show like any number too long
  // for its labels.
  if (!(std::fabs(value) <= double(std::numeric_limits<float>::max())))
    return std::copysign(HUGE_VALF, value);
  return F32(value);
}

std::string TrendScoreText(float score) {
  return "＜参考＞総合指数（週足）" + FormatPattern(IntPart(score), "##0") + "ポイント";
}

std::string_view TrendMark(float a, float b, float c) {
  if (a > b && b <= c) return "Ｖ";
  if (a < b && b >= c) return "∧";
  if (b < c) return "↑";
  if (b > c) return "↓";
  return "－";
}

std::string TrendMarkText(std::string_view mark) { return "　　　　トレンド（週足）" + std::string(mark); }

}  // namespace deriza
