#include "optionrange/option_levels.h"

#include <cmath>
#include <limits>

#include "platform/format.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with at most one point (at least one digit), optional exponent: nothing else.
bool IsNumericText(std::string_view text) {
  size_t i = 0;
  const auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

}  // namespace

int64_t StrikePrice(StrikeRule rule, double level) {
  const int64_t r = RoundToInt<int64_t>(level);
  const int64_t q = r / StrikeStep;  // the remainder is dropped, toward zero
  const double rest = level - double(StrikeStep) * double(q);
  switch (rule) {
    case StrikeRule::NearestHalfDown: return (rest > 125 ? q + 1 : q) * StrikeStep;
    case StrikeRule::StepAbove: return (q + 1) * StrikeStep;
    case StrikeRule::StepBelow: return (r % StrikeStep == 0 ? q - 1 : q) * StrikeStep;
    case StrikeRule::NearestHalfUp: return (rest >= 125 ? q + 1 : q) * StrikeStep;
  }
  return 0;
}

std::string PriceText(double value) { return FormatPattern(value, "####0"); }

std::string StrikeText(const OptionLevel& level, float price) {
  const int64_t strike = StrikePrice(level.Rule, LevelValue(price, level.Factor));
  return std::string(level.Kind) + "    " + FormatPattern(double(strike), "####0");
}

std::string RangeText(float price, double factor) { return FormatPattern(LevelValue(price, factor), "####0円"); }

std::string CloseDateText(int32_t yyyymmdd) { return FormatPattern(yyyymmdd, "0000年00月00日付終値"); }

std::string RangeBaseText(int32_t yyyymmdd) { return FormatPattern(yyyymmdd, "0000年00月00日付") + "終値から起算し"; }

float ManualPrice(std::string_view text) {
  text = Trim(text);
  if (!IsNumericText(text)) return 0;
  const double value = TextValue(text);
  if (!(std::fabs(value) <= double(std::numeric_limits<float>::max()))) return 0;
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
