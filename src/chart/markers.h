#pragma once
// Buy-signal markers: the loaded bars are scanned for buy patterns, each bar gets a signal code (0 for
// none; of the patterns that hold, the highest-numbered one wins), the codes go into IndicatorValue and
// every coded bar is marked on the price pane with a vertical line in the code's colour and the code
// printed at the top. The marks use the pane's scale, PriceTop and PriceBottom as they stand.
#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"

namespace deriza {

// The series that the patterns of MarkMaBuySignals test.
struct MaSignalSeries {
  Series M{};    // 26-bar simple average of AdjClose
  Series Dev{};  // deviation of AdjClose from M in %
};
MaSignalSeries MaSignalSeriesOf(const BarStore& s);
// The code of bar i (10 <= i <= 301): 1 a flat average after a fall, crossed by the close; 2 a one-bar
// dip below a rising average; 3 a ten-bar low on the previous bar just above a rising average; 4 a
// deviation of -20 % or deeper; 0 none.
float MaBuySignalCode(const BarStore& s, const MaSignalSeries& b, int i);

// The series that the patterns of MarkCompositeBuySignals test.
struct CompositeSignalSeries {
  Series V13{}, V26{}, V50{};  // volume-weighted averages of AdjClose over 13, 26 and 50 bars
  Series D13{}, D26{}, D50{};  // high/low deviations from them, smoothed by 2/13
  Series T{};                  // turnover oscillator 4/13
};
CompositeSignalSeries CompositeSignalSeriesOf(const BarStore& s);
// The code of bar i (26 <= i <= 301), 0 to 5.
float CompositeBuySignalCode(const BarStore& s, const CompositeSignalSeries& b, int i);

// Scan, copy the codes into IndicatorValue over the scanned bars, and mark; ColorIndex is left at the
// colour of the last mark (unchanged without one).
void MarkMaBuySignals(ChartState& c, const BarStore& s, const ChartWindow& w);
// The same for the composite patterns; with fewer than 51 bars it writes and draws nothing.
void MarkCompositeBuySignals(ChartState& c, const BarStore& s, const ChartWindow& w);

}  // namespace deriza
