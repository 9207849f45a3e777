#pragma once
// The chart engine's shared state: the geometry that the host sets, the ranges that the range
// operations leave for the routines after them, the indicator parameters and output lines, the running
// line colour, the Ichimoku read-out values and switches, and the cursor and tool variables. One
// instance lives as long as the host's chart; every routine of the engine takes it by reference.
// Everything starts at 0, as module variables do when the program starts.
#include <array>
#include <cstdint>

#include "indicators/series_primitives.h"
#include "marketdata/series.h"

namespace deriza {

struct ChartState {
  // Geometry. Bar i occupies x from PlotLeft + (i - FirstShownBar) * (BarWidth + BarGap); x below
  // PlotLeft holds the labels. Every pane's scale runs from x 0 to ChartRight with y growing upward.
  static constexpr int16_t PlotLeft = 100;
  int16_t BarWidth = 0;
  int16_t BarGap = 0;
  float ChartRight = 0;
  int16_t FirstShownBar = 0;  // bar drawn at the left edge of the panes

  // Ranges: the price pane's, the indicator pane's, and the volume range of the shown bars.
  float PriceTop = 0;
  float PriceBottom = 0;
  float ShihyoTop = 0;
  float ShihyoBottom = 0;
  double MaxVolume = 0;
  float MinVolume = 0;

  // Indicator parameters, Param[slot][number]; 0 means not set.
  IndicatorParamTable IndicatorParam{};
  // The indicator number of the current dispatcher call (the list's selection + 1, 0 for none).
  float ShihyoNo = 0;
  // The three output lines of the indicator shown, 0..400 so that a line can run past the last bar.
  Line IndicatorValue{};
  Line IndicatorValue2{};
  Line IndicatorValue3{};

  // Palette index of the line drawn last; a routine that draws in the running colour advances it
  // first (after 13 comes 0).
  int16_t ColorIndex = 0;

  // The four series of the last candle chart drawn from given series, bars FirstShownBar..LastBar.
  Series ShownOpen{};
  Series ShownHigh{};
  Series ShownLow{};
  Series ShownClose{};

  // Ichimoku: the last drawn value of each line, kept for the read-out, and the line switches that
  // the host sets (0 base, 1 conversion, 2 leading span 1, 3 leading span 2, 4 lagging span, 5 cloud;
  // a line is drawn only while its switch is exactly 1; 6 is not used).
  float IchimokuBaseLast = 0;
  float IchimokuConversionLast = 0;
  float IchimokuLead1Last = 0;
  float IchimokuLead2Last = 0;
  float IchimokuLagLast = 0;
  std::array<float, 7> IchimokuLineOn{};

  // Bar-picking cursor: x of the left edge of the slot under the cursor line (twice, as the host's
  // key handling keeps both) and the bar of that slot.
  float CursorX = 0;
  float CursorXCopy = 0;
  float CursorBar = 0;
  // x of the left edges of the slots of the wave's start and end bars; set by the host.
  float WaveStartX = 0;
  float WaveEndX = 0;
  // y level of the next equal-days line; cycles 40, 80, -80, -40, 0.
  float EqualDaysLevel = 0;
};

}  // namespace deriza
