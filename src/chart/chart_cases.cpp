/*
 * Runs the chart that belongs to an indicator number. RunChartCase finds the number in a sorted
 * table, gathers its arguments in a CaseHost and calls the function of that entry, which reads its
 * parameters from the column of IndicatorParam for the number, computes series where it needs them
 * and passes them to the drawing routines. Several numbers share a function, and some of these
 * pass n on to tell them apart. ColorIndex and the IndicatorValue arrays in the chart state
 * outlive the call, and two cases also overwrite prices in the store. A number without an entry
 * gives false and draws nothing.
 */
#include "chart/chart_cases.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "chart/alt_charts.h"
#include "chart/consensus_screens.h"
#include "chart/dispatcher_reads.h"
#include "chart/drawing.h"
#include "chart/markers.h"
#include "chart/overlays.h"
#include "chart/tools.h"
#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "indicators/volume_structure.h"
#include "platform/format.h"
#include "platform/ui/color.h"
#include "platform/ui/ui.h"

namespace deriza {
namespace {

// What every case works on.
struct CaseHost {
  // These are references to the caller's objects, so a CaseHost must not outlive the call that
  // made it.
  ChartState& c;
  BarStore& s;
  const ChartWindow& w;
  const IndicatorPanel& p;
  const MyFundList& f;
  const StockListWindow& l;
  MessageBoxService& Messages;
  float n;

  // The slot comes first and the indicator number second. Numbers come from the table, so n is
  // whole here.
  float P(int slot) const { return c.IndicatorParam[size_t(slot)][size_t(BarIndex(n))]; }
  // When this is true, most cases skip clearing so that the new drawing lies over the old one;
  // some clear regardless.
  bool Overlaid() const { return p.chkKasane.Value != 0; }
  // Limited to the cells 0 .. BarCapacity + 1, so that loops from bar 1 may index the series
  // directly and do not run at all when LastBar is 0 or negative.
  int LastBar() const { return std::clamp(BarIndex(s.LastBar), 0, BarCapacity + 1); }
  // Candles of the four series with grid and date axis (DrawDerivedCandles clears by the flag itself).
  void Candles(std::span<const float> O, std::span<const float> H, std::span<const float> L,
               std::span<const float> C) const {
    DrawDerivedCandles(c, s, w, p, n, O, H, L, C);
  }
  void AdjustedCandles() const { Candles(s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose); }
  void ClearPrice() const { w.PicChart.Cls(); }
  void ClearPriceAndDates() const {
    w.PicChart.Cls();
    w.PicCalender.Cls();
  }
  // Reads ColorIndex at the time of the call, so AdvanceColorIndex has to come first where a new
  // colour is wanted.
  Color RunningColour() const { return Palette16(c.ColorIndex); }
};

// The shown bars of 78 and 79 start at the date chosen in lstDate, or at bar 50 without a choice.
constexpr int16_t UnchosenFirstShownBar = 50;
void FirstShownFromDateList(const CaseHost& k) {
  const int index = k.w.lstDate.ListIndex();
  // List entries count from 0 and bars from 1: choosing entry 24 shows from bar 25.
  k.c.FirstShownBar = index < 0 ? UnchosenFirstShownBar : int16_t(index + 1);
}

// The price file of another security into the caller's arrays.
bool ReadOtherSecurity(const CaseHost& k, float code, Series& O, Series& H, Series& L, Series& C, SeriesD& V) {
  SeriesI16 split{};
  // The read works on the bar counters of the store even though the prices go to other arrays, so
  // the counters are noted first and handed to AcceptOtherSecurityRead together with the result.
  // Moving this after the read would note the other security's counters.
  const BarCounters before(k.s);
  return AcceptOtherSecurityRead(k.s, k.Messages, ReadPriceFileInto(k.s, code, O, H, L, C, V, split), before);
}

// ---- Price-pane charts, overlays and markers ----

void ThreeLineBreak(CaseHost& k) {
  // The candles come first because they set the scale that the break lines are then drawn on.
  k.AdjustedCandles();
  DrawThreeLineBreak(k.c, k.s, k.w, k.n);
}

void Kagi(CaseHost& k) {
  k.AdjustedCandles();
  // The slots are the reversal in per cent, the reversal in price, and the mode that picks between
  // the two.
  DrawKagiChart(k.c, k.s, k.w, k.n, k.P(0), k.P(1), k.P(2));
}

void Renko(CaseHost& k) {
  k.AdjustedCandles();
  DrawRenkoChart(k.c, k.s, k.w, k.P(0));
}

void HighLowMaLines(CaseHost& k) {
  // Both averages go through the same array, so the one of the highs has to be drawn before the
  // one of the lows overwrites it.
  k.ClearPriceAndDates();
  Series m{};
  CalcMovingAverage(k.s, k.P(0), m, k.s.AdjHigh);
  DrawPriceOverlay(k.c, k.s, k.w, k.p, k.n, m, 0);
  CalcMovingAverage(k.s, k.P(0), m, k.s.AdjLow);
  DrawPriceOverlay(k.c, k.s, k.w, k.p, k.n, m, 0);
}

void PriceChannel(CaseHost& k) {
  Line upper{}, lower{}, middle{};
  CalcProjectedHighLow(k.s, k.P(0), upper, lower, k.s.AdjHigh, k.s.AdjLow);
  k.AdjustedCandles();
  // One step of the colour serves both edges of the channel, and a second step below gives the
  // middle line its own.
  AdvanceColorIndex(k.c);
  DrawPriceLineAhead(k.c, k.s, k.w, k.n, k.P(0), upper, k.c.ColorIndex);
  DrawPriceLineAhead(k.c, k.s, k.w, k.n, k.P(0), lower, k.c.ColorIndex);
  // The middle of an upper edge of 120 and a lower one of 100 is 110. The three lines are also
  // left in the chart state as middle, upper and lower, the same order that Bollinger uses.
  for (size_t i = 1; i < middle.size(); ++i) {
    middle[i] = float((double(upper[i]) + lower[i]) / 2);
    k.c.IndicatorValue[i] = middle[i];
    k.c.IndicatorValue2[i] = upper[i];
    k.c.IndicatorValue3[i] = lower[i];
  }
  AdvanceColorIndex(k.c);
  DrawPriceLineAhead(k.c, k.s, k.w, k.n, k.P(0), middle, k.c.ColorIndex);
}

void Ichimoku(CaseHost& k) {
  k.ClearPriceAndDates();
  k.AdjustedCandles();
  DrawIchimoku(k.c, k.s, k.w, k.n);
}

constexpr int16_t StopLineUpColour = 13;
constexpr int16_t StopLineDownColour = 9;
void ChannelStopLine(CaseHost& k) {
  Line upper{}, lower{};
  CalcProjectedHighLow(k.s, k.P(0), upper, lower, k.s.AdjHigh, k.s.AdjLow);
  // Over an existing chart the candles are left out and only the stop line is added.
  if (!k.Overlaid()) k.AdjustedCandles();
  DrawChannelStopLine(k.c, k.s, k.w, k.P(0), upper, lower, StopLineUpColour, StopLineDownColour);
}

// Average kinds of the overlay routines: 1 simple, 2 volume-weighted.
float AverageKindOf(float n, float simpleNumber) { return n == simpleNumber ? 1.0f : 2.0f; }

// Number 43 gives the simple average and 44 the volume-weighted one.
void MaLine(CaseHost& k) {
  AdvanceColorIndex(k.c);
  DrawMovingAverage(k.c, k.s, k.w, k.p, AverageKindOf(k.n, 43), k.P(0), k.RunningColour());
}

// Number 45 gives simple averages and 46 volume-weighted ones. The whole parameter table is passed
// along with n, because the five averages take their settings from it.
void FiveMa(CaseHost& k) {
  AdvanceColorIndex(k.c);
  DrawFiveMovingAverages(k.c, k.s, k.w, k.p, AverageKindOf(k.n, 45), k.c.IndicatorParam, k.n, k.RunningColour());
}

void VolumeAtPrice(CaseHost& k) { DrawVolumeAtPrice(k.c, k.s, k.w); }

void MaBuyMarks(CaseHost& k) {
  ChartWindow w = k.w;
  MarkMaBuySignals(k.c, k.s, w);
}

void CompositeBuyMarks(CaseHost& k) {
  ChartWindow w = k.w;
  MarkCompositeBuySignals(k.c, k.s, w);
}

void LogCandles(CaseHost& k) {
  Series o{}, h{}, l{}, cl{};
  for (int i = 1; i <= k.LastBar(); ++i) {
    const size_t b = size_t(i);
    // The logarithm of 0 is minus infinity and would ruin the scale, so a bar with any price at 0
    // stays 0 in all four series.
    if (k.s.RawOpen[b] == 0 || k.s.RawHigh[b] == 0 || k.s.RawLow[b] == 0 || k.s.RawClose[b] == 0) continue;
    o[b] = float(std::log(double(k.s.RawOpen[b])));
    h[b] = float(std::log(double(k.s.RawHigh[b])));
    l[b] = float(std::log(double(k.s.RawLow[b])));
    cl[b] = float(std::log(double(k.s.RawClose[b])));
  }
  if (!k.Overlaid()) k.ClearPrice();
  k.Candles(o, h, l, cl);
}

void RollingCandles(CaseHost& k) {
  if (!k.Overlaid()) k.ClearPrice();
  Series o{}, h{}, l{}, cl{};
  CalcRollingCandles(k.s, k.P(0), o, h, l, cl);
  k.Candles(o, h, l, cl);
}

// The averaged candles replace the raw prices of the loaded bars until the host loads them again.
void AveragedCandles(CaseHost& k) {
  if (!k.Overlaid()) k.ClearPrice();
  Series o{}, h{}, l{}, cl{};
  CalcAverageCandles(k.s, k.P(0), o, h, l, cl);
  // Only the raw series are replaced; the adjusted ones keep their values. Cases that draw from
  // raw prices, such as HighLowBars, CloseCandles and CloseLine, show the averaged ones
  // afterwards.
  for (int i = 1; i <= k.LastBar(); ++i) {
    const size_t b = size_t(i);
    k.s.RawOpen[b] = o[b], k.s.RawHigh[b] = h[b], k.s.RawLow[b] = l[b], k.s.RawClose[b] = cl[b];
  }
  k.Candles(o, h, l, cl);
}

void LaggedMaBars(CaseHost& k) {
  if (!k.Overlaid()) k.ClearPrice();
  DrawLaggedMaBars(k.c, k.s, k.w, k.p, k.P(0), k.P(1));
}

// Prices relative to another security's close (in per cent of it). A base bar without open and close
// gives no relative price; a base close of 0 under a traded open would divide by zero, so that bar is
// left empty as well.
void RelativeChart(CaseHost& k) {
  Series o{}, h{}, l{}, cl{};
  SeriesD v{};
  // A refused read returns before anything is cleared or divided, so both the pane and the prices
  // stay as they were.
  if (!ReadOtherSecurity(k, k.P(0), o, h, l, cl, v)) return;
  BarStore& s = k.s;
  const std::array<Series*, 8> prices = {&s.RawOpen, &s.RawHigh, &s.RawLow, &s.RawClose,
                                         &s.AdjOpen, &s.AdjHigh, &s.AdjLow, &s.AdjClose};
  // Bars are paired by index, not by date. A price of 500 against a base close of 2000 gives a
  // base of 20 and a result of 25 per cent. The division happens in the store itself, so the
  // prices have to be freshly loaded: a second run would divide the relative prices again.
  for (int i = 1; i <= k.LastBar(); ++i) {
    const size_t b = size_t(i);
    const double base = double(cl[b]) / 100;
    for (Series* price : prices) (*price)[b] = base == 0 ? 0.0f : float(double((*price)[b]) / base);
  }
  if (!k.Overlaid()) k.ClearPrice();
  DrawCandleChart(k.c, k.s, k.w, k.p, k.f, k.l);
}

void CandleChart(CaseHost& k) {
  if (!k.Overlaid()) k.ClearPrice();
  k.AdjustedCandles();
}

void RawCandleChart(CaseHost& k) {
  // The first shown bar has to be set before drawing and stays set in the chart state for later
  // charts.
  FirstShownFromDateList(k);
  DrawCandlesNoGrid(k.c, k.s, k.w, k.p);
}

void ClearChart(CaseHost& k) { k.ClearPrice(); }

void MaCandles(CaseHost& k) {
  Series prev{}, upper{}, lower{}, avg{};
  CalcPriorAverageBand(k.s, k.P(0), prev, upper, lower, avg);
  // The candle body runs from prev, in the place of the open, to avg, in the place of the close,
  // with the band as high and low.
  k.Candles(prev, upper, lower, avg);
}

void OffsetMaLines(CaseHost& k) {
  k.ClearPriceAndDates();
  Series m{};
  CalcMovingAverage(k.s, k.P(0), m, k.s.RawClose);
  // The same average is drawn twice, first in place and then offset by slot 1.
  DrawPriceOverlay(k.c, k.s, k.w, k.p, k.n, m, 0);
  DrawPriceOverlay(k.c, k.s, k.w, k.p, k.n, m, k.P(1));
}

void ShiftedMa(CaseHost& k) {
  AdvanceColorIndex(k.c);
  // This clears the indicator pane, not the price pane, which keeps its chart.
  if (!k.Overlaid()) k.w.PicShihyo.Cls();
  DrawShiftedAverage(k.c, k.s, k.w, k.p, k.n, k.P(0), k.P(1), k.P(2), k.RunningColour());
}

void HighLowBars(CaseHost& k) { k.Candles(k.s.RawOpen, k.s.RawHigh, k.s.RawLow, k.s.RawClose); }

void CloseCandles(CaseHost& k) {
  Series o{}, h{}, l{}, cl{};
  const Series& close = k.s.RawClose;
  // Bar 1 has no close before it and stays empty. Closes of 100 and then 104 give a candle with
  // open and low 100 and close and high 104, so these candles have no wicks.
  for (int i = 2; i <= k.LastBar(); ++i) {
    const size_t b = size_t(i);
    o[b] = close[b - 1];
    cl[b] = close[b];
    h[b] = std::max(close[b], close[b - 1]);
    l[b] = std::min(close[b], close[b - 1]);
  }
  k.Candles(o, h, l, cl);
}

void CloseLine(CaseHost& k) {
  if (!k.Overlaid()) k.ClearPriceAndDates();
  DrawPriceOverlay(k.c, k.s, k.w, k.p, k.n, k.s.RawClose, 0);
}

void MarketLine(CaseHost& k) {
  if (!k.Overlaid()) k.ClearPriceAndDates();
  Series o{}, h{}, l{}, cl{};
  SeriesD v{};
  // Unlike in RelativeChart, the panes are already cleared at this point unless overlaid, so a
  // refused read leaves them empty.
  if (!ReadOtherSecurity(k, k.P(0), o, h, l, cl, v)) return;
  DrawLineChart(k.c, k.s, k.w, k.p, k.n, cl);
}

// Price of the Bollinger bands by slot 3: 2 the middle of high and low, 3 the close, any other the
// typical price of high, low and close.
float BollingerPrice(const BarStore& s, size_t b, float kind) {
  if (kind == 2) return float((double(s.AdjHigh[b]) + s.AdjLow[b]) / 2);
  if (kind == 3) return s.AdjClose[b];
  // A high of 110, a low of 100 and a close of 108 give 106 here, while kind 2 gives 105.
  return float((double(s.AdjHigh[b]) + s.AdjLow[b] + s.AdjClose[b]) / 3);
}

void Bollinger(CaseHost& k) {
  k.ClearPriceAndDates();
  Series x{}, upper{}, lower{}, avg{};
  for (int i = 1; i <= k.LastBar(); ++i) x[size_t(i)] = BollingerPrice(k.s, size_t(i), k.P(3));
  CalcBollingerBands(k.s, k.P(0), k.P(1), k.P(2), upper, lower, x, avg);
  k.AdjustedCandles();
  // Both bands share one colour and the average takes the next.
  AdvanceColorIndex(k.c);
  DrawPriceLine(k.c, k.s, k.w, k.n, k.P(0), upper, k.c.ColorIndex);
  DrawPriceLine(k.c, k.s, k.w, k.n, k.P(0), lower, k.c.ColorIndex);
  AdvanceColorIndex(k.c);
  DrawPriceLine(k.c, k.s, k.w, k.n, k.P(0), avg, k.c.ColorIndex);
  for (int i = 1; i <= k.LastBar(); ++i) {
    const size_t b = size_t(i);
    k.c.IndicatorValue[b] = avg[b];
    k.c.IndicatorValue2[b] = upper[b];
    k.c.IndicatorValue3[b] = lower[b];
  }
}

constexpr float ShiftedReferenceClose = 4;
void GapCandles(CaseHost& k) {
  Series open{}, upper{}, lower{}, ref{};
  CalcShiftedReference(k.s, k.P(0), open, upper, lower, ref, ShiftedReferenceClose);
  // The shifted reference takes the place of the open and the open series that of the close, so
  // each body spans the distance between the two.
  k.Candles(ref, upper, lower, open);
}

void Parabolic(CaseHost& k) {
  k.AdjustedCandles();
  Series trend{};
  DrawParabolicSar(k.c, k.s, k.w, k.n, trend, k.P(0), k.P(1));
}

// ---- Indicator pane, tools, message box and screens ----

void NewHighLowCount(CaseHost& k) {
  // ShowNewHighLowCounts takes its distances by reference, so the cells themselves are bound here;
  // P returns a copy that could not be passed.
  float& highBack = k.c.IndicatorParam[0][size_t(BarIndex(k.n))];
  float& lowBack = k.c.IndicatorParam[1][size_t(BarIndex(k.n))];
  ShowNewHighLowCounts(k.s, k.Messages, highBack, lowBack);
}

void BalanceStart(CaseHost& k) { StartBalanceCursor(k.c, k.s, k.w, k.Messages); }

void VolumeBars(CaseHost& k) {
  FirstShownFromDateList(k);
  if (!k.Overlaid()) k.w.PicShihyo.Cls();
  DrawVolumeBars(k.c, k.s, k.w, k.p, k.f, k.l);
}

void ElapsedDays(CaseHost& k) { StartElapsedDaysCursor(k.c, k.s, k.w, k.Messages); }

void EqualValue(CaseHost& k) {
  if (!k.Overlaid()) k.w.PicShihyo.Cls();
  StartEqualDaysCursor(k.c, k.s, k.w, k.Messages);
}

void WaveStart(CaseHost& k) { StartWaveCursor(k.c, k.s, k.w, k.Messages); }

void SlopeConsensus(CaseHost& k) { ShowSlopeConsensus(k.c, k.s, k.w, k.p, k.n); }
void StochasticConsensus(CaseHost& k) { ShowStochasticConsensus(k.c, k.s, k.w, k.p, k.n); }
void RisingAverageBreadth(CaseHost& k) { ShowRisingAverageBreadth(k.c, k.s, k.w, k.p, k.n); }

// Makes a number known without drawing: RunChartCase returns true for 92 and 150, as it does for a
// number with a chart.
void Nothing(CaseHost&) {}

struct ChartCase {
  int Number;
  void (*Run)(CaseHost&);
};

// Keep the entries in ascending order and the array size in step with their count. Too many
// entries do not compile, and too few leave zeroed entries at the end, which the order check below
// rejects.
constexpr std::array<ChartCase, 48> kChartCases = {{
    {32, NewHighLowCount},  {33, ThreeLineBreak},      {34, ThreeLineBreak},  {35, Kagi},
    {36, Kagi},             {37, Renko},               {39, HighLowMaLines},  {40, PriceChannel},
    {41, Ichimoku},         {42, ChannelStopLine},     {43, MaLine},          {44, MaLine},
    {45, FiveMa},           {46, FiveMa},              {47, VolumeAtPrice},   {49, MaBuyMarks},
    {62, LogCandles},       {63, RollingCandles},      {64, AveragedCandles}, {65, LaggedMaBars},
    {66, BalanceStart},     {67, BalanceStart},        {68, RelativeChart},   {69, CandleChart},
    {78, VolumeBars},       {79, RawCandleChart},      {89, ClearChart},      {90, MaCandles},
    {91, OffsetMaLines},    {92, Nothing},             {93, ShiftedMa},       {94, ShiftedMa},
    {95, HighLowBars},      {96, CloseCandles},        {97, CloseLine},       {98, MarketLine},
    {106, BalanceStart},    {107, ElapsedDays},        {108, EqualValue},     {109, WaveStart},
    {122, Bollinger},       {127, CompositeBuyMarks},  {128, GapCandles},     {133, Parabolic},
    {144, SlopeConsensus},  {145, StochasticConsensus}, {146, RisingAverageBreadth}, {150, Nothing},
}};

// The binary search in FindCase relies on this order. Two equal numbers would pass the check, and
// the search would then find only the first of them.
static_assert(std::is_sorted(kChartCases.begin(), kChartCases.end(),
                             [](const ChartCase& a, const ChartCase& b) { return a.Number < b.Number; }));

// Only an exact number matches. 33.5 and NaN fail the comparison with their floor, infinity runs
// past the end of the table, and 48 lands on the entry for 49 and is turned down by the last test.
const ChartCase* FindCase(float n) {
  if (n != std::floor(n)) return nullptr;
  const auto it = std::lower_bound(kChartCases.begin(), kChartCases.end(), n,
                                   [](const ChartCase& k, float v) { return k.Number < v; });
  return it != kChartCases.end() && it->Number == n ? &*it : nullptr;
}

}  // namespace

// Lets a caller ask whether a number belongs here without running it.
bool IsChartCase(float n) { return FindCase(n) != nullptr; }

bool RunChartCase(ChartState& c, BarStore& s, const ChartWindow& w, const IndicatorPanel& p, const MyFundList& f,
                  const StockListWindow& l, MessageBoxService& Messages, float n) {
  const ChartCase* found = FindCase(n);
  if (!found) return false;
  CaseHost k{c, s, w, p, f, l, Messages, n};
  found->Run(k);
  return true;
}

namespace {

// A host without a my-fund list: the list is never shown (MyFundMode 0), so its stock list, a window of
// our own with the two controls of the role, is never read.
struct NoMyFundList {
  class frmNoStockList : public Form {
   public:
    explicit frmNoStockList(Desktop& d) : Form(d, "frmNoStockList") {}
    ListBox lstIndexDisp{*this, "lstIndexDisp"};
    TextBox txtIndexMake{*this, "txtIndexMake"};
  };
  // The order of these members matters: the form is built on the desktop and the list on the form,
  // and they are destroyed in reverse.
  Desktop desktop;
  frmNoStockList form{desktop};
  StockListWindow list{form};
  MyFundList funds;
};

const NoMyFundList& NoMyFund() {
  // Built on the first call and then shared by all later ones until the program ends, so the
  // window roles that refer to its form stay valid.
  static const NoMyFundList none;
  return none;
}

}  // namespace

bool RunChartCase(ChartState& c, BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                  MessageBoxService& Messages, float n) {
  const NoMyFundList& none = NoMyFund();
  return RunChartCase(c, s, w, p, none.funds, none.list, Messages, n);
}

// With a window reaching before bar 0 the peak or trough is taken from bar 0 on, the first cell of the
// series, rather than outside it.
void ShowNewHighLowCounts(const BarStore& s, MessageBoxService& Messages, float& HighBack, float& LowBack) {
  const int last = std::clamp(BarIndex(s.LastBar), 0, BarCapacity + 1);
  // The window starts back bars before the last one: with LastBar 200 and a distance of 20 it is
  // bar 180. A negative distance is held at the last bar.
  auto windowStart = [&](float back) { return std::clamp(BarIndex(double(s.LastBar) - back), 0, last); };
  // The comparison is strict, so of several equal highs the earliest is the peak, and likewise for
  // the trough.
  int peak = windowStart(HighBack);
  for (int i = peak + 1; i <= last; ++i)
    if (s.AdjHigh[size_t(i)] > s.AdjHigh[size_t(peak)]) peak = i;
  int trough = windowStart(LowBack);
  for (int i = trough + 1; i <= last; ++i)
    if (s.AdjLow[size_t(i)] < s.AdjLow[size_t(trough)]) trough = i;

  int16_t newLows = 0, newHighs = 0;
  // New lows are counted from the peak and new highs from the trough. Lows of 100, 98, 99 and 95
  // from the peak on give two new lows, 98 and 95; the starting bar is compared with itself and
  // never counts.
  float runningLow = s.AdjLow[size_t(peak)];
  for (int i = peak; i <= last; ++i) {
    if (s.AdjLow[size_t(i)] < runningLow) {
      ++newLows;
      runningLow = s.AdjLow[size_t(i)];
    }
  }
  float runningHigh = s.AdjHigh[size_t(trough)];
  for (int i = trough; i <= last; ++i) {
    if (s.AdjHigh[size_t(i)] > runningHigh) {
      ++newHighs;
      runningHigh = s.AdjHigh[size_t(i)];
    }
  }
  Messages.Show("新高値更新本数：" + NumberText(float(newHighs)) + "  新安値更新本数：" + NumberText(float(newLows)),
                "新高値・新安値更新本数", MsgBoxStyle::OkOnly);
}

}  // namespace deriza
