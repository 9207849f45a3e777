// The checked recurrence keeps a guess only where it gives the prescribed step's very bits: whatever the
// guesses, the result is the recurrence of the step alone.
#include "indicators/lanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace deriza {
namespace {

constexpr int Bars = 300;

// The prescribed step: a smoothing with a division on its chain, as the averages have it.
struct Smoothing {
  std::array<float, Bars + 2> x{};
  template <typename L>
  L operator()(L prev, int i) const {
    const auto w = Wide(prev);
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
  const auto close = [&step](float prev, int i) { return prev + (step.x[i] - prev) * (2.0f / 13); };
  const auto sometimes = [&](float prev, int i) { return i % 7 == 3 ? prev + 1 : good(prev, i); };
  const auto never = [](float prev, int) { return std::nextafter(prev, 1e9f); };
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

TEST(Lanes, OverlapOfArrays) {
  std::array<float, 10> a{};
  std::array<double, 4> b{};
  const std::span<float> all(a);
  EXPECT_TRUE(Overlap(all, all.subspan(9)));
  EXPECT_FALSE(Overlap(all.first(5), all.subspan(5)));
  EXPECT_FALSE(Overlap(all, std::span<double>(b)));
}

}  // namespace
}  // namespace deriza
