#pragma once
// Bar stores for the trend-score tests, built in memory.
#include <cmath>
#include <cstdint>
#include <functional>

#include "marketdata/bar_store.h"

namespace deriza::testing {

// Every bar 1..300 at one price (open = high = low = close) and one volume.
inline BarStore FlatStore(float price = 100, double volume = 1000) {
  BarStore s;
  for (int i = 1; i <= BarCapacity; ++i) {
    s.AdjOpen[i] = s.AdjHigh[i] = s.AdjLow[i] = s.AdjClose[i] = price;
    s.Volume[i] = volume;
  }
  s.LastBar = BarCapacity;
  s.FirstBar = 1;
  s.BarCount = BarCapacity;
  return s;
}

// Closes from close(i) for bars 1..300, the other prices equal to the close.
inline BarStore StoreOfCloses(const std::function<float(int)>& close, double volume = 1000) {
  BarStore s = FlatStore(0, volume);
  for (int i = 1; i <= BarCapacity; ++i) s.AdjOpen[i] = s.AdjHigh[i] = s.AdjLow[i] = s.AdjClose[i] = close(i);
  return s;
}

// A deterministic weekly random walk around 20000 with daily-like ranges and volumes.
inline BarStore WeeklyWalk(uint32_t seed = 12345) {
  BarStore s;
  uint32_t state = seed;
  const auto uniform = [&state] {  // 0..1
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 24);
  };
  double close = 20000;
  for (int i = 1; i <= BarCapacity; ++i) {
    const double open = close;
    close = open * std::exp((uniform() - 0.49) * 0.08);
    const double high = std::max(open, close) * (1 + uniform() * 0.03);
    const double low = std::min(open, close) * (1 - uniform() * 0.03);
    s.AdjOpen[i] = float(open);
    s.AdjHigh[i] = float(high);
    s.AdjLow[i] = float(low);
    s.AdjClose[i] = float(close);
    s.Volume[i] = std::round((4e8 + uniform() * 6e8) * 10) / 10;
  }
  s.LastBar = BarCapacity;
  s.FirstBar = 1;
  s.BarCount = BarCapacity;
  return s;
}

}  // namespace deriza::testing
