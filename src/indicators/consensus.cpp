#include "indicators/consensus.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "indicators/oscillators.h"
#include "indicators/trend_indicators.h"
#include "indicators/volume_structure.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

// The last bar of the store for loops over its own bars and the local counts (bars 1..300).
int LastBarOfStore(const BarStore& s) { return std::min(BarIndex(s.LastBar), BarCapacity); }

// count(t) / divisor × 100 into Out(first .. LastBar); a divisor of 0, or none (a period that is not a
// number), writes nothing.
void WriteShare(const BarStore& s, const Series& count, double divisor, int first, std::span<float> Out) {
  if (divisor == 0 || std::isnan(divisor)) return;
  const int last = LastBarWithin(s, Out);
  for (int t = std::max(first, 0); t <= last; ++t) Out[t] = F32(double(count[t]) / divisor * 100);
}

using PeriodSeries = std::function<void(float n, Series& X)>;

// For each period n of Nfrom .. Nto: the period's series, its smoothing seeded at bar n + FirstBar − 1, and
// a count of the bars n .. LastBar where the smoothed value lies within [Lo, Hi].
void PerPeriodConsensus(const BarStore& s, float Nfrom, float Nto, float Den, float Lo, float Hi, double periods,
                        int firstOut, std::span<float> Out, const PeriodSeries& series) {
  Series count{};
  const int last = LastBarOfStore(s);
  if (Nfrom < 1) return;  // a period below one bar has no series
  // A period beyond the last bar counts on no bar: the periods stop there, however far Nto lies (a
  // 32-bit count would not even pass 2^24).
  for (float n = Nfrom; n <= Nto && BarIndex(n) <= last; n = F32(double(n) + 1)) {
    Series X{};
    Series E{};
    series(n, X);
    CalcExpAverage(s, n, X, E, 2, Den);
    for (int t = std::max(BarIndex(n), 0); t <= last; ++t)
      if (Lo <= E[t] && E[t] <= Hi) count[t] = F32(double(count[t]) + 1);
  }
  if (periods > 0) WriteShare(s, count, periods, firstOut, Out);
}

float Param(const IndicatorParamTable& Params, int slot, int16_t Column) {
  return (Column >= 0 && Column < ParamColumnCount) ? Params[slot][Column] : 0;
}

void ConsensusByParam(const BarStore& s, int16_t Column, const IndicatorParamTable& Params, std::span<float> Out,
                      const PeriodSeries& series) {
  const float from = Param(Params, 0, Column), to = Param(Params, 1, Column);
  PerPeriodConsensus(s, from, to, Param(Params, 2, Column), Param(Params, 4, Column), Param(Params, 5, Column),
                     double(to) - from + 1, BarIndex(to), Out, series);
}

PeriodSeries DeviationFromAverage(const BarStore& s, std::span<const float> Src) {
  return [&s, Src](float n, Series& X) {
    Series average{};
    CalcMovingAverage(s, n, average, Src);
    CalcDeviationPctFromFirst(s, n, Src, average, X);
  };
}

}  // namespace

void CalcDeviationConsensus(const BarStore& s, float MaxN, float SmoothDen, std::span<float> Out,
                            std::span<const float> Src, float Lo, float Hi) {
  PerPeriodConsensus(s, 2, MaxN, SmoothDen, Lo, Hi, double(MaxN) - 1, BarIndex(MaxN), Out,
                     DeviationFromAverage(s, Src));
}

void CalcDeviationConsensusByParam(const BarStore& s, int16_t Column, const IndicatorParamTable& Params,
                                   std::span<float> Out, std::span<const float> Src) {
  ConsensusByParam(s, Column, Params, Out, DeviationFromAverage(s, Src));
}

void CalcSlopeConsensus(const BarStore& s, int16_t Column, const IndicatorParamTable& Params, std::span<float> Out,
                        std::span<const float> Src) {
  ConsensusByParam(s, Column, Params, Out, [&s, Src](float n, Series& X) { CalcRoundedSlope(s, n, X, Src); });
}

void CalcStochasticConsensus(const BarStore& s, int16_t Column, const IndicatorParamTable& Params,
                             std::span<float> Out, std::span<const float> Cl, std::span<const float> Hi,
                             std::span<const float> Lo) {
  ConsensusByParam(s, Column, Params, Out,
                   [&s, Cl, Hi, Lo](float n, Series& X) { CalcStochasticKOverN(s, n, X, Cl, Hi, Lo); });
}

void CalcAverageCandleConsensus(const BarStore& s, float MaxN, std::span<float> Out, std::span<const float> O,
                                std::span<const float> C) {
  const int maxN = BarIndex(MaxN);
  const int last = std::min({LastBarOfStore(s), static_cast<int>(O.size()) - 1, static_cast<int>(C.size()) - 1});
  Series count{};
  for (int d = 3; d <= std::min(maxN, last); ++d) {  // a window longer than the bars ends at no bar
    for (int j = d; j <= last; ++j) {
      float sumO = 0, sumC = 0;
      for (int t = j - d + 1; t <= j; ++t) {
        sumO = F32(double(sumO) + O[t]);
        sumC = F32(double(sumC) + C[t]);
      }
      const float meanO = F32(double(sumO) / d), meanC = F32(double(sumC) / d);
      if (!(meanO > meanC)) count[j] = F32(double(count[j]) + 1);
    }
  }
  WriteShare(s, count, double(MaxN) - 2, maxN, Out);
}

void CalcBreakoutConsensus(const BarStore& s, int16_t FirstShownBar, float MaxN, std::span<float> Out,
                           std::span<const float> O, std::span<const float> H, std::span<const float> L,
                           std::span<const float> C) {
  const int maxN = BarIndex(MaxN);
  const int last = std::min({LastBarOfStore(s), static_cast<int>(O.size()) - 1, static_cast<int>(H.size()) - 1,
                             static_cast<int>(L.size()) - 1, static_cast<int>(C.size()) - 1});
  const int shown = std::max<int>(FirstShownBar, 1);
  Series up{};
  for (int n = 3; n <= std::min(maxN, last); ++n) {  // a channel as long as the bars breaks out on no bar
    Series hi{}, lo{};
    SeriesI16 sig{}, sw{};
    CalcPriorHighLow(s, float(n), hi, lo, H, L);
    for (int i = n + 1; i <= last; ++i) {
      if (H[i] > hi[i] && O[i] < C[i]) sig[i] = 1;  // a rising candle breaks the channel top
      if (L[i] < lo[i] && O[i] > C[i]) sig[i] = 2;  // a falling candle breaks the channel bottom
    }
    int c = n + 1;
    while (c <= last && sig[c] == 0) ++c;
    if (c > last) continue;  // no breakout: this length counts nowhere
    int16_t state = sig[c];
    // The first breakout sets the state as the later turns do, so that a length counts from its first
    // breakout on and not only from its first turn.
    sw[c] = state;
    for (int k = c + 1; k <= last; ++k) {
      if (state == 1 && sig[k] == 2) sw[k] = state = 2;
      else if (state == 2 && sig[k] == 1) sw[k] = state = 1;
    }
    state = 0;
    if (shown <= BarCapacity && sw[shown] == 0)
      for (int k = shown - 1; k >= 1; --k)
        if (sw[k] != 0) {
          state = sw[k];
          break;
        }
    int firstHigh = 1;
    while (firstHigh <= BarCapacity && hi[firstHigh] == 0) ++firstHigh;
    if (firstHigh > BarCapacity) continue;  // the channel never starts
    const int v = firstHigh + n - 1;
    for (int k = shown; k <= last; ++k) {
      if (C[k] == 0 || k < v || k < c) continue;
      if (sw[k] == 1 || sw[k] == 2) state = sw[k];
      if (state == 1) up[k] = F32(double(up[k]) + 1);
    }
  }
  WriteShare(s, up, double(MaxN) - 2, maxN, Out);
}

void CalcRisingAverageBreadth(const BarStore& s, int16_t Column, const IndicatorParamTable& Params,
                              std::span<float> Total, std::span<float> Part1, std::span<float> Part2) {
  const int last = LastBarOfStore(s);
  // One half: for each period of from .. to, the bars where its average rises, as a share worth 50.
  const auto half = [&](float from, float to) {
    Series rising{}, share{};
    if (from < 1) return share;
    // An average of a period from the last bar on rises on no bar: the periods stop there.
    for (float n = from; n <= to && BarIndex(n) < last; n = F32(double(n) + 1)) {
      Series average{};
      CalcMovingAverage(s, n, average, s.AdjClose);
      for (int t = std::max(BarIndex(n) + 1, 1); t <= last; ++t)
        if (average[t - 1] < average[t]) rising[t] = F32(double(rising[t]) + 1);
    }
    const double periods = double(to) - from + 1;
    if (periods > 0)
      for (int t = std::max(BarIndex(to), 0); t <= last; ++t) share[t] = F32(double(rising[t]) / periods * 100 / 2);
    return share;
  };
  const Series a = half(Param(Params, 0, Column), Param(Params, 1, Column));
  const Series c = half(Param(Params, 3, Column), Param(Params, 4, Column));
  for (int t = 1; t <= BarCapacity; ++t) {
    if (t < static_cast<int>(Part1.size())) Part1[t] = a[t];
    if (t < static_cast<int>(Part2.size())) Part2[t] = c[t];
  }
  const int lastTotal = LastBarWithin(s, Total);
  for (int t = std::max(BarIndex(Param(Params, 1, Column)), 0); t <= std::min(lastTotal, BarCapacity); ++t)
    Total[t] = F32(double(a[t]) + c[t]);
}

void CalcCompositeIndex5(const BarStore& s, std::span<float> Out) {
  Series slope{}, average{}, deviation{}, vwma{}, highLow{}, highLowSmooth{}, vwmaOsc{}, turnover{};
  CalcRoundedSlope(s, 13, slope, s.AdjClose);
  CalcMovingAverage(s, 26, average, s.AdjClose);
  CalcDeviationPct(s, 26, s.AdjClose, average, deviation);
  CalcVolumeWeightedAverage(s, 13, vwma);
  CalcHighLowDeviation(s, 13, vwma, highLow);
  CalcExpAverage(s, 13, highLow, highLowSmooth, 2, 12);
  CalcVwmaOscillator(s, vwmaOsc, 13, 26);
  CalcTurnoverOscillator(s, turnover, 13, 26);
  const int last = std::min(LastBarWithin(s, Out), BarCapacity);
  for (int i = 1; i <= last; ++i)
    Out[i] = F32((double(slope[i]) + deviation[i] + highLowSmooth[i] + vwmaOsc[i] + turnover[i]) / 5);
}

void CalcCompositeIndex7(const BarStore& s, std::span<float> Out) {
  Series rsi{}, volumeAverage{}, volumeRsi{}, psychoStart{}, psycho{}, balance{}, rci{}, raw{}, slow{}, fastK{};
  CalcRsi(s, 15, 14, rsi, s.AdjClose);
  CalcVolumeAverage(s, 13, volumeAverage, s.Volume);
  CalcRsi(s, 13, 12, volumeRsi, volumeAverage);
  CalcPsychologicalLine(s, 2, psychoStart, psycho, 12, s.LastBar, s.AdjClose);
  CalcVolumeBalance(s, 6, balance, 6, s.Volume);
  CalcRci(s, 9, rci, 9, s.AdjClose);
  IndicatorParamTable table{};
  table[0][86] = 8;
  table[1][86] = 3;
  float start = 0;
  CalcSlowStochasticClose(s, start, table, raw, slow, 86);
  CalcStochasticK(s, 27, 26, fastK, s.AdjHigh, s.AdjLow, s.AdjClose);
  const int last = std::min(LastBarWithin(s, Out), BarCapacity);
  for (int i = 1; i <= last; ++i)
    Out[i] = F32((double(rsi[i]) + volumeRsi[i] + psycho[i] + (double(balance[i]) + 100) / 2 +
                  (double(rci[i]) + 100) / 2 + raw[i] + fastK[i]) /
                 7);
}

void CalcDmiAdx(const BarStore& s, std::span<float> Adx, std::span<float> PlusDi, std::span<float> MinusDi,
                float DiPeriod, float AdxPeriod) {
  const int p = BarIndex(DiPeriod), q = BarIndex(AdxPeriod), f = BarIndex(s.FirstBar);
  if (p < 1 || q < 1 || f < 1) return;
  const int last = std::min({LastBarOfStore(s), static_cast<int>(Adx.size()) - 1,
                             static_cast<int>(PlusDi.size()) - 1, static_cast<int>(MinusDi.size()) - 1});
  struct Move {
    float up, dn, tr;
  };
  const auto move = [&s](int i) {
    const float up = F32(double(s.AdjHigh[i]) - s.AdjHigh[i - 1]);
    const float dn = F32(double(s.AdjLow[i - 1]) - s.AdjLow[i]);
    const float hl = F32(double(s.AdjHigh[i]) - s.AdjLow[i]);
    const float hc = F32(std::fabs(double(s.AdjHigh[i]) - s.AdjClose[i - 1]));
    const float lc = F32(std::fabs(double(s.AdjLow[i]) - s.AdjClose[i - 1]));
    return Move{up, dn, std::max({0.0f, hl, hc, lc})};
  };

  // The seed covers its bars even past LastBar: short histories still get their zero ADX cells.
  const int lastSeed = std::min({p + f - 1, BarCapacity + 1, static_cast<int>(Adx.size()) - 1});
  float sumTr = 0, sumPlus = 0, sumMinus = 0;
  for (int i = f + 1; i <= lastSeed; ++i) {
    const Move m = move(i);
    const float tr = m.tr == 0 ? 10.0f : m.tr;  // a flat seed bar must not leave the true range 0
    const float minusRatio = m.dn > m.up ? F32(double(m.dn) / tr) : 0;
    const float plusRatio = m.up > m.dn ? F32(double(m.up) / tr) : 0;
    Adx[i] = 0;
    sumTr = F32(double(sumTr) + tr);
    sumPlus = F32(double(sumPlus) + plusRatio);
    sumMinus = F32(double(sumMinus) + minusRatio);
  }

  const int firstAdx = p + q + f - 1;
  float dx = 0;
  float dxSum = 0;
  for (int i = p + f; i <= last; ++i) {
    const Move m = move(i);
    float plusDm = m.up > m.dn ? m.up : 0;
    float minusDm = m.dn > m.up ? m.dn : 0;
    if (m.up <= 0 && m.dn <= 0) plusDm = minusDm = 0;
    sumTr = F32(double(sumTr) - double(sumTr) / p + m.tr);
    sumMinus = F32(double(sumMinus) - double(sumMinus) / p + minusDm);
    sumPlus = F32(double(sumPlus) - double(sumPlus) / p + plusDm);
    if (sumTr != 0) {
      PlusDi[i] = F32(double(sumPlus) / sumTr);
      MinusDi[i] = F32(double(sumMinus) / sumTr);
      const float r = F32(double(MinusDi[i]) + PlusDi[i]);
      if (r != 0) dx = F32(std::fabs(double(MinusDi[i]) - PlusDi[i]) / r * 100);
    }
    if (i > firstAdx - q) dxSum = F32(double(dxSum) + dx);
    if (i == firstAdx) Adx[i] = F32(double(dxSum) / q);
    if (i > firstAdx) Adx[i] = F32(std::floor((double(Adx[i - 1]) * (q - 1) + dx) / q + 0.5));
  }
}

}  // namespace deriza
