#pragma once
// Output cells for tests of the series routines: arrays pre-filled with a value no routine computes from
// the test data, so that a test sees exactly which cells a routine wrote.
#include <array>
#include <span>
#include <vector>

#include "marketdata/series.h"

namespace deriza {

inline constexpr float Untouched = -777.25f;  // what the caller left in a cell

template <typename Array = Series>
Array Filled(float value = Untouched) {
  Array a;
  a.fill(value);
  return a;
}

// The cells that no longer hold the caller's value.
inline std::vector<int> Written(std::span<const float> out) {
  std::vector<int> bars;
  for (int i = 0; i < static_cast<int>(out.size()); ++i)
    if (out[i] != Untouched) bars.push_back(i);
  return bars;
}

inline std::vector<int> Bars(int first, int last) {
  std::vector<int> bars;
  for (int i = first; i <= last; ++i) bars.push_back(i);
  return bars;
}

inline Series Ramp() {  // Src(t) = t
  Series a{};
  for (int t = 0; t < static_cast<int>(a.size()); ++t) a[t] = float(t);
  return a;
}

// A series inside a larger buffer: a write beyond either end of the span lands in a guard.
struct Guarded {
  static constexpr int Pad = 16;
  std::array<float, BarCapacity + 2 + 2 * Pad> buffer;
  Guarded() { buffer.fill(Untouched); }
  std::span<float> cells() { return {buffer.data() + Pad, BarCapacity + 2}; }
  bool GuardsIntact() const {
    for (int k = 0; k < Pad; ++k)
      if (buffer[k] != Untouched || buffer[buffer.size() - 1 - k] != Untouched) return false;
    return true;
  }
};

}  // namespace deriza
