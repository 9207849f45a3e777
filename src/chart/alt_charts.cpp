/*
 * Builds Renko, three-line-break and Kagi charts and a lagged moving-average chart from the
 * adjusted closes and draws them on PicChart. The first three walk from FirstBar even when the
 * window starts later, because each level, line or point depends on the ones before it; bars
 * before FirstShownBar only feed that state. They set no scale, so the pane must already have its
 * price scale when they are called. The moving-average chart sets its own scale, grid and date
 * axis, and it alone writes to ChartState.
 */
#include "chart/alt_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "chart/panes.h"
#include "chart/panes_cells.h"
#include "platform/numbers.h"

namespace deriza {

using namespace chart_cells;

namespace {

// The bars FirstBar + 1 .. LastBar that the charts walk, within the arrays.
struct Walk {
  int First, Last;
};
// First is at least 1, so First - 1 is a valid cell to start from. First has no upper limit: with
// FirstBar past LastBar the loops run zero times, but a caller that indexes First - 1 directly
// must test it first.
Walk BarsAfterFirst(const BarStore& s) {
  return {std::max(BarIndex(s.FirstBar), 0) + 1, std::min(BarIndex(s.LastBar), BarCapacity)};
}

void SolidPane(const ChartWindow& w) { w.PicChart.DrawStyle = DrawStyle::Solid; }

}  // namespace

void DrawRenkoChart(const ChartState& c, const BarStore& s, const ChartWindow& w, float BoxSize) {
  SolidPane(w);
  // A box without size has no bricks (and would divide by zero).
  if (!(BoxSize > 0 && std::isfinite(BoxSize))) return;
  const Walk bars = BarsAfterFirst(s);
  const int first = bars.First - 1;
  // Guards the two writes below, since first may lie beyond the arrays. When first equals Last
  // there is a starting level but no brick.
  if (first > bars.Last) return;
  Series level{}, trend{};
  level[size_t(first)] = s.AdjClose[size_t(first)];
  trend[size_t(first)] = 1;
  for (int i = bars.First; i <= bars.Last; ++i) {
    const size_t k = size_t(i);
    const float prev = level[k - 1];
    // Signed distance from the last level in boxes. Rounding to float before the whole part is
    // taken lets a quotient such as 2.99999999 count as 3 boxes.
    const float b = F32((double(s.AdjClose[k]) - prev) / BoxSize);
    const double boxes = IntPart(std::fabs(b));
    const float up = F32(prev + boxes * BoxSize), down = F32(prev - boxes * BoxSize);
    const float t = trend[k - 1];
    trend[k] = t;
    level[k] = prev;
    // Going on in the trend takes one whole box, turning takes two. With boxes of 10, level 100
    // and trend 1, a close of 85 is 1.5 boxes down and changes nothing; 79 is 2.1 boxes, so the
    // level becomes 80 and the trend 2. The level moves by whole boxes, not to the close.
    if (boxes >= 2 && t == 1 && b < 0) {
      trend[k] = 2, level[k] = down;
    } else if (boxes >= 2 && t == 2 && b > 0) {
      trend[k] = 1, level[k] = up;
    } else if (boxes >= 1 && t == 1 && b > 0) {
      level[k] = up;
    } else if (boxes >= 1 && t == 2 && b < 0) {
      level[k] = down;
    }
  }
  // The first level carries no move: bricks start with the bar after FirstBar.
  PictureBox& pane = w.PicChart;
  double x = ChartState::PlotLeft;
  // One brick budget for the whole chart, spent from the oldest shown bar on; when it runs out,
  // later moves are not drawn.
  int left = MaxRenkoBricks;
  // Starting no earlier than bars.First keeps level[k - 1] on a level that was set above.
  for (int i = std::max<int>(c.FirstShownBar, bars.First); i <= bars.Last && left > 0; ++i) {
    const size_t k = size_t(i);
    const float from = level[k - 1], to = level[k];
    if (to == from) continue;
    const Color colour = Palette16(to > from ? 12 : 0);
    // Counted in double: closes that swing between tiny and huge values make more boxes than an int
    // holds. A level that is not a number makes none.
    const double boxes = std::nearbyint(std::fabs(double(to) - from) / BoxSize);
    const int n = boxes >= 0 ? int(std::min<double>(boxes, left)) : 0;
    left -= n;
    const double dir = trend[k] == 1 ? 1 : -1;
    for (int e = 1; e <= n; ++e) {
      const double base = from + dir * e * BoxSize;
      pane.Box(x, base, x + c.BarWidth, base + BoxSize, colour);
      pane.FilledBox(x, base, x + c.BarWidth, base + BoxSize, colour);
      x += c.BarWidth;
    }
  }
}

void DrawThreeLineBreak(const ChartState& c, const BarStore& s, const ChartWindow& w, float Number) {
  SolidPane(w);
  const Walk bars = BarsAfterFirst(s);
  const int firstLine = bars.First - 1;
  Series top{}, bottom{};
  double packedX = ChartState::PlotLeft;
  double slotLeft = ChartState::PlotLeft + double(c.BarWidth) * (firstLine - c.FirstShownBar);
  // Index of the next line, not of a bar. It grows by at most one per bar, so it stays below i and
  // within the arrays.
  int n = firstLine;
  // The first line is made against the last close before its bar; a bar with a close of 0 makes no line.
  float lastClose = At(s.AdjClose, firstLine);
  PictureBox& pane = w.PicChart;
  for (int i = bars.First; i <= bars.Last; ++i) {
    const float close = s.AdjClose[size_t(i)];
    if (close == 0) continue;
    const int made = n - firstLine;
    bool isUp = false, isDown = false;
    if (made == 0) {
      isUp = close > lastClose;
      // An unchanged close counts as down, so the first bar with a close other than 0 makes a line
      // in any case, if need be a flat one.
      isDown = !isUp;
    } else {
      const int back = std::min(made, 3);
      isUp = isDown = true;
      for (int j = n - back; j < n; ++j) {
        isUp = isUp && close > top[size_t(j)];
        isDown = isDown && close < bottom[size_t(j)];
      }
      isDown = isDown && !isUp;
    }
    if (made == 0) {
      top[size_t(n)] = isUp ? close : lastClose;
      bottom[size_t(n)] = isUp ? lastClose : close;
    } else if (isUp) {
      // A line starts at the near edge of the previous one, so a reversal leaves that line's own
      // height uncovered.
      bottom[size_t(n)] = top[size_t(n - 1)];
      top[size_t(n)] = close;
    } else if (isDown) {
      top[size_t(n)] = bottom[size_t(n - 1)];
      bottom[size_t(n)] = close;
    }
    lastClose = close;
    if (!isUp && !isDown) continue;
    if (i >= c.FirstShownBar) {
      double x1 = packedX, x2 = packedX + c.BarWidth;
      // With 33 the lines stand side by side, one bar width each. Otherwise a line stretches from
      // the end of the previous drawn one to the slot of its own bar, so quiet bars widen it.
      if (Number == 33) {
        packedX = x2;
      } else {
        const double slotX = SlotX(c, i);
        x1 = slotLeft;
        x2 = slotX + c.BarWidth;
        slotLeft = slotX + c.BarWidth + c.BarGap;
      }
      if (isUp)
        pane.Box(x1, bottom[size_t(n)], x2, top[size_t(n)], Palette16(1));
      else
        pane.FilledBox(x1, bottom[size_t(n)], x2, top[size_t(n)], Palette16(6));
    }
    // Hidden lines count too, as later ones are compared with them.
    ++n;
  }
}

void DrawKagiChart(const ChartState& c, const BarStore& s, const ChartWindow& w, float Number,
                   float ReversalPercent, float ReversalWidth, float ReversalMode) {
  SolidPane(w);
  const Walk bars = BarsAfterFirst(s);
  const int start = bars.First - 1;
  if (start > bars.Last) return;
  // A bar makes one point at most while the threshold is not negative; the arrays bound the points of
  // a negative one.
  Series price{}, bar{}, turn{};
  int k = start;
  price[size_t(k)] = s.AdjClose[size_t(k)];
  bool legUp = false, legDown = false;
  const bool byWidth = ReversalMode != 0;
  const double threshold = byWidth ? ReversalWidth : ReversalPercent;
  // Measured from the last point, which is the extreme of the current leg, not from the previous
  // close.
  const auto change = [&](float close) {
    const double from = price[size_t(k)];
    if (byWidth) return double(close) - from;
    // From a point at 0 any rise is an unbounded percentage, and no change is none.
    constexpr double kUnbounded = std::numeric_limits<double>::infinity();
    if (from == 0) return close > 0 ? kUnbounded : close < 0 ? -kUnbounded : 0.0;
    return (double(close) - from) / from * 100;
  };
  const auto point = [&](float close, int i, float t) {
    if (k == kLastCell) return;
    ++k;
    price[size_t(k)] = close, bar[size_t(k)] = float(i), turn[size_t(k)] = t;
  };
  for (int i = bars.First; i <= bars.Last; ++i) {
    const float close = s.AdjClose[size_t(i)];
    // A leg follows every new extreme, however small; only a turn needs the threshold. At 5
    // percent from 100, 103 does nothing, 106 starts a rising leg, 107 extends it, and 101.6 is
    // 5.05 percent below 107 and turns it down. Extending first makes the change 0, so the tests
    // below stay quiet for that bar.
    if (legUp && close > price[size_t(k)]) point(close, i, 1);
    if (legDown && close < price[size_t(k)]) point(close, i, 2);
    if (change(close) < -threshold) {
      point(close, i, 2);
      legDown = true, legUp = false;
    }
    if (change(close) > threshold) {
      point(close, i, 1);
      legUp = true, legDown = false;
    }
  }

  PictureBox& pane = w.PicChart;
  const Color blue = Palette16(1);
  const double step = int(c.BarWidth) + c.BarGap;
  // The time axis draws each leg at the centre of the slot before the bar that its x was taken from.
  const double back = double(c.BarGap) + c.BarWidth / 2.0;
  double x = ChartState::PlotLeft;
  bool started = false;
  for (int j = start + 1; j <= k; ++j) {
    const size_t a = size_t(j - 1), b = size_t(j);
    // Tests the point a leg starts from, so a leg that begins before the window is left out whole.
    // The starting point has bar 0, which drops the first leg whenever FirstShownBar is 1 or more.
    if (bar[a] < c.FirstShownBar) continue;
    const bool turns = (turn[a] == 1 && turn[b] == 2) || (turn[a] == 2 && turn[b] == 1);
    if (Number == 35) {
      if (turns) {
        x += c.BarWidth;
        pane.Line(x - c.BarWidth, price[a], x, price[a], blue);
      }
      pane.Line(x, price[a], x, price[b], blue);
      continue;
    }
    if (!started) {
      x = ChartState::PlotLeft + step * (double(bar[b]) - c.FirstShownBar);
      started = true;
    }
    // x moves only at a turn, so the extensions of a leg stack on one vertical line at the bar
    // where it turned.
    if (turns) {
      const double xNew = ChartState::PlotLeft + step * (double(bar[b]) - c.FirstShownBar);
      pane.Line(x - back, price[a], xNew - back, price[a], blue);
      x = xNew;
    }
    pane.Line(x - back, price[a], x - back, price[b], blue);
  }
}

void DrawLaggedMaBars(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p, float Period,
                      float PriceKind) {
  const int period = BarIndex(Period);
  const int lastBar = std::min(BarIndex(s.LastBar), BarCapacity);
  std::array<float, BarCapacity + 3> avg{};  // bars 0..302
  // A period below one bar has no mean.
  if (period >= 1) {
    std::fill(c.IndicatorValue.begin(), c.IndicatorValue.begin() + std::min(period, IndicatorCapacity) + 1, 0.0f);
    // The mean at j covers the bars before j and not j itself: with a period of 3, bar 10 gets the
    // closes of 7, 8 and 9. That also gives a value for the bar after the last one, for which avg
    // has room.
    for (int j = period; j <= lastBar + 1; ++j) {
      float sum = 0;
      for (int t = j - period; t < j; ++t) sum = F32(double(sum) + s.AdjClose[size_t(t)]);
      avg[size_t(j)] = F32(double(sum) / Period);
      c.IndicatorValue[size_t(j)] = avg[size_t(j)];
    }
  }

  float top = c.PriceTop, bottom = c.PriceBottom;
  if (p.chkScale.Value != 1) GetPriceRange(c, s, p, top, bottom);
  ScalePriceChart(w, 0, top, c.ChartRight, bottom);
  DrawPriceGrid(c, w, top, bottom, PriceGridForm::Plain, 3);
  DrawDateAxis(c, s, w, top, bottom);

  PictureBox& pane = w.PicChart;
  pane.DrawStyle = DrawStyle::Solid;
  const std::array<const Series*, 4> prices = {&s.AdjOpen, &s.AdjHigh, &s.AdjLow, &s.AdjClose};
  const int kind = PriceKind == 1 ? 0 : PriceKind == 2 ? 1 : PriceKind == 3 ? 2 : 3;
  // Keeps out means that reach back before trading began: with a first traded bar of 20 and a
  // period of 3, drawing starts at 23, whose mean covers 20 to 22.
  const double firstDrawn = double(FirstTradedBar(s)) + Period;
  for (int i = std::max<int>(c.FirstShownBar, 0); i <= lastBar; ++i) {
    const float mean = avg[size_t(i)];
    // A mean of 0 marks a bar without one. The bar just before a split is passed over as well.
    if (mean == 0 || i < firstDrawn || s.SplitPercent[size_t(i) + 1] != 0) continue;
    const float price = (*prices[size_t(kind)])[size_t(i)];
    c.ColorIndex = price > mean ? 12 : price < mean ? 0 : 6;
    const double x = SlotX(c, i), xc = CentreX(c, i);
    const Color colour = Palette16(c.ColorIndex);
    pane.Line(x, mean, x + c.BarWidth, mean, colour);
    pane.Line(xc, mean, xc, price, colour);
  }
}

}  // namespace deriza
