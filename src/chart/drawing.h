#pragma once
// Candle, line and volume drawing: candlesticks on the price pane, indicator lines on the indicator
// pane, price lines, the line chart and the price overlay with their grids, the volume pane, mean and
// sigma reference lines, volume-at-price bars and spread bars. They stand on the geometry, scales,
// ranges, grid and date axis of chart/panes.h and follow its conventions. A segment from bar i to bar
// i + 1 joins the centres of their bodies; a value above 2^31 in an indicator series marks a point
// that the indicator lines do not join.
#include <cstdint>
#include <span>

#include "chart/chart_state.h"
#include "chart/panes.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "stocklists/myfund.h"

namespace deriza {

// The running line colour: 0 after 13, otherwise one more.
inline void AdvanceColorIndex(ChartState& c) { c.ColorIndex = c.ColorIndex == 13 ? 0 : int16_t(c.ColorIndex + 1); }

// One candle of open O, high H, low L and close C in the slot starting at x, in colour k: a box outline
// from O to C; a rising bar (O < C) keeps a hollow body with a wick above and below, any other bar gets
// a wick from H to L under a filled body.
void DrawCandle(PictureBox& pane, double x, int16_t BarWidth, float O, float H, float L, float C, Color k);

// Src on PicShihyo in the next running colour, from the first traded bar + N - 1 to LastBar.
void DrawIndicatorLine(ChartState& c, const BarStore& s, const ChartWindow& w, float N, std::span<const float> Src);
// The same from the first traded bar, leaving out zero values as well. Spare is not read.
void DrawIndicatorLineSkipZero(ChartState& c, const BarStore& s, const ChartWindow& w, float Spare,
                               std::span<const float> Src);
// V on PicChart in palette colour Colour from its first non-zero bar + Period - 1 (for Id 45 and 46 from
// that bar), with no segment into a bar where a split takes effect.
void DrawPriceLine(const ChartState& c, const BarStore& s, const ChartWindow& w, float Id, float Period,
                   std::span<const float> V, int16_t Colour);
// As DrawPriceLine with N for the period, on to N bars past LastBar without tests.
void DrawPriceLineAhead(const ChartState& c, const BarStore& s, const ChartWindow& w, float Id, float N,
                        std::span<const float> V, int16_t Colour);
// The line chart of V with its price grid and date axis, in the next running colour.
void DrawLineChart(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p, float Id,
                   std::span<const float> V);
// A price line over the chart before it (for Id 102 a price channel of IndicatorParam(0, 102) bars,
// whose width goes into V), shifted Shift bar widths right, with its grid and date axis.
void DrawPriceOverlay(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p, float Id,
                      std::span<float> V, float Shift);

// Raw candles with the date axis, on the price range; no grid, nothing cleared.
void DrawCandlesNoGrid(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p);
// Raw candles with the candle form of the price grid and the date axis. While the host's stock list
// shows my-fund entries (MyFundMode 1), the entry of its selection (slot = selected index + 1) is
// marked: its entry bar, date and price, and its price alert levels.
void DrawCandleChart(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                     const MyFundList& f, const StockListWindow& l);
// Candles of the series O, H, L, C (clearing the price pane and date strip unless chkKasane is ticked),
// with grid and date axis; for Id 33 to 37 only the scale and grid. Keeps the series in ShownOpen..Close.
void DrawDerivedCandles(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p, float Id,
                        std::span<const float> O, std::span<const float> H, std::span<const float> L,
                        std::span<const float> C);
// The candles of From..To wholly in palette colour Colour, in plain copy mode.
void DrawHighlightCandles(const ChartState& c, const ChartWindow& w, std::span<const float> O,
                          std::span<const float> H, std::span<const float> L, std::span<const float> C,
                          int16_t Colour, float From, float To);

// The volume pane: volume bars in tenths of a volume with their guide lines; in MyFundMode 1 also the
// volume alert levels of the stock list's selected my-fund entry.
void DrawVolumeBars(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                    const MyFundList& f, const StockListWindow& l);
// Reference lines at the mean and the mean +- one population standard deviation of Src(FirstBar..LastBar).
void DrawMeanSigmaLines(const ChartState& c, const BarStore& s, const ChartWindow& w, std::span<const float> Src);
void DrawReferenceLines(const ChartState& c, const ChartWindow& w, float Y1, float Y2, float Y3);
// Summed volume per whole price level of the shown bars, a third of the pane wide at MaxVolume.
void DrawVolumeAtPrice(const ChartState& c, const BarStore& s, const ChartWindow& w);
// A vertical bar from A(i) to B(i) per bar, light blue where A is above B, light red otherwise.
void DrawSpreadBars(const ChartState& c, const BarStore& s, const ChartWindow& w, float N, std::span<const float> A,
                    std::span<const float> B);

}  // namespace deriza
