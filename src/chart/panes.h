#pragma once
// Panes, scales, ranges and grid steps: what every drawing routine of the chart engine shares. The
// price pane PicChart, the indicator and volume pane PicShihyo and the date strip PicCalender each get
// a user scale from x 0 to ChartRight with y growing upward; bars begin at x = PlotLeft.
//
// Conventions of the chart engine's routines: the state they read or write comes first (ChartState,
// BarStore, the host's ChartWindow, IndicatorPanel), then the routine's own arguments in their
// documented order. Scalars that a routine writes back are references; series are spans of at least
// bars 0..301. Bar loops never read or write a cell outside the arrays: bars that would lie outside
// are left out, while x still advances as if they had been drawn.
#include <span>

#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"

namespace deriza {

// Left edge of the slot of bar i: PlotLeft + (i - FirstShownBar) * (BarWidth + BarGap).
inline double SlotX(const ChartState& c, int i) {
  return ChartState::PlotLeft + double(i - c.FirstShownBar) * (int(c.BarWidth) + c.BarGap);
}
// Centre of the body of bar i: half a bar width right of its slot's start.
inline double CentreX(const ChartState& c, int i) { return SlotX(c, i) + c.BarWidth / 2.0; }

// The bars over which the range operations take their extremes, First..Last (empty when Last < First).
struct BarWindow {
  int First = 0, Last = -1;
};
// With chkYScale ticked: FirstShownBar to the smaller of LastBar and FirstShownBar + N - 1, N the
// integer part of (ChartRight - 100) / BarWidth (without the gap, so the window may reach past the
// pane); otherwise Start (the range operations pass bar 1) to bar 300.
BarWindow ShownBarWindow(const ChartState& c, const BarStore& s, const IndicatorPanel& p, int Start);

// The first bar from bar 1 on whose RawClose is not 0 (302, past every bar, when there is none).
int FirstTradedBar(const BarStore& s);

// User scales: (X1, Y1) is the top-left corner, (X2, Y2) the bottom-right one.
void ScalePriceChart(const ChartWindow& w, float X1, float Y1, float X2, float Y2);
void ScaleCalendar(const ChartWindow& w, float X1, float Y1, float X2, float Y2);
void ScaleIndicatorChart(const ChartWindow& w, float X1, float Y1, float X2, float Y2);

// Sizes PicChart to 0.95 x 0.65 of its window (outer size), a little below the middle, back colour 1.
void LayoutPriceChart(const ChartWindow& w);

// Largest and smallest non-zero volume of the shown-bar window, without margin; sets MaxVolume and
// MinVolume.
void GetVolumeRange(ChartState& c, const BarStore& s, const IndicatorPanel& p, double& Max, double& Min);
// Raw high/low range of the window with 5 % margins; sets PriceTop and PriceBottom.
void GetPriceRange(ChartState& c, const BarStore& s, const IndicatorPanel& p, float& Top, float& Bottom);
// High/low range of four given series with 5 % margins; sets PriceTop, PriceBottom and First (the
// first bar taken). Spare is not read.
void GetOhlcRange(ChartState& c, const BarStore& s, const IndicatorPanel& p, float Id, std::span<const float> O,
                  std::span<const float> H, std::span<const float> L, std::span<const float> C, float& First,
                  int16_t Spare, float& Top, float& Bottom);
// Range of one series from Start (or over the shown bars) with margins by sign.
void GetSeriesRange(const ChartState& c, const BarStore& s, const IndicatorPanel& p, float& Top, float& Bottom,
                    std::span<const float> Series, float Start);

// Five labelled dotted guide lines on PicShihyo after scaling it to ShihyoTop..ShihyoBottom; nothing
// at all while chkScale is ticked.
void DrawPanelGrid(const ChartState& c, const ChartWindow& w, const IndicatorPanel& p, float Y1, float Y2, float Y3,
                   float Y4, float Y5);
// Four labelled guide lines from the larger bound of ShihyoTop/ShihyoBottom; Top and Bottom are not read.
void DrawSignedPanelGrid(const ChartState& c, const ChartWindow& w, const IndicatorPanel& p, float Top,
                         float Bottom);
// Five guide lines of the volume pane (in tenths of a volume), labelled with ten times their value.
void DrawVolumeGuides(const ChartState& c, const ChartWindow& w, float Y1, float Y2, float Y3, float Y4, float Y5);

// A grid step for the range Top..Bottom from the step table.
void GetGridStep(float Top, float Bottom, float& Step);

// Month and year lines on PicChart and month and year numbers on PicCalender.
void DrawDateAxis(const ChartState& c, const BarStore& s, const ChartWindow& w, float Top, float Bottom);

// The dotted price grid that the price charts draw on PicChart after scaling it to Top..Bottom.
enum class PriceGridForm {
  Plain,   // labels at (0, y), lines from PlotLeft
  Log,     // the pane holds natural logarithms: the grid of e^Top..e^Bottom, each at ln y
  Candle,  // the longer tables; labels centred on their lines, lines from the label's right end
};
// LabelNumber is the number chosen in lstShihyo; the Candle form steps by the label base for 68, so
// that its lines grow with the range: past MaxPriceGridLines (a range of 131 million at the largest base,
// lines far denser than a pane's pixel rows) the grid stops, where prices from a damaged file would
// draw without end.
inline constexpr int MaxPriceGridLines = 1 << 16;
void DrawPriceGrid(const ChartState& c, const ChartWindow& w, float Top, float Bottom, PriceGridForm Form,
                   int16_t Colour, float LabelNumber = 0);

}  // namespace deriza
