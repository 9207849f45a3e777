#pragma once
// The lanes of the fast paths, and recurrences checked two bars at a time.
//
// The lanes are the compiler's vector types, which it has for every target: each operator acts on each
// lane exactly as on a scalar (IEEE operations lane by lane, nothing reassociated or fused; only which
// operand's NaN an operation passes on, which IEEE 754 leaves open, may differ). What they cannot say, or
// say only at a cost, stands behind a test of the target: SSE2 tests a whole comparison at once, takes
// the square root of two lanes and narrows two lanes; elsewhere the same operations go lane by lane.
//
// A smoothing with a division in it, rounded to 32 bits at every step, puts a long chain of conversions
// and operations between one bar and the next. A cheaper guess at each step (the factor as one number)
// gives the very same bits on nearly every bar, but not on all. CheckedRecurrence runs the guess along the
// chain and then checks every guessed bar against the prescribed step applied to the guessed bar before
// it; those checks are independent of each other and run two bars at a time. From a bar whose bits
// differ, the prescribed step's value stands, so the result is the prescribed recurrence's, bit for bit,
// whatever the guess.
//
// A step is written once as a generic lambda, `[&](auto prev, int i) { ... }`, and runs on one bar (prev
// a float or a double) and on bars i and i + 1 (prev an F32x2 or an F64x2): Load<decltype(prev)>(p)
// reads one cell or two, Wide and Narrow convert between the widths.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <span>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace deriza {

// Two bars of a float series and of a double series, four floats, and the results of comparing lanes
// (every bit set where true).
typedef float F32x2 __attribute__((vector_size(8)));
typedef double F64x2 __attribute__((vector_size(16)));
typedef float F32x4 __attribute__((vector_size(16)));
typedef double F64x4 __attribute__((vector_size(32)));
typedef int32_t I32x4 __attribute__((vector_size(16)));
typedef int8_t I8x16 __attribute__((vector_size(16)));

// A routine with a fast path keeps its one-bar-at-a-time form beside it.
enum class Path { Fast, Plain };

// Whether two arrays share a cell: a recurrence that reads one while it writes the other then takes
// its steps one by one.
template <typename A, typename B>
bool Overlap(std::span<A> a, std::span<B> b) {
  const auto* a0 = reinterpret_cast<const char*>(a.data());
  const auto* b0 = reinterpret_cast<const char*>(b.data());
  return std::less<>()(a0, b0 + b.size_bytes()) && std::less<>()(b0, a0 + a.size_bytes());
}

template <typename T>
inline constexpr bool IsLanes =
    std::is_same_v<std::remove_cv_t<T>, F32x2> || std::is_same_v<std::remove_cv_t<T>, F64x2>;

// The lanes V at p, and v into the cells at p, whatever their alignment.
template <typename V, typename T>
V LoadLanes(const T* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename T, typename V>
void StoreLanes(T* p, V v) {
  std::memcpy(p, &v, sizeof v);
}

// x in every lane of V.
template <typename V, typename T, size_t... K>
V Splat(T x, std::index_sequence<K...>) {
  return V{((void)K, x)...};
}
template <typename V, typename T>
V Splat(T x) {
  return Splat<V>(x, std::make_index_sequence<sizeof(V) / sizeof(T)>());
}

// One cell of a float or double array, or the two cells p[0] and p[1] when Like holds two bars.
template <typename Like, typename T>
auto Load(const T* p) {
  if constexpr (!IsLanes<Like>) {
    return *p;
  } else if constexpr (std::is_same_v<T, float>) {
    return LoadLanes<F32x2>(p);
  } else {
    return LoadLanes<F64x2>(p);
  }
}

// One cell, or the two cells p[0] and p[1] from the lanes of v.
inline void Store(float* p, float v) {
  *p = v;
}
inline void Store(double* p, double v) {
  *p = v;
}
inline void Store(float* p, F32x2 v) {
  StoreLanes(p, v);
}
inline void Store(double* p, F64x2 v) {
  StoreLanes(p, v);
}

inline double Wide(float x) {
  return x;
}
inline double Wide(double x) {
  return x;
}
// The two floats converted as four, of which two are kept: a conversion of two floats straight from
// memory would take them one by one.
inline F64x2 Wide(F32x2 x) {
  const F64x4 wide = __builtin_convertvector(__builtin_shufflevector(x, x, 0, 1, -1, -1), F64x4);
  return __builtin_shufflevector(wide, wide, 0, 1);
}
inline F64x2 Wide(F64x2 x) {
  return x;
}

// Rounded to the nearest float, as static_cast rounds.
inline float Narrow(double x) {
  return static_cast<float>(x);
}
// The compiler's own narrowing of two lanes clears the lanes above them once more, on the chain of every
// recurrence; SSE2's conversion clears them itself.
inline F32x2 Narrow(F64x2 x) {
#if defined(__SSE2__)
  const F32x4 narrow = _mm_cvtpd_ps(x);
#else
  const F32x4 narrow = __builtin_convertvector(__builtin_shufflevector(x, x, 0, 1, -1, -1), F32x4);
#endif
  return __builtin_shufflevector(narrow, narrow, 0, 1);
}

// std::max and std::min lane by lane: a NaN or a signed zero in a lane gives what they give.
template <typename V>
V Max(V a, V b) {
  return a < b ? b : a;
}
template <typename V>
V Min(V a, V b) {
  return b < a ? b : a;
}

// Whether every lane of a comparison is true, and whether any is.
using LaneHalves = std::array<uint64_t, 2>;
template <typename Mask>
bool All(Mask m) {
  static_assert(sizeof m == 16);
#if defined(__SSE2__)
  return _mm_movemask_epi8(std::bit_cast<__m128i>(m)) == 0xFFFF;
#else
  const auto half = std::bit_cast<LaneHalves>(m);
  return (half[0] & half[1]) == ~uint64_t{0};
#endif
}
template <typename Mask>
bool Any(Mask m) {
  static_assert(sizeof m == 16);
#if defined(__SSE2__)
  return _mm_movemask_epi8(std::bit_cast<__m128i>(m)) != 0;
#else
  const auto half = std::bit_cast<LaneHalves>(m);
  return (half[0] | half[1]) != 0;
#endif
}

// The square root of each lane, rounded as IEEE 754 prescribes.
inline F64x2 Sqrt(F64x2 x) {
#if defined(__SSE2__)
  return F64x2(_mm_sqrt_pd(x));
#else
  return F64x2{std::sqrt(x[0]), std::sqrt(x[1])};
#endif
}

// x where it is finite, otherwise keep.
template <typename T>
T FiniteOr(T x, T keep) {
  if constexpr (IsLanes<T>) {
    return x - x == 0 ? x : keep;  // inf - inf and NaN - NaN are NaN
  } else {
    return std::isfinite(x) ? x : keep;
  }
}

// value where divisor is not 0, NaN elsewhere.
template <typename D, typename V>
V UnlessZero(D divisor, V value) {
  return divisor != 0 ? value : std::numeric_limits<double>::quiet_NaN();
}

// The value rounded to the cell's width and stored where that is finite, in one cell or two: a step that
// overflows or divides by zero leaves its cell as it was.
template <typename Cell, typename V>
void PutFinite(Cell* cell, V value) {
  if constexpr (std::is_same_v<Cell, float>) {
    const auto stored = Narrow(value);
    Store(cell, FiniteOr(stored, Load<decltype(stored)>(cell)));
  } else {
    Store(cell, FiniteOr(value, Load<V>(cell)));
  }
}

// f(lanes, i) for i = from .. to: two bars at a time (lanes a zero F64x2), and a last bar alone (lanes
// the double 0); f reads its cells with Load<decltype(lanes)>.
template <typename F>
void ForPairs(int from, int to, F f) {
  int i = from;
  for (; i + 1 <= to; i += 2) f(F64x2{0, 0}, i);
  if (i == to) f(0.0, i);
}

inline bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
inline bool SameBits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
inline bool SameBits(F32x2 a, F32x2 b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
inline bool SameBits(F64x2 a, F64x2 b) {
  return All(std::bit_cast<I8x16>(a) == std::bit_cast<I8x16>(b));
}

// y[i] = step(y[i - 1], i) for i = from .. to, y[from - 1] given (T float or double); see the top of this
// file. Each guess(prev, i) runs on one bar, the first given until it has missed a few times, then the
// next (a surer, slower one), then the step alone; neither the guesses nor the step read y.
template <typename T, typename Step, typename... Guesses>
void CheckedRecurrence(T* y, int from, int to, Step step, Guesses... guesses) {
  using Pair = std::conditional_t<std::is_same_v<T, float>, F32x2, F64x2>;
  constexpr int Block = 32;
  constexpr int MissesPerGuess = 4;
  constexpr int Tiers = sizeof...(Guesses);
  int tier = 0;
  int misses = 0;
  const auto fill = [&](int b, int e, auto guess) {
    T prev = y[b - 1];
    for (int k = b; k <= e; ++k) y[k] = prev = guess(prev, k);
  };
  for (int b = from; b <= to;) {
    int e = std::min(to, b + Block - 1);
    int t = 0;
    ((t++ == tier ? fill(b, e, guesses) : void()), ...);
    int k = b;  // bars before k hold the prescribed values
    while (k + 1 <= e && SameBits(step(Load<Pair>(&y[k - 1]), k), Load<Pair>(&y[k]))) k += 2;
    if (k <= e && SameBits(step(y[k - 1], k), y[k])) ++k;  // a last single bar, or the first of a pair
    if (k <= e) {
      y[k] = step(y[k - 1], k);  // the next guess starts from the prescribed value
      if (++misses == MissesPerGuess) {
        misses = 0;
        if (++tier == Tiers) {
          for (++k; k <= to; ++k) y[k] = step(y[k - 1], k);
          return;
        }
      }
      e = k;
    }
    b = e + 1;
  }
}

}  // namespace deriza
