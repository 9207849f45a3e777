#pragma once
// Cell access of the chart engine's bar loops: a bar outside an array reads as an empty bar, so that no
// loop reads outside the arrays whatever the geometry and counters hold.
#include <array>
#include <cstddef>
#include <span>

#include "marketdata/series.h"

namespace deriza::chart_cells {

inline constexpr int kLastCell = BarCapacity + 1;  // bar arrays hold 0..301

inline float At(std::span<const float> v, int i) { return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : 0.0f; }
template <class T, size_t N>
T At(const std::array<T, N>& v, int i) {
  return i >= 0 && size_t(i) < N ? v[size_t(i)] : T{};
}

// The last index of a span (-1 when empty).
inline int LastIndex(std::span<const float> v) { return int(v.size()) - 1; }

}  // namespace deriza::chart_cells
