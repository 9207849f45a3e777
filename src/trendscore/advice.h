#pragma once
// The advice box under the trend-score gauge: a header line with the date of the bar shown and its
// score, an empty line, and four lines of advice chosen by the zone in which the score lies and by
// the state that the score and its smoothing form over the last two bars. Stocks and market
// indices have tables of their own (advice_tables.h).
//
// The selection is pure (StockAdviceBox, IndexAdviceBox); WriteStockAdvice and
// WriteIndexAdvice put its result into the panel's txtBcond.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "marketdata/bar_store.h"
#include "trendscore/trend_score.h"

namespace deriza {

struct OtsugePanel;  // hostwindows/host_windows.h

// Each flag is 1 or 2 as its comparison goes one way or the other, 0 when the values are equal
// (or no crossing took place).
struct AdviceFlags {
  int ScoreDir = 0;    // 1: s rose, 2: s fell
  int SmoothDir = 0;   // 1: m rose, 2: m fell
  int ScoreSide = 0;   // 1: s above m, 2: below
  int ScoreCross = 0;  // 1: s crossed m upward, 2: downward
  int ScoreGap = 0;    // 1: the distance of s from m grew, 2: it shrank
};

enum class AdviceState : uint8_t { CrossDown, RiseSlowing, CrossUp, FallSlowing, Rising, Falling, Turning };

// s and m at the bars P - 1 and P.
AdviceFlags CalcAdviceFlags(float sPrev, float s, float mPrev, float m);
AdviceState ChooseAdviceState(const AdviceFlags& flags);

// The four advice lines L1..L4 for the score s of the bar shown; every line empty for a score that
// lies in no zone (outside 0..100).
using AdviceLines = std::array<std::string, 4>;
struct AdviceBox {
  std::string Header;  // L0
  AdviceLines Lines;   // L1..L4
};
AdviceLines StockAdviceLines(float s, AdviceState state, int16_t PeakCount);
AdviceLines IndexAdviceLines(float s, AdviceState state);

// "日付：YYYY/MM/DD　お告げ度： n" for the bar date (Yymmdd, years above 800000 in the 1900s) and the
// score s, n its integer part.
std::string AdviceHeader(float barDate, float s);

// The text of the box: the header, an empty line and L1..L4, joined by CR LF, nothing after L4.
std::string AdviceBoxText(const AdviceBox& box);

// The box for bar P (rounded to a bar number, as is P - 1). None when P or P - 1 names no cell of
// the score arrays or of BarDate: there is no bar to advise on.
std::optional<AdviceBox> StockAdviceBox(const BarStore& s, const TrendScoreState& state,
                                        std::span<const float> TrendScoreSmooth,
                                        std::span<const float> TrendScore, float P);
std::optional<AdviceBox> IndexAdviceBox(const BarStore& s, std::span<const float> TrendScoreSmooth,
                                        std::span<const float> TrendScore, float P);

// Replace the text of txtBcond with the box of StockAdviceBox / IndexAdviceBox. Without a bar P
// to advise on the box keeps its text.
void WriteStockAdvice(const OtsugePanel& panel, const BarStore& s, const TrendScoreState& state,
                      std::span<const float> TrendScoreSmooth, std::span<const float> TrendScore, float P);
void WriteIndexAdvice(const OtsugePanel& panel, const BarStore& s, std::span<const float> TrendScoreSmooth,
                      std::span<const float> TrendScore, float P);

}  // namespace deriza
