#pragma once
// The consensus screens: for each bar, the share in percent of a range of look-back periods that agree
// on a condition, drawn on the indicator pane at the fixed range 101 to -1. Each screen completes its
// own defaults in column Code of IndicatorParam (also on other than daily bars), then, on daily bars
// only, computes, copies the result into the output lines for bars 1 to LastBar, clears the pane
// unless chkKasane is ticked, draws the guide lines 10, 30, 50, 70 and 90 (unless chkScale is ticked)
// and the lines, each skipping the warm-up of slot 0.
#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"

namespace deriza {

// Share of slope periods slots 0..1 whose smoothed (slot 2) rounded slope lies within slots 4..5, of the
// prices that slot 3 chooses (1 open, 2 high, 3 low, any other the close); one line.
void ShowSlopeConsensus(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                        float Code);

// Share of %K periods slots 0..1 whose smoothed (slot 2) value lies within slots 4..5; slot 3: 1 the
// close alone, 2 close, high and low; any other computes nothing and the line is 0. One line.
void ShowStochasticConsensus(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                             float Code);

// Share of rising moving averages over the periods slots 0..1 and 3..4: the total into IndicatorValue,
// the halves into IndicatorValue2 and IndicatorValue3; three lines.
void ShowRisingAverageBreadth(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                              float Code);

}  // namespace deriza
