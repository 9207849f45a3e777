#pragma once
// Conversions between the widths the data files and calculations use.
#include <cmath>
#include <cstdint>
#include <limits>

namespace deriza {

// Store a 64-bit result into a 32-bit cell or variable.
inline float F32(double value) { return static_cast<float>(value); }

// Whole-number conversion: nearest, halves to the even one. Out of range (or NaN) saturates
// to the type's bounds (NaN gives 0) instead of failing.
template <typename Int>
Int RoundToInt(double value) {
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(value);
  if (r <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (r >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(r);
}
inline int16_t CInt16(double value) { return RoundToInt<int16_t>(value); }
inline int32_t CInt32(double value) { return RoundToInt<int32_t>(value); }

// Integer part: the floor, as a double so that large values stay exact.
inline double IntPart(double value) { return std::floor(value); }

}  // namespace deriza
