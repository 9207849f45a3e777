// The fast paths of the averages and the Bollinger bands against their plain one-bar forms, bit for bit:
// over every price file of the sample folder and over stores made to break them, with the periods the
// callers pass and periods as long as the history.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "indicators/plain_forms.h"
#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "platform/numbers.h"
#include "support/adversarial_stores.h"
#include "support/same_bits.h"
#include "support/sample_folder.h"
#include "support/series_cells.h"

namespace deriza {
namespace {

// Room for three output lines (upper, lower and average bands), each as long as a Line.
constexpr size_t LineCells = IndicatorCapacity + 1;
using Outputs = std::array<float, 3 * LineCells>;

struct Call {
  std::string Name;
  std::function<void(const BarStore&, std::span<float>)> Fast, Plain;
};

// The input series of a store that the calls read: prices, and an oscillator that crosses zero (the
// close's deviation in % from its 5-bar average).
struct Inputs {
  std::array<const Series*, 5> Values;
  Series Oscillator{};
  std::array<const char*, 5> Names = {"AdjClose", "RawClose", "AdjHigh", "AdjLow", "oscillator"};
  explicit Inputs(const BarStore& s) : Values{&s.AdjClose, &s.RawClose, &s.AdjHigh, &s.AdjLow, &Oscillator} {
    Series average{};
    detail::CalcMovingAveragePlain(s, 5, average, s.AdjClose);
    for (int i = 1; i <= BarCapacity; ++i)
      if (average[i] != 0) Oscillator[i] = F32((double(s.AdjClose[i]) - average[i]) / average[i] * 100);
  }
};

// Every call, for input series k of the store's inputs.
std::vector<Call> Calls(const Inputs& in) {
  std::vector<Call> calls;
  const auto add = [&calls](std::string name, auto fast, auto plain) {
    calls.push_back({std::move(name), fast, plain});
  };
  for (size_t k = 0; k < in.Values.size(); ++k) {
    const Series& x = *in.Values[k];
    const std::string of = std::string(" of ") + in.Names[k];
    for (float n : {1.0f, 2.0f, 3.0f, 5.0f, 13.0f, 25.0f, 75.0f, 299.0f, 300.0f, 301.0f}) {
      const std::string period = " N " + std::to_string(int(n));
      add(
          "MovingAverage" + period + of,
          [&x, n](const BarStore& s, std::span<float> o) { CalcMovingAverage(s, n, o, x); },
          [&x, n](const BarStore& s, std::span<float> o) { detail::CalcMovingAveragePlain(s, n, o, x); });
      add(
          "MovingSum" + period + of,
          [&x, n](const BarStore& s, std::span<float> o) { CalcMovingSum(s, n, o, x); },
          [&x, n](const BarStore& s, std::span<float> o) { detail::CalcMovingSumPlain(s, n, o, x); });
    }
    for (float n : {1.0f, 3.0f, 10.0f, 13.0f, 30.0f, 300.0f}) {
      const std::string period = " N " + std::to_string(int(n));
      add(
          "WeightedAverage" + period + of,
          [&x, n](const BarStore& s, std::span<float> o) { CalcWeightedAverage(s, n, s.LastBar, o, x, n); },
          [&x, n](const BarStore& s, std::span<float> o) {
            detail::CalcWeightedAveragePlain(s, n, s.LastBar, o, x, n);
          });
    }
    add(
        "WeightedAverage over a whole line" + of,
        [&x](const BarStore& s, std::span<float> o) {
          CalcWeightedAverage(s, 1, 400, o.first(LineCells), x, 13);
        },
        [&x](const BarStore& s, std::span<float> o) {
          detail::CalcWeightedAveragePlain(s, 1, 400, o.first(LineCells), x, 13);
        });
    const struct {
      float Start, Num, Den;
    } smoothings[] = {{5, 2, 12}, {13, 1, 2}, {26, 2, 26}, {1, 2, 1}, {300, 2, 12}};
    for (const auto& e : smoothings) {
      add(
          "ExpAverage " + std::to_string(int(e.Start)) + " " + std::to_string(int(e.Num)) + "/" +
              std::to_string(int(e.Den)) + of,
          [&x, e](const BarStore& s, std::span<float> o) { CalcExpAverage(s, e.Start, x, o, e.Num, e.Den); },
          [&x, e](const BarStore& s, std::span<float> o) {
            detail::CalcExpAveragePlain(s, e.Start, x, o, e.Num, e.Den);
          });
    }
    const struct {
      float MaN, SdN, K;
    } bands[] = {{15, 15, 2}, {5, 20, 1}, {20, 5, 3}, {15, 2.5f, 2}, {1, 1, 2}};
    for (const auto& b : bands) {
      const auto run = [&x, b](auto bollinger) {
        return [&x, b, bollinger](const BarStore& s, std::span<float> o) {
          bollinger(s, b.MaN, b.SdN, b.K, o.subspan(0, LineCells), o.subspan(LineCells, LineCells), x,
                    o.subspan(2 * LineCells, LineCells));
        };
      };
      add("BollingerBands " + std::to_string(b.MaN) + " " + std::to_string(b.SdN) + of,
          run(CalcBollingerBands), run(detail::CalcBollingerBandsPlain));
    }
  }
  for (float n : {1.0f, 4.0f, 5.0f, 13.0f, 25.0f, 26.0f, 150.0f, 300.0f}) {
    const std::string period = " N " + std::to_string(int(n));
    add(
        "VolumeAverage" + period,
        [n](const BarStore& s, std::span<float> o) { CalcVolumeAverage(s, n, o, s.Volume); },
        [n](const BarStore& s, std::span<float> o) { detail::CalcVolumeAveragePlain(s, n, o, s.Volume); });
  }
  return calls;
}

void ExpectSameBits(const std::string& store, const BarStore& s) {
  const Inputs in(s);
  for (const Call& call : Calls(in)) {
    auto fast = Filled<Outputs>(), plain = Filled<Outputs>();
    call.Fast(s, fast);
    call.Plain(s, plain);
    ASSERT_TRUE(SameBits(fast, plain)) << store << ": " << call.Name;
  }
}

TEST(FastPaths, SameBitsOverEveryFileOfTheSampleFolder) {
  const auto& samples = SampleStores();
  ASSERT_GT(samples.size(), 100u) << "the sample folder";
  for (const SampleStore& sample : samples) ExpectSameBits(sample.Name, sample.Store);
}

TEST(FastPaths, SameBitsOverStoresMadeToBreakThem) {
  for (const NamedStore& store : AdversarialStores()) {
    ExpectSameBits(store.Name, store.Store);
    // The same bars counted from a later first bar, and cut short at an earlier last bar.
    BarStore late = store.Store;
    late.FirstBar = 17;
    ExpectSameBits(std::string(store.Name) + ", FirstBar 17", late);
    BarStore early = store.Store;
    early.LastBar = 120;
    ExpectSameBits(std::string(store.Name) + ", LastBar 120", early);
  }
}

// Input and output the same array: the plain forms read each cell when they use it, and so must the fast
// paths (they take the plain path then).
TEST(FastPaths, SameBitsWhenTheOutputIsTheInput) {
  for (const NamedStore& store : AdversarialStores()) {
    const BarStore& s = store.Store;
    const std::function<void(std::span<float>, bool)> calls[] = {
        [&s](std::span<float> x, bool fast) {
          (fast ? CalcMovingAverage : detail::CalcMovingAveragePlain)(s, 5, x, x);
        },
        [&s](std::span<float> x, bool fast) {
          (fast ? CalcMovingSum : detail::CalcMovingSumPlain)(s, 5, x, x);
        },
        [&s](std::span<float> x, bool fast) {
          (fast ? CalcExpAverage : detail::CalcExpAveragePlain)(s, 5, x, x, 2, 12);
        },
        [&s](std::span<float> x, bool fast) {
          (fast ? CalcWeightedAverage : detail::CalcWeightedAveragePlain)(s, 5, s.LastBar, x, x, 5);
        },
    };
    for (size_t k = 0; k < std::size(calls); ++k) {
      Series fast = s.AdjClose, plain = s.AdjClose;
      calls[k](fast, true);
      calls[k](plain, false);
      ASSERT_TRUE(SameBits(fast, plain)) << store.Name << ": call " << k;
    }
  }
}

}  // namespace
}  // namespace deriza
