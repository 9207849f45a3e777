#pragma once
// Alternative price charts on the price pane: Renko bricks, the three-line break, the Kagi line and the
// lagged-average bars. Each computes its own series from the adjusted prices of the store (the raw
// closes serve only as tests for empty bars) and keeps nothing between calls. The first three draw on
// the scale and grid that DrawDerivedCandles set for them; the lagged-average bars scale the pane, draw
// the grid and the date axis themselves. The packed charts ignore the time axis: their columns start at
// x = PlotLeft and are BarWidth wide with no gap.
#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"

namespace deriza {

// The most bricks one Renko chart draws: far more columns than a pane shows (65,536 columns of the
// narrowest bar), and a bound on what closes swinging between tiny and huge values would record.
inline constexpr int MaxRenkoBricks = 1 << 16;

// Renko bricks of BoxSize: a continuation needs a close one box beyond the level, a reversal two boxes
// against it; light red bricks for a rise, black for a fall, one column per brick.
void DrawRenkoChart(const ChartState& c, const BarStore& s, const ChartWindow& w, float BoxSize);

// The three-line break: up lines as blue outlines, down lines as dark yellow filled boxes. Number 33
// packs the lines side by side; any other value places each line up to the bar that made it.
void DrawThreeLineBreak(const ChartState& c, const BarStore& s, const ChartWindow& w, float Number);

// The Kagi line in blue: a leg extends with every close beyond its last point and turns when the close
// moves back by more than ReversalPercent (ReversalMode 0) or ReversalWidth (any other mode). Number 35
// packs the legs side by side; any other value places them on the time axis.
void DrawKagiChart(const ChartState& c, const BarStore& s, const ChartWindow& w, float Number,
                   float ReversalPercent, float ReversalWidth, float ReversalMode);

// Bars against the mean of the Period closes before each bar: a tick at the mean and a stem to the price
// chosen by PriceKind (1 open, 2 high, 3 low, any other close), light red above the mean, black below,
// dark yellow on it. Writes the mean into IndicatorValue(0 .. LastBar + 1) and leaves ColorIndex at the
// colour of the last bar drawn.
void DrawLaggedMaBars(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p, float Period,
                      float PriceKind);

}  // namespace deriza
