/*
 * Computes the lines that lie over the candles and draws them on PicChart, each segment joining
 * the centres of two neighbouring bars. The spliced and the shifted averages share one routine
 * that sets the scale, fills IndicatorValue and then draws from it. The channel line, the
 * parabolic SAR and Ichimoku first work through the series in local buffers and then draw from
 * FirstShownBar on, so scrolling does not change the state in which a line enters the view. A
 * close of 0 marks a bar without a price. The vertical coordinates are prices, so the pane's scale
 * has to stand before a line is drawn.
 */
#include "chart/overlays.h"

#include <algorithm>
#include <array>

#include "chart/drawing.h"
#include "chart/panes.h"
#include "platform/numbers.h"

namespace deriza {

namespace {

constexpr int kLastCell = BarCapacity + 1;  // bar arrays hold 0..301

// The clamp to BarCapacity leaves one spare cell behind the last bar, so the loops below may read
// bar i + 1 without a test of their own.
int LastBarOf(const BarStore& s) {
  return std::clamp(BarIndex(s.LastBar), 0, BarCapacity);
}

// A cell of a working buffer; writes outside it are dropped.
template <size_t N>
void Put(std::array<float, N>& buffer, int i, float value) {
  // The leading spans of DrawIchimoku rely on this: with a long shift their target bar can lie
  // behind the end of the buffer.
  if (i >= 0 && size_t(i) < N) buffer[size_t(i)] = value;
}

// The price range unless chkScale is ticked, then the pane's scale from it.
void ScaleToPriceRange(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p) {
  // With chkScale ticked, PriceTop and PriceBottom keep their present values and the pane is
  // merely scaled to them again.
  if (p.chkScale.Value != 1) GetPriceRange(c, s, p, c.PriceTop, c.PriceBottom);
  ScalePriceChart(w, 0, c.PriceTop, c.ChartRight, c.PriceBottom);
}

// ---- Spliced averages.

struct AverageKindRow {
  float Kind;
  bool Weighted;
  const Series BarStore::*Raw;  // the series before the latest split
  const Series BarStore::*Adj;  // from it on; null: one series throughout, the line unbroken by splits
};
constexpr std::array<AverageKindRow, 4> kAverageKinds = {{
    {1, false, &BarStore::RawClose, &BarStore::AdjClose},
    {2, true, &BarStore::RawClose, &BarStore::AdjClose},
    {3, false, &BarStore::AdjHigh, nullptr},
    {4, false, &BarStore::AdjLow, nullptr},
}};

// The kind has to match exactly. For an unknown kind the result is null, and DrawAverageLine then
// fills IndicatorValue with zeros.
const AverageKindRow* FindAverageKind(float kind) {
  for (const AverageKindRow& row : kAverageKinds) {
    if (row.Kind == kind) return &row;
  }
  return nullptr;
}

void Average(const BarStore& s, bool weighted, float Period, Series& out, const Series& price) {
  if (weighted) {
    CalcVolumeWeightedAverageOf(s, Period, out, price);
  } else {
    CalcMovingAverage(s, Period, out, price);
  }
}

// The latest bar up to LastBar whose SplitPercent is not 0; 0 without a split.
int LatestSplitBar(const BarStore& s) {
  // Searching from the newest bar down ends at the latest split. Bar 0 is not searched, which
  // leaves 0 free to mean that there is none.
  for (int i = LastBarOf(s); i >= 1; --i) {
    if (s.SplitPercent[size_t(i)] != 0) return i;
  }
  return 0;
}

// The spliced or one-series average into IndicatorValue(1 .. LastBar); the line drawn RaisePercent above
// it and ShiftBars body widths to the right.
void DrawAverageLine(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                     float AverageKind, float Period, float ShiftBars, float RaisePercent, Color LineColour) {
  ScaleToPriceRange(c, s, w, p);
  const AverageKindRow* kind = FindAverageKind(AverageKind);
  Series raw{}, adj{};
  if (kind) {
    Average(s, kind->Weighted, Period, raw, s.*kind->Raw);
    if (kind->Adj) Average(s, kind->Weighted, Period, adj, s.*kind->Adj);
  }
  // Kinds 3 and 4 have no second series. For them split stays 0, so the first series serves all
  // bars and the line runs on across split bars.
  const bool spliced = !kind || kind->Adj;
  const int split = spliced ? LatestSplitBar(s) : 0;
  const int last = LastBarOf(s);
  // With the latest split on bar 120, bars 1 to 119 take the raw average and bars from 120 on the
  // adjusted one. Without a split the raw average is taken throughout.
  for (int i = 1; i <= last; ++i)
    c.IndicatorValue[size_t(i)] = split != 0 && i >= split ? adj[size_t(i)] : raw[size_t(i)];

  // The first bar with a full window behind it: a first traded bar of 1 and a Period of 25 give
  // bar 25.
  const double start = double(FirstTradedBar(s)) + Period - 1;
  const double shift = double(ShiftBars) * c.BarWidth;
  // The raise is applied while drawing, so IndicatorValue keeps the plain average: 200 raised by 3
  // % is drawn at 206.
  const auto y = [&](int i) {
    const double v = c.IndicatorValue[size_t(i)];
    return v + v * RaisePercent / 100;
  };
  // Each segment needs bar i + 1 as its right end, hence the stop one bar before the last.
  for (int i = std::max<int>(c.FirstShownBar, 0); i <= last - 1; ++i) {
    if (s.RawClose[size_t(i)] == 0 || i < start) continue;
    // The segment into a split bar is left out. On the latest split it would join a raw value to
    // an adjusted one and show the split as a jump in price.
    if (spliced && s.SplitPercent[size_t(i + 1)] != 0) continue;
    w.PicChart.Line(CentreX(c, i) + shift, y(i), CentreX(c, i + 1) + shift, y(i + 1), LineColour);
  }
}

}  // namespace

void DrawMovingAverage(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                       float AverageKind, float Period, Color LineColour) {
  DrawAverageLine(c, s, w, p, AverageKind, Period, 0, 0, LineColour);
}

void DrawShiftedAverage(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                        float Number, float Period, float ShiftBars, float RaisePercent, Color LineColour) {
  DrawAverageLine(c, s, w, p, Number == 93 ? 1 : 2, Period, ShiftBars, RaisePercent, LineColour);
}

// ---- Five averages.

namespace {
// One colour for each of the slots 0 to 4, used when the averages are drawn as five lines; the
// band takes LineColour instead.
constexpr std::array<int16_t, 5> kFiveAverageColours = {9, 10, 13, 11, 8};
}  // namespace

void DrawFiveMovingAverages(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                            float AverageKind, const IndicatorParamTable& Params, float Number,
                            Color LineColour) {
  const int column = ParamColumn(Number);
  // A Number without a parameter column draws nothing and leaves the scale alone.
  if (column < 0) return;
  const auto param = [&](int slot) { return Params[size_t(slot)][size_t(column)]; };
  std::array<Series, 5> averages{};
  if (AverageKind == 1 || AverageKind == 2) {
    for (int k = 0; k < 5; ++k) Average(s, AverageKind == 2, param(k), averages[size_t(k)], s.RawClose);
  }
  if (param(5) == 0) {
    for (int k = 0; k < 5; ++k)
      DrawPriceLine(c, s, w, Number, param(k), averages[size_t(k)], kFiveAverageColours[size_t(k)]);
    return;
  }

  Series hi{}, lo{};
  const int last = LastBarOf(s);
  // The start rests on slot 4 alone, here and in the drawing loop below, so the band expects the
  // longest of the five periods in that slot. Earlier cells of hi and lo stay 0.
  for (int i = std::max(BarIndex(param(4)), 0); i <= last; ++i) {
    // Both ends start from the first average rather than from 0; otherwise the minimum of positive
    // prices would stay at 0.
    hi[size_t(i)] = lo[size_t(i)] = averages[0][size_t(i)];
    for (const Series& a : averages) {
      hi[size_t(i)] = std::max(hi[size_t(i)], a[size_t(i)]);
      lo[size_t(i)] = std::min(lo[size_t(i)], a[size_t(i)]);
    }
  }
  ScaleToPriceRange(c, s, w, p);
  const double start = double(FirstTradedBar(s)) + param(4) - 1;
  PictureBox& pic = w.PicChart;
  for (int i = std::max<int>(c.FirstShownBar, 0); i <= last - 1; ++i) {
    // These are averages of raw closes, which jump at a split, so the band is interrupted before
    // each split bar.
    if (s.RawClose[size_t(i)] == 0 || i < start || s.SplitPercent[size_t(i + 1)] != 0) continue;
    const double x0 = CentreX(c, i), x1 = CentreX(c, i + 1);
    // Each step draws the upper edge, the lower edge and the upright of its left bar.
    pic.Line(x0, hi[size_t(i)], x1, hi[size_t(i + 1)], LineColour);
    pic.Line(x0, lo[size_t(i)], x1, lo[size_t(i + 1)], LineColour);
    pic.Line(x0, lo[size_t(i)], x0, hi[size_t(i)], LineColour);
  }
  // The loop stops one bar early and draws left uprights, so the upright that closes the band on
  // the last bar is added here.
  pic.Line(CentreX(c, last), lo[size_t(last)], CentreX(c, last), hi[size_t(last)], LineColour);
}

// ---- Channel stop-and-reverse line.

namespace {

struct ChannelForm {
  bool Padded;        // local copies of the prices carried Period bars past LastBar, which the loops reach
  int Width;          // line width while drawing
  bool WritesValues;  // IndicatorValue along the drawn line
};
constexpr ChannelForm kChannelLine{true, 1, true};
constexpr ChannelForm kChannelLineThick{false, 2, false};

// NoSignal is 0 so that the zero-filled signal and change arrays start out without an entry.
enum : int16_t { NoSignal = 0, Buy = 1, Sell = 2 };

// Works in passes: signal marks each bar that breaks the channel, change keeps those that reverse
// the current state, and the last loop draws from change. A breakout in the direction already held
// leaves no trace in change.
void ChannelStopLine(ChartState& c, const BarStore& s, const ChartWindow& w, float Period,
                     std::span<const float> Upper, std::span<const float> Lower, int16_t BuyColour,
                     int16_t SellColour, const ChannelForm& form) {
  const int n = BarIndex(Period);
  const int lastBar = LastBarOf(s);
  // The last bar of every loop; bars past the band arrays or the output line are left out.
  const int end = std::min(
      {form.Padded ? lastBar + n : lastBar, int(Upper.size()) - 1, int(Lower.size()) - 1, IndicatorCapacity});

  Line O{}, H{}, L{}, C{};
  for (int i = 1; i <= std::max(end, lastBar); ++i) {
    // Bars past LastBar repeat its prices: with LastBar 250 and a Period of 20 the padded form
    // fills bars 251 to 270 from bar 250, unless a band or the output line ends sooner.
    const size_t from = size_t(std::min(i, lastBar));
    O[size_t(i)] = s.AdjOpen[from];
    H[size_t(i)] = s.AdjHigh[from];
    L[size_t(i)] = s.AdjLow[from];
    C[size_t(i)] = s.AdjClose[from];
  }
  // The padded form tests its own copy, in which the bars past LastBar carry that bar's close and
  // therefore count as traded whenever it does.
  const auto traded = [&](int i) { return form.Padded ? C[size_t(i)] != 0 : s.RawClose[size_t(i)] != 0; };

  std::array<int16_t, IndicatorCapacity + 1> signal{}, change{};
  // Bar n + 1 is the first with n bars in front of it, numbered from bar 1, and so the first with
  // a full channel to break.
  const int first = std::max(n + 1, 0);
  for (int i = first; i <= end; ++i) {
    // A breakout counts only with a candle in the same direction. Open below close and open above
    // close exclude each other, so the order of the two tests does not matter, and a bar that
    // closes at its open gives no signal.
    if (H[size_t(i)] > Upper[size_t(i)] && O[size_t(i)] < C[size_t(i)]) signal[size_t(i)] = Buy;
    if (L[size_t(i)] < Lower[size_t(i)] && O[size_t(i)] > C[size_t(i)]) signal[size_t(i)] = Sell;
  }
  // The first signal sets the state but is not entered as a switch. With buys on bars 30 and 34
  // and a sell on bar 41, the first switch, and with it the first drawn mark, is bar 41.
  int cbar = 0;
  int16_t state = NoSignal;
  for (int i = first; i <= end; ++i) {
    if (signal[size_t(i)] != NoSignal) {
      cbar = i;
      state = signal[size_t(i)];
      break;
    }
  }
  for (int i = cbar + 1; i <= end; ++i) {
    if ((state == Buy && signal[size_t(i)] == Sell) || (state == Sell && signal[size_t(i)] == Buy)) {
      state = change[size_t(i)] = signal[size_t(i)];
    }
  }

  // The drawing starts in the state of the latest switch before the first shown bar; on a switch bar
  // the switch itself sets it.
  const int from = std::max<int>(c.FirstShownBar, 0);
  state = NoSignal;
  if (from > end || change[size_t(from)] == NoSignal) {
    for (int i = std::min(from, end + 1) - 1; i >= 0; --i) {
      if (change[size_t(i)] != NoSignal) {
        state = change[size_t(i)];
        break;
      }
    }
  }

  PictureBox& pic = w.PicChart;
  pic.DrawWidth = form.Width;
  // t is the first bar whose upper band is not 0. Drawing waits a further n - 1 bars: t = 21 with
  // n = 20 starts no earlier than bar 40.
  int t = 1;
  while (t <= end && Upper[size_t(t)] == 0) ++t;
  const double radius = c.BarWidth / 2.0;
  // Draws the segment from bar i to i + 1 and stores its right end; the left end was stored by the
  // step before or by the circle of the switch.
  const auto step = [&](std::span<const float> band, int16_t colour, int i) {
    pic.Line(CentreX(c, i), band[size_t(i)], CentreX(c, i + 1), band[size_t(i + 1)], Palette16(colour));
    if (form.WritesValues) c.IndicatorValue[size_t(i + 1)] = band[size_t(i + 1)];
  };
  for (int i = from; i <= end; ++i) {
    if (!traded(i) || i < t + n - 1 || i < cbar) continue;
    // No segment runs into a switch bar, because the line changes to the other band there and
    // starts again at the circle.
    const bool nextIsPlain = i != end && change[size_t(i + 1)] == NoSignal;
    if (change[size_t(i)] != NoSignal) {
      state = change[size_t(i)];
      const std::span<const float> band = state == Buy ? Lower : Upper;
      const int16_t colour = state == Buy ? BuyColour : SellColour;
      pic.Circle(CentreX(c, i), band[size_t(i)], radius, Palette16(colour));
      if (form.WritesValues) c.IndicatorValue[size_t(i)] = band[size_t(i)];
      if (nextIsPlain) step(band, colour, i);
    } else if (nextIsPlain && state == Buy) {
      step(Lower, BuyColour, i);
    } else if (nextIsPlain && state == Sell) {
      step(Upper, SellColour, i);
    }
  }
  // The picture box is shared, so the width goes back to 1 for whatever is drawn next.
  pic.DrawWidth = 1;
}

}  // namespace

void DrawChannelStopLine(ChartState& c, const BarStore& s, const ChartWindow& w, float Period,
                         std::span<const float> UpperBand, std::span<const float> LowerBand,
                         int16_t BuyColour, int16_t SellColour) {
  ChannelStopLine(c, s, w, Period, UpperBand, LowerBand, BuyColour, SellColour, kChannelLine);
}

void DrawChannelStopLineThick(ChartState& c, const BarStore& s, const ChartWindow& w, float Period,
                              std::span<const float> UpperBand, std::span<const float> LowerBand,
                              int16_t BuyColour, int16_t SellColour) {
  ChannelStopLine(c, s, w, Period, UpperBand, LowerBand, BuyColour, SellColour, kChannelLineThick);
}

// ---- Parabolic SAR.

void DrawParabolicSar(ChartState& c, const BarStore& s, const ChartWindow& w, float /*Number*/,
                      std::span<float> SarTrend, float MaxStep, float StepIncrement) {
  constexpr float Long = 1, Short = 2;
  Series sar{};
  const int fb = BarIndex(s.FirstBar);
  // SarTrend belongs to the caller and may be shorter than the bar arrays, so it limits both the
  // seeding and the main loop.
  const int lastTrend = std::min(int(SarTrend.size()) - 1, kLastCell);
  const int last = std::min(LastBarOf(s), lastTrend);
  // The seed needs bars FirstBar to FirstBar + 3. Where they do not fit, SarTrend is left
  // untouched, nothing is drawn and IndicatorValue receives zeros.
  if (fb >= 1 && fb + 3 <= lastTrend) {
    float lo = std::min({s.AdjLow[size_t(fb)], s.AdjLow[size_t(fb + 1)], s.AdjLow[size_t(fb + 2)]});
    float hi = std::max({s.AdjHigh[size_t(fb)], s.AdjHigh[size_t(fb + 1)], s.AdjHigh[size_t(fb + 2)]});
    sar[size_t(fb + 3)] = lo;
    // The three short bars in front of a long one make the first pass of the loop see a turn,
    // which sets the step and the running high without a special case.
    SarTrend[size_t(fb)] = SarTrend[size_t(fb + 1)] = SarTrend[size_t(fb + 2)] = Short;
    SarTrend[size_t(fb + 3)] = Long;
    float af = 0;
    for (int i = fb + 3; i <= last - 1; ++i) {
      const size_t k = size_t(i);
      const float high = s.AdjHigh[k], low = s.AdjLow[k];
      const bool isLong = SarTrend[k] == Long;
      const bool turned = SarTrend[k] != SarTrend[k - 1];
      if (!turned) {
        // The step grows only on a bar that sets a new extreme in the direction of the trend and
        // returns to StepIncrement on a turn. With 0.02 and a MaxStep of 0.2 it runs 0.02, 0.04
        // and so on up to 0.2.
        if ((isLong && high > hi) || (!isLong && low < lo)) af = F32(double(af) + StepIncrement);
      } else {
        af = StepIncrement;
      }
      if (af > MaxStep) af = MaxStep;

      // On the first bar of a new trend the value computed a bar earlier is replaced by the
      // extreme of the trend just ended, and the opposite extreme starts afresh from this bar.
      if (turned) {
        if (isLong) {
          sar[k] = lo;
          hi = high;
        } else {
          sar[k] = hi;
          lo = low;
        }
      }
      if (isLong) {
        // The next value moves from the present one towards this bar's high by the step: 1000 with
        // a high of 1100 and a step of 0.02 gives 1002.
        sar[k + 1] = F32(double(sar[k]) + double(af) * (double(high) - sar[k]));
        // A long SAR may not rise above the lows of this bar and the one before. The turn bar is
        // exempt, since the bar before it belongs to the other trend.
        if (!turned && (sar[k + 1] > s.AdjLow[k - 1] || sar[k + 1] > low))
          sar[k + 1] = std::min(s.AdjLow[k - 1], low);
        if (!turned && high > hi) hi = high;
      } else {
        sar[k + 1] = F32(double(sar[k]) - double(af) * (double(sar[k]) - low));
        if (!turned && (sar[k + 1] < s.AdjHigh[k - 1] || sar[k + 1] < high))
          sar[k + 1] = std::max(s.AdjHigh[k - 1], high);
        if (!turned && low < lo) lo = low;
      }
      // The close is compared with this bar's SAR, but the turn takes effect on the next bar. The
      // trend is thus written one bar ahead, and the loop can end at last - 1.
      if (isLong && s.AdjClose[k] < sar[k]) {
        SarTrend[k + 1] = Short;
      } else if (!isLong && s.AdjClose[k] > sar[k]) {
        SarTrend[k + 1] = Long;
      } else {
        SarTrend[k + 1] = SarTrend[k];
      }
    }
  }

  int e = 1;
  while (e <= kLastCell && sar[size_t(e)] == 0) ++e;
  PictureBox& pic = w.PicChart;
  const double radius = c.BarWidth / 2.0;
  for (int i = std::max<int>({c.FirstShownBar, e, 0}); i <= last - 1; ++i) {
    const size_t k = size_t(i);
    // Two bars of different trends are not joined, since the SAR changes to the other side of the
    // price between them.
    if (s.RawClose[k] == 0 || SarTrend[k] != SarTrend[k + 1]) continue;
    const Color colour = Palette16(SarTrend[k] == Long ? 13 : 9);
    pic.Circle(CentreX(c, i + 1), sar[k + 1], radius, colour);
    pic.Circle(CentreX(c, i), sar[k], radius, colour);
    pic.Line(CentreX(c, i), sar[k], CentreX(c, i + 1), sar[k + 1], colour);
  }
  for (int i = 1; i <= LastBarOf(s); ++i) c.IndicatorValue[size_t(i)] = sar[size_t(i)];
}

// ---- Ichimoku.

namespace {

// Buffers of the five lines, bars 0..353: the leading spans run P2 - 1 bars past the bar they are
// computed at.
constexpr int kIchimokuCells = 354;
using IchimokuBuffer = std::array<float, kIchimokuCells>;

// Midpoint of the highest high and lowest low of the P bars ending at bar i, the bars without a close
// left out but the first; 0 (no value) when the window's first high is 0 or the window leaves the bars.
float WindowMidpoint(const BarStore& s, int P, int i) {
  // The window includes bar i itself: P = 9 at bar 30 covers bars 22 to 30.
  const int a = i - P + 1;
  if (P < 1 || a < 0 || i > kLastCell || s.AdjHigh[size_t(a)] == 0) return 0;
  float hi = s.AdjHigh[size_t(a)], lo = s.AdjLow[size_t(a)];
  for (int k = a + 1; k <= i; ++k) {
    if (s.AdjClose[size_t(k)] == 0) continue;
    hi = std::max(hi, s.AdjHigh[size_t(k)]);
    lo = std::min(lo, s.AdjLow[size_t(k)]);
  }
  return F32((double(hi) + lo) / 2);
}

struct IchimokuLine {
  int Switch;      // index in IchimokuLineOn
  int16_t Colour;  // palette colour when tinted
  float ChartState::*Last;
};
// Drawing order: base, conversion, leading spans 1 and 2, lagging span.
constexpr std::array<IchimokuLine, 5> kIchimokuLines = {{
    {0, 11, &ChartState::IchimokuBaseLast},
    {1, 9, &ChartState::IchimokuConversionLast},
    {2, 10, &ChartState::IchimokuLead1Last},
    {3, 12, &ChartState::IchimokuLead2Last},
    {4, 13, &ChartState::IchimokuLagLast},
}};
constexpr int kCloudSwitch = 5;
constexpr int16_t kCloudColour = 14;

}  // namespace

void DrawIchimoku(ChartState& c, const BarStore& s, const ChartWindow& w, float Number) {
  const int column = ParamColumn(Number);
  if (column < 0) return;
  const auto period = [&](int slot) { return BarIndex(c.IndicatorParam[size_t(slot)][size_t(column)]); };
  const int p0 = period(0), p1 = period(1), p2 = period(2), p3 = period(3), p4 = period(4);
  const bool tinted = c.IndicatorParam[6][size_t(column)] != 0;
  const int last = LastBarOf(s);

  // The order of these buffers has to match kIchimokuLines, because the drawing loop uses one
  // index for both.
  std::array<IchimokuBuffer, 5> line{};  // base, conversion, lead 1, lead 2, lag
  IchimokuBuffer& base = line[0];
  IchimokuBuffer& conv = line[1];
  for (int i = std::max(p0 + 1, 0); i <= last; ++i) Put(base, i, WindowMidpoint(s, p0, i));
  for (int i = std::max(p1 + 1, 0); i <= last; ++i) Put(conv, i, WindowMidpoint(s, p1, i));
  // Needs the base and conversion lines complete. The result lands ahead of its bar: with p2 = 26
  // the value of bar 40 goes to bar 65.
  for (int i = std::max(p2 + 1, 0); i <= last; ++i) {
    if (base[size_t(i)] != 0 && conv[size_t(i)] != 0) {
      Put(line[2], i + p2 - 1, F32((double(base[size_t(i)]) + conv[size_t(i)]) / 2));
    }
  }
  // The second leading span is measured over p3 bars but moved by p2, the same distance as the
  // first, so that the two enclose the cloud.
  for (int i = std::max(p3 + 1, 0); i <= last; ++i) Put(line[3], i + p2 - 1, WindowMidpoint(s, p3, i));
  for (int i = std::max(p4 + 1, 0); i <= last; ++i) {
    // The close is moved back: with p4 = 26 the close of bar 100 is stored at bar 75. A bar
    // without a close leaves a gap.
    if (s.AdjClose[size_t(i)] != 0) Put(line[4], i - p4 + 1, s.AdjClose[size_t(i)]);
  }

  PictureBox& pic = w.PicChart;
  pic.DrawStyle = DrawStyle::Solid;
  const IchimokuBuffer& lead1 = line[2];
  const IchimokuBuffer& lead2 = line[3];
  // Goes past the last bar to show the leading spans, but stops at 352 because each segment also
  // reads cell k + 1.
  const int lastDrawn = std::min(last + p2, kIchimokuCells - 2);
  for (int j = std::max<int>(c.FirstShownBar, 0); j <= lastDrawn; ++j) {
    const size_t k = size_t(j);
    for (size_t l = 0; l < kIchimokuLines.size(); ++l) {
      const IchimokuLine& ln = kIchimokuLines[l];
      const IchimokuBuffer& v = line[l];
      if (c.IchimokuLineOn[size_t(ln.Switch)] != 1 || v[k] == 0 || v[k + 1] == 0) continue;
      pic.Line(CentreX(c, j), v[k], CentreX(c, j + 1), v[k + 1], Palette16(tinted ? ln.Colour : 0));
      // Overwritten with each segment, so it ends as the rightmost value drawn. A line without a
      // segment keeps its former value.
      c.*ln.Last = v[k + 1];
    }
    if (c.IchimokuLineOn[kCloudSwitch] == 1 && lead1[k] != 0 && lead2[k] != 0 && lead1[k + 1] != 0 &&
        lead2[k + 1] != 0) {
      pic.Line(CentreX(c, j), lead1[k], CentreX(c, j), lead2[k], Palette16(tinted ? kCloudColour : 0));
    }
  }
}

}  // namespace deriza
