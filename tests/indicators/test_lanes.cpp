// The checked recurrence keeps a guess only where it gives the prescribed step's very bits: whatever the
// guesses, the result is the recurrence of the step alone.
#include "indicators/lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace deriza {
namespace {

// Checks CheckedRecurrence and the lane helpers against plain scalar results, mostly as bit
// patterns, because == takes 0 and -0 as equal and a NaN as unequal to itself. Smoothing supplies
// the step, Plain runs it bar by bar as the reference, and the recurrence tests must seed y[0]
// with x[0] before a run from bar 1, since each bar reads the one before. The other tests push
// awkward values through the helpers, one lane at a time.
constexpr int Bars = 300;

// The prescribed step: a smoothing with a division on its chain, as the averages have it.
struct Smoothing {
  // Cell 0 holds the seed and cell Bars + 1 is spare, so a two-lane load at i = Bars stays inside
  // the array.
  std::array<float, Bars + 2> x{};
  template <typename L>
  L operator()(L prev, int i) const {
    const auto w = Wide(prev);
    // The sum is multiplied by 2 before the division by 13 and narrowed once at the end;
    // regrouping it as a product with 2.0 / 13 could change the last bit. From prev 0 and x 13 it
    // gives 26 / 13 = 2.
    return Narrow((Wide(Load<L>(&x[i])) - w) * 2.0 / 13 + w);
  }
};

std::array<float, Bars + 2> Plain(const Smoothing& step) {
  std::array<float, Bars + 2> y{};
  y[0] = step.x[0];
  for (int i = 1; i <= Bars; ++i) y[i] = step(y[i - 1], i);
  return y;
}

TEST(CheckedRecurrence, GivesTheStepsBitsWhateverTheGuesses) {
  Smoothing step;
  for (int i = 0; i <= Bars + 1; ++i) step.x[i] = float(std::sin(i * 0.37) * 100 + (i % 7) * 0.001);
  const auto good = [&step](float prev, int i) { return step(prev, i); };
  // The same formula in float with a factor rounded beforehand, so its last bits can differ from
  // the step's.
  const auto close = [&step](float prev, int i) { return prev + (step.x[i] - prev) * (2.0f / 13); };
  // Wrong on bars 3, 10, 17 and so on, which puts the misses at changing offsets within any
  // even-sized block.
  const auto sometimes = [&](float prev, int i) { return i % 7 == 3 ? prev + 1 : good(prev, i); };
  const auto never = [](float prev, int) { return std::nextafter(prev, 1e9f); };
  // NaN equals no number, so this guess can never match the finite results of the step.
  const auto nan = [](float, int) { return std::numeric_limits<float>::quiet_NaN(); };
  const std::pair<const char*, std::function<void(float*)>> cases[] = {
      {"right guesses", [&](float* y) { CheckedRecurrence(y, 1, Bars, step, good); }},
      {"a 32-bit guess", [&](float* y) { CheckedRecurrence(y, 1, Bars, step, close); }},
      {"every seventh wrong", [&](float* y) { CheckedRecurrence(y, 1, Bars, step, sometimes); }},
      {"always wrong, then a sure guess",
       [&](float* y) { CheckedRecurrence(y, 1, Bars, step, never, good); }},
      {"always wrong", [&](float* y) { CheckedRecurrence(y, 1, Bars, step, never, nan); }},
  };
  const auto expected = Plain(step);
  for (const auto& [name, run] : cases) {
    std::array<float, Bars + 2> y{};
    y[0] = step.x[0];
    run(y.data());
    // Compares the whole array, so a nonzero value written past Bars would also fail.
    EXPECT_EQ(std::memcmp(y.data(), expected.data(), sizeof y), 0) << name;
  }
}

// Short runs: one bar, two, an odd count, and none.
TEST(CheckedRecurrence, RunsOfAnyLength) {
  Smoothing step;
  for (int i = 0; i <= Bars + 1; ++i) step.x[i] = float(i % 5) - 2.5f;
  const auto expected = Plain(step);
  for (int to : {0, 1, 2, 3, 33, 65}) {
    std::array<float, Bars + 2> y{};
    y[0] = step.x[0];
    CheckedRecurrence(y.data(), 1, to, step, [](float prev, int) { return prev; });
    for (int i = 0; i <= to; ++i)
      ASSERT_EQ(std::memcmp(&y[i], &expected[i], sizeof(float)), 0) << to << " " << i;
    // Cells after the last bar must keep their zeros: a run working in blocks may not spill over
    // its end. For to = 0 the check starts at bar 1.
    for (int i = std::max(to + 1, 1); i <= Bars; ++i) ASSERT_EQ(y[i], 0.0f) << to << " " << i;
  }
}

TEST(Lanes, SameBitsTellsSignedZerosApart) {
  EXPECT_FALSE(SameBits(0.0f, -0.0f));
  EXPECT_TRUE(SameBits(-0.0, -0.0));
  EXPECT_FALSE(SameBits(F64x2{1, 0.0}, F64x2{1, -0.0}));
  EXPECT_TRUE(SameBits(F64x2{2, 3}, F64x2{2, 3}));
  EXPECT_FALSE(SameBits(Load<F32x2>(std::array<float, 2>{1, 0.0f}.data()),
                        Load<F32x2>(std::array<float, 2>{1, -0.0f}.data())));
}

// The values where a largest or smallest of two, or a conversion, can go wrong: NaNs of either sign,
// signed zeros, infinities, and for the conversions halfway cases and values beyond the float range.
template <typename T>
std::vector<T> Awkward() {
  const T nan = std::numeric_limits<T>::quiet_NaN();
  const T inf = std::numeric_limits<T>::infinity();
  return {nan, -nan, 0, -T(0), 1, -1, inf, -inf, T(1e-40), T(3.5)};
}

template <typename V, typename T>
void ExpectMaxAndMinOfEachPair() {
  constexpr size_t Lanes = sizeof(V) / sizeof(T);
  const std::vector<T> values = Awkward<T>();
  for (T a : values) {
    // The window slides by one value, so each a meets every b, including itself.
    for (size_t first = 0; first + Lanes <= values.size(); ++first) {
      V x, y;
      for (size_t k = 0; k < Lanes; ++k) x[k] = a, y[k] = values[first + k];
      const V largest = Max(x, y), smallest = Min(x, y);
      for (size_t k = 0; k < Lanes; ++k) {
        // std::max returns a unless a < b, and std::min returns a unless b < a. A NaN on either
        // side therefore yields a, and max(0, -0) is 0 while max(-0, 0) is -0.
        const T b = y[k], most = std::max(a, b), least = std::min(a, b);
        EXPECT_EQ(std::memcmp(&largest[k], &most, sizeof(T)), 0) << a << " " << b;
        EXPECT_EQ(std::memcmp(&smallest[k], &least, sizeof(T)), 0) << a << " " << b;
      }
    }
  }
}

// NaN and signed zeros included, operand order and all.
TEST(Lanes, MaxAndMinAreStdMaxAndMinInEachLane) {
  ExpectMaxAndMinOfEachPair<F32x4, float>();
  ExpectMaxAndMinOfEachPair<F64x2, double>();
}

TEST(Lanes, WideAndNarrowConvertEachLaneAsAScalar) {
  std::vector<double> values = Awkward<double>();
  // 1 + 2^-24 lies halfway between two floats and rounds to the even one, 1; the next value rounds
  // up to 1 + 2^-23. 1e39 becomes infinity and 1e-46 becomes 0.
  for (double x : {1 + 0x1p-24, 1 + 0x1.8p-24, 0x1.fffffffp127, 1e39, -1e39, 1e-46, 0x1p-149 * 1.5, 0.1})
    values.push_back(x);
  for (double a : values) {
    for (double b : values) {
      const F32x2 narrow = Narrow(F64x2{a, b});
      const float scalar[] = {static_cast<float>(a), static_cast<float>(b)};
      for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(SameBits(narrow[k], scalar[k]) || (std::isnan(narrow[k]) && std::isnan(scalar[k])))
            << a << " " << b;
      const F64x2 wide = Wide(narrow);
      for (int k = 0; k < 2; ++k)
        EXPECT_TRUE(SameBits(wide[k], double(narrow[k])) || (std::isnan(wide[k]) && std::isnan(narrow[k])));
    }
  }
}

TEST(Lanes, AllAndAnyOfAComparison) {
  const F32x4 x = {1, 2, 3, 4};
  EXPECT_TRUE(All(x == x));
  EXPECT_FALSE(Any(x != x));
  for (int k = 0; k < 4; ++k) {
    F32x4 y = x;
    // A single differing lane must be enough to turn All false and Any true, whichever lane it is.
    y[k] = 0;
    EXPECT_FALSE(All(x == y)) << k;
    EXPECT_TRUE(Any(x != y)) << k;
  }
  const F64x2 d = {1, std::numeric_limits<double>::quiet_NaN()};
  EXPECT_FALSE(All(d == d));  // NaN is not equal to itself
  EXPECT_TRUE(Any(d != d));
}

TEST(Lanes, OverlapOfArrays) {
  std::array<float, 10> a{};
  std::array<double, 4> b{};
  const std::span<float> all(a);
  EXPECT_TRUE(Overlap(all, all.subspan(9)));
  // Cells 0 to 4 and 5 to 9 touch but share nothing, whereas the case above shares just cell 9.
  EXPECT_FALSE(Overlap(all.first(5), all.subspan(5)));
  EXPECT_FALSE(Overlap(all, std::span<double>(b)));
}

}  // namespace
}  // namespace deriza
