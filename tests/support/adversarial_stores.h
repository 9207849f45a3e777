#pragma once
// Bar stores made to catch a fast path that is not exact: sums that cross 2^24, halves at the last digit,
// ties, values next to powers of two, negative and zero values, zero volumes, periods longer than the
// history, fractional and huge prices, and the NaN and infinity a damaged file can bring; and values on
// each bound that lets a fast path take its shortcut: magnitudes far apart, values finer than a sum's unit,
// sums past 2^53 and past the top of the 32- and 64-bit ranges, closes that do not compare.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "marketdata/bar_store.h"

namespace deriza {

struct NamedStore {
  const char* Name;
  BarStore Store;
};

// Bars 1..300 from close(i) and volume(i): the open is the close before, high and low lie a spread
// around the two (the spread a share of the close, so that signs and scales carry over).
inline BarStore StoreOfBars(const std::function<float(int)>& close, const std::function<double(int)>& volume,
                            float firstBar = 1, float lastBar = BarCapacity) {
  BarStore s;
  for (int i = 1; i <= BarCapacity; ++i) {
    const float c = close(i), o = i > 1 ? close(i - 1) : c;
    const float spread = std::fabs(c) * float((i % 5) + 1) / 64;
    s.RawClose[i] = s.AdjClose[i] = c;
    s.RawOpen[i] = s.AdjOpen[i] = o;
    s.RawHigh[i] = s.AdjHigh[i] = std::max(o, c) + spread;
    s.RawLow[i] = s.AdjLow[i] = std::min(o, c) - spread;
    s.Volume[i] = volume(i);
  }
  s.FirstBar = firstBar;
  s.LastBar = s.BarCount = lastBar;
  return s;
}

inline std::vector<NamedStore> AdversarialStores() {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const auto hash = [](int i) { return uint32_t(i) * 2654435761u >> 7; };  // deterministic scatter
  const auto wave = [hash](int i, double around, double step) {
    return around + step * double(int(hash(i) % 9) - 4);
  };
  const auto shares = [hash](int i) { return double(100 * (50 + hash(i) % 4000)); };
  std::vector<NamedStore> stores = {
      // 25-bar sums just below and above 2^24, where 32-bit sums start to round.
      {"whole yen, sums crossing 2^24",
       StoreOfBars([&](int i) { return float(wave(i, 671088, 3)); }, shares)},
      {"halves at the last digit", StoreOfBars([&](int i) { return float(wave(i, 4194304.5, 1)); }, shares)},
      {"next to powers of two", StoreOfBars(
                                    [](int i) {
                                      const float p = std::ldexp(1.0f, i % 31 - 10);
                                      return i % 3 == 0 ? p : std::nextafter(p, i % 3 == 1 ? 0.0f : inf);
                                    },
                                    [](int i) { return std::ldexp(1.0, i % 40); })},
      {"next to 2^24", StoreOfBars(
                           [](int i) {
                             const float values[] = {16777215, 16777216, 16777218, 8388607.5f, 8388608.5f, 1};
                             return values[i % 6];
                           },
                           [](int i) { return double(16777215 + i % 3); })},
      {"ties",
       StoreOfBars([](int i) { return float(1000 + (i / 3) % 4); }, [](int i) { return double(i % 2); })},
      {"negative and zero",
       StoreOfBars([](int i) { return i % 13 == 0 ? -0.0f : float(i % 11 - 5) * 37.25f; },
                   [](int i) { return double(i % 7 * 1000); })},
      {"signs alternating", StoreOfBars([](int i) { return float(i % 2 ? 100 + i : -100 - i) / 7; }, shares)},
      {"zero volumes", StoreOfBars([&](int i) { return float(wave(i, 2500, 5)); },
                                   [](int i) { return i >= 40 && i < 70 ? 0.0
                                                      : i % 9 == 0      ? 0
                                                                        : 1200; })},
      {"listed late", StoreOfBars([](int i) { return i < 290 ? 0.0f : float(500 + i); }, shares, 290)},
      {"short history", StoreOfBars([](int i) { return float(700 + i % 17); }, shares, 1, 25)},
      {"fractional index",
       StoreOfBars([&](int i) { return float(std::round(wave(i, 38123.45, 37.1) * 100) / 100); },
                   [](int i) { return 1.6e9 + 1e7 * (i % 13); })},
      {"one-decimal volumes",
       StoreOfBars([&](int i) { return float(wave(i, 812, 1)); },
                   [](int i) { return std::round((12345.6 + 777.7 * (i % 19)) * 10) / 10; })},
      {"whole volumes past 2^29 and 2^42",
       StoreOfBars([&](int i) { return float(wave(i, 1500, 1)); },
                   [](int i) { return i % 50 == 7 ? 0x1p43 : 0x1p30 + double(i % 5); })},
      {"tiny",
       StoreOfBars([](int i) { return 1e-40f * float(1 + i % 7); }, [](int i) { return 1e-300 * i; })},
      {"huge", StoreOfBars([](int i) { return i % 4 ? 3e38f : -3e38f; },
                           [](int i) { return i % 3 ? 1e300 : -1e300; })},
      {"damaged",
       StoreOfBars([&](int i) { return i % 37 == 0   ? nan
                                       : i % 41 == 0 ? inf
                                                     : float(wave(i, 900, 2)); },
                   [](int i) {
                     return i % 29 == 0 ? std::numeric_limits<double>::quiet_NaN() : i % 31 == 0 ? -500 : 800;
                   })},
      // Each window of three holds 2^40, -2^40 and a full-mantissa value near 2^11 or -2^11, magnitudes 2^29
      // apart: a 64-bit update that adds -2^40 and takes it away again drops the small value's last bit.
      {"mixed signs, magnitudes 2^29 apart",
       StoreOfBars(
           [](int i) {
             const float big = 0x1p40f, small = 0x1.fffffep10f;
             return i % 3 == 1 ? big : i % 3 == 2 ? -big : i % 2 ? small : -small;
           },
           shares)},
      // Blocks of multiples of 2^40 and of the smallest subnormals, both signs: scaled to the unit of the
      // weighted sums, a subnormal rounds to 0 and looks whole.
      {"2^40 next to the smallest subnormals",
       StoreOfBars(
           [](int i) {
             const float magnitude = (i / 20 % 2 ? 0x1p-149f : 0x1p40f) * float(1 + i % 3);
             return i % 2 ? magnitude : -magnitude;
           },
           shares)},
      // Whole yen but the last close, which is finer than the unit of the weighted sums.
      {"whole yen, the last close in 1024ths",
       StoreOfBars([](int i) { return i == BarCapacity ? 1000 + 0x1p-10f : float(1000 + i % 7); }, shares)},
      // 150-bar sums of whole volumes past 2^53, which round; the small volumes after them show what the
      // roundings left.
      {"whole volumes below 2^46, then small ones",
       StoreOfBars([&](int i) { return float(wave(i, 1500, 1)); },
                   [](int i) { return i <= 150 ? 0x1p46 - double(2 * (i % 8) + 1) : double(1000 + i % 5); })},
      // Volumes in tenths, then none: the sums of no volume show what the roundings left.
      {"volumes in tenths, then none",
       StoreOfBars([&](int i) { return float(wave(i, 640, 1)); },
                   [](int i) { return i <= 200 ? 1234.5 + 0.1 * (i % 7) : 0.0; })},
      // Closes up to 2^100, where no 32-bit sum of closes can overflow, and closes whose 26-bar sums and
      // 10-bar weighted sums pass the top of the 32-bit range.
      {"closes at and just below 2^100",
       StoreOfBars([](int i) { return i % 2 ? 0x1p100f : -0x1.fffffep99f * float(1 + i % 3) / 3; }, shares)},
      {"closes near 1e37", StoreOfBars([](int i) { return 0x1p120f * float(12 + i % 4); }, shares)},
      // The 26-bar sum's first window reads bars 1..26 whatever the last bar P: huge closes just past a short
      // P still overflow it.
      {"closes of 3e38 either side of 0", StoreOfBars([](int i) { return i % 3 ? 3e38f : -3e38f; }, shares)},
      {"every close infinite", StoreOfBars([](int) { return std::numeric_limits<float>::infinity(); }, shares)},
      // Closes so small that the weighted sums' grid 2^-130 has no float reciprocal.
      {"closes near 2^-120", StoreOfBars([](int i) { return 0x1p-120f * float(12 + i % 4); }, shares)},
      {"two closes, then near 1e37",
       StoreOfBars([](int i) { return i <= 2 ? 1000.0f : 0x1p120f * float(12 + i % 4); }, shares)},
      // Sums of the volumes, of the trading values and of their changes past the top of the 64-bit range.
      {"volumes near 2^1022", StoreOfBars([](int i) { return i % 7 ? 1.5f : 1.25f; },
                                          [](int i) { return i % 2 ? 0x1p1022 : 0x1p1018; })},
      // A close that does not compare between a rise and an unchanged close, which the rise still counts for.
      {"a rise, a close that is no number, an unchanged close",
       StoreOfBars([nan](int i) { return i % 5 == 2   ? nan
                                         : i % 5 == 0 ? 100.0f
                                                      : 101.0f; }, shares)},
  };
  return stores;
}

}  // namespace deriza
