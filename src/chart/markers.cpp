#include "chart/markers.h"

#include <algorithm>
#include <array>

#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/ui/color.h"

namespace deriza {

namespace {

constexpr int kLastCell = BarCapacity + 1;  // bar arrays hold 0..301
// The earliest bar each pattern set looks back from: M(i - 10), AdjHigh(i - 26).
constexpr int kMaLookBack = 10;
constexpr int kCompositeLookBack = 26;

// The bars examined: from FirstBar + Offset (never so early that a pattern's look-back leaves the arrays)
// to LastBar.
struct ScannedBars {
  int First = 1;
  int Last = 0;
};
ScannedBars ScanRange(const BarStore& s, int Offset, int LookBack) {
  return {std::max(BarIndex(double(s.FirstBar) + Offset), LookBack),
          std::min(BarIndex(s.LastBar), BarCapacity)};
}

// Every pattern that holds overwrites the code of the ones before it, so the highest-numbered one wins.
template <class Bars, size_t N>
float SignalCode(const BarStore& s, const Bars& b, int i,
                 const std::array<bool (*)(const BarStore&, const Bars&, int), N>& patterns) {
  float code = 0;
  for (size_t k = 0; k < N; ++k) {
    if (patterns[k](s, b, i)) code = float(k + 1);
  }
  return code;
}

// ---- Patterns around the 26-bar simple average M of the adjusted close.

// A flat average after a fall, crossed by the close.
bool FlatAfterFall(const BarStore& s, const MaSignalSeries& b, int i) {
  const Series& M = b.M;
  for (int k = i - 10; k < i - 6; ++k) {
    if (!(M[k] > M[k + 1])) return false;
  }
  const auto [lo, hi] = std::minmax_element(M.begin() + (i - 5), M.begin() + (i + 1));
  return *lo != 0 && double(*hi) / *lo * 100 <= 105 && M[i - 1] > s.AdjClose[i - 1] && M[i] < s.AdjClose[i];
}

// A one-bar dip below a rising average.
bool DipBelowRising(const BarStore& s, const MaSignalSeries& b, int i) {
  const Series& M = b.M;
  const Series& C = s.AdjClose;
  return M[i - 1] < M[i] && C[i - 2] > M[i - 2] && C[i - 1] < M[i - 1] && C[i] > M[i];
}

// A ten-bar low on the previous bar, resting just above a rising average.
bool LowAboveRising(const BarStore& s, const MaSignalSeries& b, int i) {
  const Series& M = b.M;
  // max_element and min_element give the first of equal extremes: a later bar counts only when strictly
  // beyond.
  const int hb =
      int(std::max_element(s.AdjHigh.begin() + (i - 9), s.AdjHigh.begin() + (i + 1)) - s.AdjHigh.begin());
  const int lb =
      int(std::min_element(s.AdjLow.begin() + (i - 9), s.AdjLow.begin() + (i + 1)) - s.AdjLow.begin());
  if (M[i - 1] == 0) return false;
  const double above = (double(s.AdjLow[i - 1]) - M[i - 1]) / M[i - 1] * 100;
  return M[i - 1] < M[i] && above > 0 && above <= 5 && s.AdjClose[i - 1] < s.AdjClose[i] && hb <= i - 5 &&
         lb == i - 1;
}

// A deep deviation below the average.
bool DeepDeviation(const BarStore&, const MaSignalSeries& b, int i) {
  return b.Dev[i] <= -20;
}

constexpr std::array<bool (*)(const BarStore&, const MaSignalSeries&, int), 4> kMaPatterns = {
    FlatAfterFall, DipBelowRising, LowAboveRising, DeepDeviation};

// ---- Patterns of the deviations from the 13-, 26- and 50-bar volume-weighted averages and the
// ---- turnover oscillator.

bool DeepTurnUp(const BarStore& s, const CompositeSignalSeries& b, int i) {
  const Series& D = b.D13;
  return D[i] <= -12 && D[i - 2] >= D[i - 1] && D[i - 1] < D[i] && s.AdjClose[i] <= b.V13[i];
}

bool QuietRiseBelowAverages(const BarStore& s, const CompositeSignalSeries& b, int i) {
  return b.T[i] <= 0 && b.T[i - 1] <= b.T[i] && b.V13[i] <= b.V26[i] && s.AdjHigh[i] <= b.V13[i] &&
         s.AdjOpen[i] <= s.AdjClose[i] && b.D13[i] <= 0 && b.D13[i - 1] <= b.D13[i];
}

// The bars from the first highest high of i - 26 .. i to i that set a new lowest low, starting from the
// low of that high's bar.
int NewLowsSinceHigh(const BarStore& s, int i) {
  const int hb =
      int(std::max_element(s.AdjHigh.begin() + (i - 26), s.AdjHigh.begin() + (i + 1)) - s.AdjHigh.begin());
  float lowest = s.AdjLow[hb];
  int count = 0;
  for (int k = hb; k <= i; ++k) {
    if (s.AdjLow[k] < lowest) {
      lowest = s.AdjLow[k];
      ++count;
    }
  }
  return count;
}

bool CrossAfterFall(const BarStore& s, const CompositeSignalSeries& b, int i) {
  return b.D13[i - 1] < b.D13[i] && b.D13[i - 1] < b.D26[i - 1] && b.D13[i] >= b.D26[i] && b.D50[i] <= 0 &&
         b.V13[i] <= b.V26[i] && s.AdjHigh[i - 1] <= s.AdjHigh[i] && s.AdjLow[i - 1] <= s.AdjLow[i] &&
         s.AdjOpen[i] <= s.AdjClose[i] && b.T[i - 1] <= b.T[i] && NewLowsSinceHigh(s, i) >= 6;
}

bool NarrowRecovery(const BarStore& s, const CompositeSignalSeries& b, int i) {
  const float lowest = *std::min_element(s.AdjLow.begin() + (i - 13), s.AdjLow.begin() + (i + 1));
  return b.D13[i - 1] <= -4 && b.D13[i] > -4 && b.D13[i] > b.D26[i] && b.V13[i] < b.V26[i] &&
         s.AdjHigh[i] <= b.V26[i] && b.T[i] <= 20 && b.T[i - 1] <= b.T[i] && lowest != 0 &&
         F32(double(s.AdjHigh[i]) / lowest) <= 1.2f && s.AdjHigh[i - 1] <= s.AdjHigh[i] &&
         s.AdjOpen[i] <= s.AdjClose[i];
}

bool CrossAboveZero(const BarStore& s, const CompositeSignalSeries& b, int i) {
  return b.D13[i - 1] < 0 && b.D13[i] >= 0 && b.V13[i] <= b.V26[i] && b.T[i - 1] < b.T[i] &&
         s.AdjHigh[i - 1] <= s.AdjHigh[i] && s.AdjOpen[i] <= s.AdjClose[i] && b.D50[i] <= 0;
}

constexpr std::array<bool (*)(const BarStore&, const CompositeSignalSeries&, int), 5> kCompositePatterns = {
    DeepTurnUp, QuietRiseBelowAverages, CrossAfterFall, NarrowRecovery, CrossAboveZero};

// ---- Marks.

// Palette colour of each code (index code - 1).
constexpr std::array<int16_t, 4> kMaSignalColours = {9, 11, 13, 10};
constexpr std::array<int16_t, 5> kCompositeSignalColours = {0, 1, 4, 5, 6};

template <size_t N>
void MarkSignals(ChartState& c, const BarStore& s, const ChartWindow& w, const Series& Code,
                 const std::array<int16_t, N>& colours) {
  PictureBox& pic = w.PicChart;
  const double half = c.BarWidth / 2.0;
  const int firstMarked = BarIndex(double(s.FirstBar) + 36);
  const int last = std::min(BarIndex(s.LastBar), BarCapacity);
  double x = ChartState::PlotLeft;
  for (int i = c.FirstShownBar; i <= last; ++i, x += c.BarWidth + c.BarGap) {
    if (i < firstMarked || i < 0) continue;
    const int code = int(Code[i]);
    if (code < 1 || code > int(N)) continue;
    c.ColorIndex = colours[code - 1];
    pic.CurrentX = x - half;
    pic.CurrentY = c.PriceTop;
    pic.Print(NumberText(Code[i]));
    pic.Line(x + half, c.PriceBottom, x + half, c.PriceTop, Palette16(c.ColorIndex));
  }
}

}  // namespace

MaSignalSeries MaSignalSeriesOf(const BarStore& s) {
  MaSignalSeries b;
  CalcMovingAverage(s, 26, b.M, s.AdjClose);
  CalcDeviationPct(s, 26, s.AdjClose, b.M, b.Dev);
  return b;
}

float MaBuySignalCode(const BarStore& s, const MaSignalSeries& b, int i) {
  return i >= kMaLookBack && i <= kLastCell ? SignalCode(s, b, i, kMaPatterns) : 0;
}

CompositeSignalSeries CompositeSignalSeriesOf(const BarStore& s) {
  CompositeSignalSeries b;
  const struct {
    float N;
    Series CompositeSignalSeries::*V;
    Series CompositeSignalSeries::*D;
  } averages[] = {{13, &CompositeSignalSeries::V13, &CompositeSignalSeries::D13},
                  {26, &CompositeSignalSeries::V26, &CompositeSignalSeries::D26},
                  {50, &CompositeSignalSeries::V50, &CompositeSignalSeries::D50}};
  for (const auto& a : averages) {
    Series deviation{};
    CalcVolumeWeightedAverage(s, a.N, b.*a.V);
    CalcHighLowDeviation(s, a.N, b.*a.V, deviation);
    CalcExpAverage(s, a.N, deviation, b.*a.D, 2, 12);
  }
  CalcTurnoverOscillator(s, b.T, 4, 13);
  return b;
}

float CompositeBuySignalCode(const BarStore& s, const CompositeSignalSeries& b, int i) {
  return i >= kCompositeLookBack && i <= kLastCell ? SignalCode(s, b, i, kCompositePatterns) : 0;
}

void MarkMaBuySignals(ChartState& c, const BarStore& s, const ChartWindow& w) {
  const MaSignalSeries b = MaSignalSeriesOf(s);
  Series code{};
  const ScannedBars range = ScanRange(s, 36, kMaLookBack);
  for (int i = range.First; i <= range.Last; ++i)
    c.IndicatorValue[size_t(i)] = code[size_t(i)] = MaBuySignalCode(s, b, i);
  MarkSignals(c, s, w, code, kMaSignalColours);
}

void MarkCompositeBuySignals(ChartState& c, const BarStore& s, const ChartWindow& w) {
  if (double(s.LastBar) - s.FirstBar < 50) return;
  const CompositeSignalSeries b = CompositeSignalSeriesOf(s);
  Series code{};
  const ScannedBars range = ScanRange(s, 50, kCompositeLookBack);
  for (int i = range.First; i <= range.Last; ++i) {
    c.IndicatorValue[size_t(i)] = code[size_t(i)] = CompositeBuySignalCode(s, b, i);
  }
  MarkSignals(c, s, w, code, kCompositeSignalColours);
}

}  // namespace deriza
