#include "chart/drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chart/panes_cells.h"
#include "platform/format.h"
#include "platform/numbers.h"

namespace deriza {

using namespace chart_cells;

namespace {

constexpr double kUnjoined = 2147483648.0;  // 2^31: a value above it is a point the line does not join

// The bars i of a loop FirstShownBar..last whose cells i and i + ahead lie inside arrays of `cells`.
struct BarRange {
  int First, Last;
};
BarRange LoopBars(const ChartState& c, int last, int cells, int ahead) {
  return {std::max<int>(c.FirstShownBar, 0), std::min(last, cells - 1 - ahead)};
}

int LastBarOf(const BarStore& s) { return BarIndex(s.LastBar); }

// A segment from bar i at y1 to bar i + 1 at y2 between the bars' centres, moved right by `shift`.
void Join(const ChartState& c, PictureBox& pane, int i, double y1, double y2, Color colour, double shift = 0) {
  pane.Line(CentreX(c, i) + shift, y1, CentreX(c, i + 1) + shift, y2, colour);
}

// The first bar from bar 1 on whose value is not 0 (past the series when there is none).
int FirstNonZero(std::span<const float> v) {
  int i = 1;
  while (i <= LastIndex(v) && v[size_t(i)] == 0) ++i;
  return i;
}

// Light red for a rising bar, black for any other.
Color CandleColour(float o, float cl) { return Palette16(o < cl ? 12 : 0); }

// The price range of a chart that keeps the stored range while chkScale is ticked.
std::pair<float, float> KeptOrOhlcRange(ChartState& c, const BarStore& s, const IndicatorPanel& p, float Id,
                                        std::span<const float> O, std::span<const float> H,
                                        std::span<const float> L, std::span<const float> C) {
  if (p.chkScale.Value == 1) return {c.PriceTop, c.PriceBottom};
  float first = 0, top = 0, bottom = 0;
  GetOhlcRange(c, s, p, Id, O, H, L, C, first, c.FirstShownBar, top, bottom);
  return {top, bottom};
}

void PrintAt(PictureBox& pane, double x, double y, const std::string& text) {
  pane.CurrentX = x;
  pane.CurrentY = y;
  pane.Print(text);
}

// A labelled level across the pane: the label at (PlotLeft, y), the segment from x 0.
void AlertLevel(const ChartState& c, PictureBox& pane, const char* label, float value, double y, int16_t colour) {
  PrintAt(pane, ChartState::PlotLeft, y, label + PlainNumber(value));
  pane.Line(0, y, c.ChartRight, y, Palette16(colour));
}

// The my-fund entry bar: the first bar dated on or after the entry date (the bar before it on monthly
// bars), searched from bar 300 down to FirstShownBar; -1 for none.
int EntryBar(const ChartState& c, const BarStore& s, float entryDate) {
  if (entryDate == 0) return -1;
  const double t = double(entryDate) + (entryDate > 750100 ? 19000000 : 20000000);
  for (int j = BarCapacity; j >= std::max<int>(c.FirstShownBar, 1); --j) {
    if (s.BarDateFull[size_t(j - 1)] < t && t <= s.BarDateFull[size_t(j)])
      return s.BarPeriod == PeriodMonthly ? j - 1 : j;
  }
  return -1;
}

// The my-fund entry of the stock list's selection while the list shows my-fund entries; none outside
// MyFundMode 1 and for a selection outside the list's slots.
const MyFundEntry* SelectedMyFundEntry(const MyFundList& f, const StockListWindow& l) {
  if (f.MyFundMode != 1) return nullptr;
  const int slot = l.lstIndexDisp.ListIndex() + 1;
  return slot >= 0 && slot <= MyFundCapacity ? &f.MyFund[size_t(slot)] : nullptr;
}

void DrawEntryMarks(const ChartState& c, const BarStore& s, PictureBox& pane, const MyFundEntry& e, int bar,
                    float top, float bottom) {
  const double x = SlotX(c, bar), xc = CentreX(c, bar);
  pane.ForeColor = Palette16(0);
  pane.Font.Bold = true;
  const std::string date = FormatPattern(e.EntryDate, "00/00/00");
  PrintAt(pane, x - pane.TextWidth(date), top, date);
  pane.Line(xc, top, xc, bottom, Palette16(9));
  if (e.EntryPrice > 0) AlertLevel(c, pane, "<BUY>", e.EntryPrice, e.EntryPrice, 13);
  if (e.PriceHigh > 0) AlertLevel(c, pane, "<UP>", e.PriceHigh, e.PriceHigh, 9);
  if (e.PriceLow > 0) AlertLevel(c, pane, "<DOWN>", e.PriceLow, e.PriceLow, 9);
  pane.FilledBox(x, At(s.RawOpen, bar), x + c.BarWidth, At(s.RawClose, bar), Palette16(9));
  pane.Font.Bold = false;
}

// The raw candles of FirstShownBar..LastBar, skipping bars whose high and low are both 0; `after`
// runs after each bar's place in the walk.
template <class After>
void DrawRawCandles(const ChartState& c, const BarStore& s, PictureBox& pane, After after) {
  pane.DrawStyle = DrawStyle::Solid;
  const BarRange bars = LoopBars(c, LastBarOf(s), kLastCell + 1, 0);
  for (int i = bars.First; i <= bars.Last; ++i) {
    const size_t k = size_t(i);
    if (!(s.RawHigh[k] == 0 && s.RawLow[k] == 0))
      DrawCandle(pane, SlotX(c, i), c.BarWidth, s.RawOpen[k], s.RawHigh[k], s.RawLow[k], s.RawClose[k],
                 CandleColour(s.RawOpen[k], s.RawClose[k]));
    after(i);
  }
}

// The whole number nearest a volume level, halves to even. Levels are taken in 64 bits and kept in
// double: a month of an index's volume passes 2.1e10, whose tenth no longer fits 32 bits.
double WholeLevel(double value) {
  return double(RoundToInt<int64_t>(value));
}

// Volume guide levels from the base level B: the leading digit's unit and its halves.
std::array<float, 5> VolumeGuideLevels(double b) {
  for (int32_t u : {10000000, 1000000, 100000, 10000, 1000, 100, 10}) {
    if (b > u) {
      const double l1 = WholeLevel(b / u) * u;
      const double l2 = WholeLevel(l1 / 2);
      return {F32(l1), F32(l2), F32(1.5 * l2), F32(0.5 * l2), F32(u)};
    }
  }
  const double l2 = WholeLevel(b / 2);
  return {F32(b), F32(l2), F32(1.5 * l2), 5, 1};
}

// A price line of V from its first non-zero bar + Period - 1 (from that bar for Id 45 and 46) on to bar
// `last`: up to LastBar - 1 with no segment from an empty bar or into a split bar, beyond it untested.
void DrawPriceLineOn(const ChartState& c, const BarStore& s, const ChartWindow& w, float Id, float Period,
                     std::span<const float> V, int16_t Colour, int last) {
  const int first = FirstNonZero(V);
  const double start = Id == 45 || Id == 46 ? double(first) : double(first) + Period - 1;
  PictureBox& pane = w.PicChart;
  const Color colour = Palette16(Colour);
  const int lastTested = std::min(LastBarOf(s) - 1, last);
  const BarRange tested = LoopBars(c, lastTested, std::min<int>(kLastCell + 1, int(V.size())), 1);
  for (int i = tested.First; i <= tested.Last; ++i) {
    if (s.RawClose[size_t(i)] == 0 || i < start || s.SplitPercent[size_t(i) + 1] != 0) continue;
    Join(c, pane, i, V[size_t(i)], V[size_t(i) + 1], colour);
  }
  const BarRange ahead = LoopBars(c, last, int(V.size()), 1);
  for (int i = std::max(ahead.First, lastTested + 1); i <= ahead.Last; ++i)
    Join(c, pane, i, V[size_t(i)], V[size_t(i) + 1], colour);
}

}  // namespace

void DrawCandle(PictureBox& pane, double x, int16_t BarWidth, float O, float H, float L, float C, Color k) {
  const double xc = x + BarWidth / 2.0;
  pane.Box(x, O, x + BarWidth, C, k);
  if (O < C) {
    pane.Line(xc, H, xc, C, k);
    pane.Line(xc, O, xc, L, k);
  } else {
    pane.Line(xc, H, xc, L, k);
    pane.FilledBox(x, O, x + BarWidth, C, k);
  }
}

namespace {
// An indicator line on PicShihyo in the next running colour: a segment from each bar to the next, from
// bar `start` on, skipping empty bars, unjoined values and (with skipZeros) zero values.
void DrawJoinedIndicatorLine(ChartState& c, const BarStore& s, const ChartWindow& w, double start,
                             std::span<const float> Src, bool skipZeros) {
  AdvanceColorIndex(c);
  PictureBox& pane = w.PicShihyo;
  pane.DrawStyle = DrawStyle::Solid;
  const Color colour = Palette16(c.ColorIndex);
  const BarRange bars = LoopBars(c, LastBarOf(s) - 1, std::min<int>(kLastCell + 1, int(Src.size())), 1);
  for (int i = bars.First; i <= bars.Last; ++i) {
    const float a = Src[size_t(i)], b = Src[size_t(i) + 1];
    if (s.RawClose[size_t(i)] == 0 || i < start || a > kUnjoined || b > kUnjoined) continue;
    if (skipZeros && (a == 0 || b == 0)) continue;
    Join(c, pane, i, a, b, colour);
  }
}
}  // namespace

void DrawIndicatorLine(ChartState& c, const BarStore& s, const ChartWindow& w, float N, std::span<const float> Src) {
  DrawJoinedIndicatorLine(c, s, w, double(FirstTradedBar(s)) + N - 1, Src, false);
}

void DrawIndicatorLineSkipZero(ChartState& c, const BarStore& s, const ChartWindow& w, float /*Spare*/,
                               std::span<const float> Src) {
  DrawJoinedIndicatorLine(c, s, w, FirstTradedBar(s), Src, true);
}

void DrawPriceLine(const ChartState& c, const BarStore& s, const ChartWindow& w, float Id, float Period,
                   std::span<const float> V, int16_t Colour) {
  DrawPriceLineOn(c, s, w, Id, Period, V, Colour, LastBarOf(s) - 1);
}

void DrawPriceLineAhead(const ChartState& c, const BarStore& s, const ChartWindow& w, float Id, float N,
                        std::span<const float> V, int16_t Colour) {
  DrawPriceLineOn(c, s, w, Id, N, V, Colour, BarIndex(double(s.LastBar) - 1 + N));
}

void DrawLineChart(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p, float Id,
                   std::span<const float> V) {
  AdvanceColorIndex(c);
  const auto [top, bottom] = KeptOrOhlcRange(c, s, p, Id, V, V, V, V);
  ScalePriceChart(w, 0, top, c.ChartRight, bottom);
  DrawPriceGrid(c, w, top, bottom, PriceGridForm::Plain, c.ColorIndex);
  DrawDateAxis(c, s, w, top, bottom);
  PictureBox& pane = w.PicChart;
  pane.DrawStyle = DrawStyle::Solid;
  const Color colour = Palette16(c.ColorIndex);
  const BarRange bars = LoopBars(c, LastBarOf(s) - 1, std::min<int>(kLastCell + 1, int(V.size())), 1);
  for (int i = bars.First; i <= bars.Last; ++i) {
    if (V[size_t(i)] == 0 || s.SplitPercent[size_t(i) + 1] != 0) continue;
    Join(c, pane, i, V[size_t(i)], V[size_t(i) + 1], colour);
  }
}

void DrawPriceOverlay(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p, float Id,
                      std::span<float> V, float Shift) {
  AdvanceColorIndex(c);
  const bool channel = Id == 102;
  float top = c.PriceTop, bottom = c.PriceBottom;
  Series upper{}, lower{};
  if (channel) {
    float first = 0;
    GetOhlcRange(c, s, p, 102, s.AdjOpen, s.AdjHigh, s.AdjLow, s.AdjClose, first, c.FirstShownBar, top, bottom);
    // A period below one bar has no window: no channel and no width.
    const int n = BarIndex(c.IndicatorParam[0][102]);
    const int last = std::min({LastBarOf(s), BarCapacity, LastIndex(V)});
    for (int k = n; n >= 1 && k <= last; ++k) {
      float hi = 0, lo = 99999;
      for (int j = k - n + 1; j <= k; ++j) {
        hi = std::max(hi, s.AdjHigh[size_t(j)]);
        lo = std::min(lo, s.AdjLow[size_t(j)]);
      }
      upper[size_t(k)] = hi;
      lower[size_t(k)] = lo;
      V[size_t(k)] = F32(double(hi) - lo);
    }
  }
  ScalePriceChart(w, 0, top, c.ChartRight, bottom);
  DrawPriceGrid(c, w, top, bottom, PriceGridForm::Plain, c.ColorIndex);
  DrawDateAxis(c, s, w, top, bottom);

  PictureBox& pane = w.PicChart;
  pane.DrawStyle = DrawStyle::Solid;
  const double start =
      Id == 39 || Id == 91 ? double(FirstTradedBar(s)) + c.IndicatorParam[0][size_t(BarIndex(Id))] - 1 : 0;
  const double shift = double(Shift) * c.BarWidth;
  const Color colour = Palette16(c.ColorIndex);
  const BarRange bars = LoopBars(c, LastBarOf(s) - 1, std::min<int>(kLastCell + 1, int(V.size())), 1);
  for (int i = bars.First; i <= bars.Last; ++i) {
    const size_t k = size_t(i);
    if (V[k] == 0 || s.SplitPercent[k + 1] != 0 || i < start) continue;
    if (channel && upper[k] != 0 && lower[k] != 0) {
      Join(c, pane, i, upper[k], upper[k + 1], Palette16(c.ColorIndex + 1), shift);
      Join(c, pane, i, lower[k], lower[k + 1], colour, shift);
    } else {
      Join(c, pane, i, V[k], V[k + 1], colour, shift);
    }
  }
}

void DrawCandlesNoGrid(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p) {
  float top = 0, bottom = 0;
  GetPriceRange(c, s, p, top, bottom);
  ScalePriceChart(w, 0, top, c.ChartRight, bottom);
  DrawDateAxis(c, s, w, top, bottom);
  DrawRawCandles(c, s, w.PicChart, [](int) {});
}

void DrawCandleChart(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                     const MyFundList& f, const StockListWindow& l) {
  const MyFundEntry* entry = SelectedMyFundEntry(f, l);
  float top = 0, bottom = 0;
  GetPriceRange(c, s, p, top, bottom);
  ScalePriceChart(w, 0, top, c.ChartRight, bottom);
  const float chosen = float(p.lstShihyo.ListIndex() + 1);
  DrawPriceGrid(c, w, top, bottom, PriceGridForm::Candle, 3, chosen);
  DrawDateAxis(c, s, w, top, bottom);
  const int entryBar = entry ? EntryBar(c, s, entry->EntryDate) : -1;
  PictureBox& pane = w.PicChart;
  DrawRawCandles(c, s, pane, [&](int i) {
    if (i == entryBar) DrawEntryMarks(c, s, pane, *entry, i, top, bottom);
  });
}

void DrawDerivedCandles(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p, float Id,
                        std::span<const float> O, std::span<const float> H, std::span<const float> L,
                        std::span<const float> C) {
  if (p.chkKasane.Value == 0) {
    w.PicChart.Cls();
    w.PicCalender.Cls();
  }
  const auto [top, bottom] = KeptOrOhlcRange(c, s, p, Id, O, H, L, C);
  ScalePriceChart(w, 0, top, c.ChartRight, bottom);
  DrawPriceGrid(c, w, top, bottom, Id == 62 ? PriceGridForm::Log : PriceGridForm::Plain, 3);
  if (Id >= 33 && Id <= 37) return;
  DrawDateAxis(c, s, w, top, bottom);
  AdvanceColorIndex(c);
  PictureBox& pane = w.PicChart;
  pane.DrawStyle = DrawStyle::Solid;
  // The averaged candles have no value before their first full period.
  const bool warmUp = Id == 64 || Id == 90;
  const double firstDrawn = warmUp ? double(s.FirstBar) + c.IndicatorParam[0][size_t(BarIndex(Id))] : 0;
  const Color running = Palette16(c.ColorIndex);
  const BarRange bars = LoopBars(c, LastBarOf(s), kLastCell + 1, 0);
  for (int i = bars.First; i <= bars.Last; ++i) {
    const size_t k = size_t(i);
    const float o = At(O, i), h = At(H, i), l = At(L, i), cl = At(C, i);
    c.ShownOpen[k] = o;
    c.ShownHigh[k] = h;
    c.ShownLow[k] = l;
    c.ShownClose[k] = cl;
    if (o == 0 || (warmUp && i < firstDrawn)) continue;
    const double x = SlotX(c, i), xc = CentreX(c, i);
    if (Id == 95) {
      pane.Line(xc, h, xc, l, running);
      pane.Line(xc, cl, x + c.BarWidth, cl, running);
    } else {
      DrawCandle(pane, x, c.BarWidth, o, h, l, cl, Id == 41 ? Palette16(0) : CandleColour(o, cl));
    }
  }
}

void DrawHighlightCandles(const ChartState& c, const ChartWindow& w, std::span<const float> O,
                          std::span<const float> H, std::span<const float> L, std::span<const float> C,
                          int16_t Colour, float From, float To) {
  PictureBox& pane = w.PicChart;
  pane.DrawStyle = DrawStyle::Solid;
  pane.DrawMode = DrawMode::Copy;
  const Color colour = Palette16(Colour);
  const BarRange bars = LoopBars(c, BarIndex(To), kLastCell + 1, 0);
  for (int i = bars.First; i <= bars.Last; ++i) {
    const float h = At(H, i), l = At(L, i);
    if ((h == 0 && l == 0) || i < From) continue;
    DrawCandle(pane, SlotX(c, i), c.BarWidth, At(O, i), h, l, At(C, i), colour);
  }
}

void DrawVolumeBars(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                    const MyFundList& f, const StockListWindow& l) {
  const MyFundEntry* entry = SelectedMyFundEntry(f, l);
  double max = 0, min = 0;
  GetVolumeRange(c, s, p, max, min);
  c.ShihyoTop = F32(max);
  c.ShihyoBottom = 0;
  PictureBox& pane = w.PicShihyo;
  const bool market = s.StockCode == 1001 || s.StockCode == 1002 || s.StockCode == 1004;
  double base = 0;
  if (market) {
    pane.Scale(0, max / 10, c.ChartRight, 0);
    base = 2 * WholeLevel(max / 20);
  } else {
    pane.Scale(0, max / 10 * 1.1, c.ChartRight, 0);
    base = WholeLevel(max / 10);
  }
  const auto g = VolumeGuideLevels(base);
  DrawVolumeGuides(c, w, g[0], g[1], g[2], g[3], g[4]);

  if (entry) {
    const double factor = s.BarPeriod == PeriodWeekly ? 5 : s.BarPeriod == PeriodMonthly ? 20 : 1;
    const float up = F32(entry->VolumeHigh * factor), down = F32(entry->VolumeLow * factor);
    pane.Font.Bold = true;
    pane.ForeColor = Palette16(0);
    if (up > 0) AlertLevel(c, pane, "<UP>", up, double(up) / 10, 0);
    if (down > 0) AlertLevel(c, pane, "<DOWN>", down, double(down) / 10, 0);
    pane.Font.Bold = false;
    pane.ForeColor = Palette16(9);
  }

  const BarRange bars = LoopBars(c, LastBarOf(s), kLastCell + 1, 0);
  for (int i = bars.First; i <= bars.Last; ++i) {
    const double x = SlotX(c, i);
    pane.Box(x, 0, x + c.BarWidth, s.Volume[size_t(i)] / 10, Palette16(9));
  }
}

void DrawMeanSigmaLines(const ChartState& c, const BarStore& s, const ChartWindow& w, std::span<const float> Src) {
  const int first = std::max(BarIndex(s.FirstBar), 0);
  const int last = std::min(LastBarOf(s), LastIndex(Src));
  const double n = std::max(0, last - first + 1);
  // Running 32-bit sums of each term over the count; with no bar there is no term and both stay 0.
  float mean = 0;
  for (int i = first; i <= last; ++i) mean = F32(mean + Src[size_t(i)] / n);
  float variance = 0;
  for (int i = first; i <= last; ++i) {
    const double d = double(Src[size_t(i)]) - mean;
    variance = F32(variance + d * d / n);
  }
  const float sigma = n != 0 ? F32(std::sqrt(double(variance))) : 0.0f;
  DrawReferenceLines(c, w, F32(double(mean) + sigma), F32(double(mean) - sigma), mean);
}

void DrawReferenceLines(const ChartState& c, const ChartWindow& w, float Y1, float Y2, float Y3) {
  PictureBox& pane = w.PicShihyo;
  pane.DrawStyle = DrawStyle::Solid;
  pane.ForeColor = Palette16(13);
  for (float y : {Y1, Y2, Y3}) {
    pane.Line(ChartState::PlotLeft, y, c.ChartRight, y, Palette16(13));
    PrintAt(pane, 0, y, FormatPattern(y, "###0.0#"));
  }
  pane.ForeColor = Palette16(0);
}

void DrawVolumeAtPrice(const ChartState& c, const BarStore& s, const ChartWindow& w) {
  // Without a volume range there is no width to draw against.
  if (!(c.MaxVolume != 0 && std::isfinite(c.MaxVolume))) return;
  const double top = IntPart(c.PriceTop), bottom = IntPart(c.PriceBottom);
  // The shown bars by whole price level, highest level first and, within a level, in bar order, so
  // that each level's sum adds its volumes as a walk over the bars would.
  std::vector<std::pair<double, double>> levels;
  const BarRange bars = LoopBars(c, LastBarOf(s), kLastCell + 1, 0);
  for (int i = bars.First; i <= bars.Last; ++i) {
    const double level = IntPart(s.RawClose[size_t(i)]);
    if (level <= top && level >= bottom) levels.emplace_back(level, s.Volume[size_t(i)]);
  }
  std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  PictureBox& pane = w.PicChart;
  for (size_t k = 0; k < levels.size();) {
    const double level = levels[k].first;
    double sum = 0;
    for (; k < levels.size() && levels[k].first == level; ++k) sum += levels[k].second;
    if (sum != 0)
      pane.Line(ChartState::PlotLeft, level, ChartState::PlotLeft + sum / c.MaxVolume * c.ChartRight / 3, level,
                Palette16(9));
  }
}

void DrawSpreadBars(const ChartState& c, const BarStore& s, const ChartWindow& w, float N, std::span<const float> A,
                    std::span<const float> B) {
  PictureBox& pane = w.PicShihyo;
  pane.DrawStyle = DrawStyle::Solid;
  const double start = double(FirstTradedBar(s)) + N - 1;
  const BarRange bars = LoopBars(c, LastBarOf(s), kLastCell + 1, 0);
  for (int i = bars.First; i <= bars.Last; ++i) {
    const float a = At(A, i), b = At(B, i);
    if (s.RawClose[size_t(i)] == 0 || i < start || a > 32000) continue;
    const double xc = CentreX(c, i);
    pane.Line(xc, a, xc, b, Palette16(a > b ? 9 : 12));
  }
}

}  // namespace deriza
