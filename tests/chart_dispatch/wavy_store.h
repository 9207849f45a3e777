#pragma once
// The bar store of the dispatcher tests.
#include <algorithm>
#include <cmath>

#include "marketdata/bar_store.h"

namespace deriza {

// Daily bars 1..bars of a wavy, rising price with varying volume; adjusted prices equal the raw ones.
inline void FillStore(BarStore& s, int bars = 120) {
  for (int i = 1; i <= bars; ++i) {
    const double close = 1000 + 60 * std::sin(i / 6.0) + 2.0 * i;
    s.RawClose[i] = float(close);
    s.RawOpen[i] = float(close - 8 * std::cos(i / 3.0));
    s.RawHigh[i] = float(std::max<double>(s.RawOpen[i], close) + 12);
    s.RawLow[i] = float(std::min<double>(s.RawOpen[i], close) - 12);
    s.Volume[i] = 20000 + 700.0 * (i % 9) + 50.0 * i;
    s.BarDate[i] = float(260000 + i);
  }
  s.AdjOpen = s.RawOpen;
  s.AdjHigh = s.RawHigh;
  s.AdjLow = s.RawLow;
  s.AdjClose = s.RawClose;
  s.LastBar = float(bars);
  s.FirstBar = 1;
  s.BarCount = float(bars);
  s.BarPeriod = PeriodDaily;
}

}  // namespace deriza
