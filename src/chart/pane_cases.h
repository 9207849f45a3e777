#pragma once
// The dispatcher's cases that draw computed lines on the indicator pane PicShihyo. Each case runs, in
// this order: calculation into work series of its own; copy into the output lines; the pane's range
// (ShihyoTop, ShihyoBottom); clear while chkKasane is unticked; guide lines; the lines.
#include <array>
#include <cstdint>

#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "platform/ui/message_box.h"
#include "trendscore/trend_score.h"

namespace deriza {

// The oscillators on a fixed range: top, bottom, the five guide lines and the numbers that use them.
struct FixedShihyoRange {
  float Top, Bottom;
  std::array<float, 5> Guides;
  std::array<int16_t, 18> Numbers;  // unused places hold 0
};

inline constexpr auto FixedShihyoRanges = std::to_array<FixedShihyoRange>({
    {101, -1, {10, 30, 50, 70, 90}, {1, 2, 3, 4, 38, 54, 55, 60, 61, 70, 80, 81, 82, 83, 84, 85, 86, 117}},
    {101, -1, {0, 25, 50, 75, 100}, {5, 28}},
    {101, -1, {0, 20, 50, 80, 100}, {12, 123, 124, 125, 126}},
    {1000, 0, {0, 70, 150, 450, 1000}, {6}},
    {101, -101, {-75, -50, 0, 50, 75}, {7, 8, 59, 118}},
    {101, -101, {-80, -50, 0, 50, 80}, {9, 10}},
});

// The fixed range of n, or nullptr.
const FixedShihyoRange* FindFixedShihyoRange(int n);

// Guide lines computed from an automatic range, ⌊x⌋ the largest integer not above x:
// the pair-sum ratio's ⌊T/10⌋×10, ⌊B/10⌋×10, ⌊(T+B)/2/10⌋×10, 70, 120;
std::array<float, 5> PairSumGuides(float Top, float Bottom);
// a, -a, c, -c, 0 with a = ⌊T/Unit⌋×Unit and c = ⌊T/2/Unit⌋×Unit (Unit 10 for the market series,
// 100 for the pair difference);
std::array<float, 5> SymmetricGuides(float Top, float Unit);
// the A, B and C ratios' ⌊T/10⌋×10, ⌊B/10⌋×10, ⌊M/10⌋×10, ⌊(T+M)/2/10⌋×10, ⌊(M+B)/2/10⌋×10, M = (T+B)/2.
std::array<float, 5> AbcGuides(float Top, float Bottom);

// Runs the indicator-pane case of n (its defaults completed) and returns true; for any other number
// touches nothing and returns false. The cases that read another security's price file report a file
// that cannot be read at all in a message box and end there, leaving the store's bar counters as they
// were, so that nothing is computed from empty bars.
bool DrawPaneCase(ChartState& c, BarStore& s, TrendScoreState& t, const ChartWindow& w, const IndicatorPanel& p,
                  MessageBoxService& m, int n);

}  // namespace deriza
