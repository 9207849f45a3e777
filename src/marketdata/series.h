#pragma once
// Bar series shared by the data store, the indicators and the chart engine.
// Arrays are indexed by bar number: bars run 1..300, index 0 is a real but unused cell,
// so code reads Out[i] for bar i without shifting.
#include <array>
#include <cstdint>
#include <span>

namespace deriza {

inline constexpr int BarCapacity = 300;
inline constexpr int IndicatorCapacity = 400;

using Series = std::array<float, BarCapacity + 2>;     // bars 0..301, 32-bit
using SeriesD = std::array<double, BarCapacity + 2>;   // bars 0..301, 64-bit (volume)
using SeriesI16 = std::array<int16_t, BarCapacity + 2>;
using SeriesI32 = std::array<int32_t, BarCapacity + 2>;
using Line = std::array<float, IndicatorCapacity + 1>;  // output lines 0..400

using SeriesSpan = std::span<float>;
using ConstSeriesSpan = std::span<const float>;

}  // namespace deriza
