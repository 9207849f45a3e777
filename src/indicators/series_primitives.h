#pragma once
// Series primitives of the indicator library: the averages, sums, deviations, the normal distribution
// function and the tagged sort that the indicator families are built from.
//
// Calling convention of every routine of the indicator library:
//   - The bar store comes first, const when the routine only reads it (a routine that fills an output
//     series takes it even where it reads no field, so that every indicator call has the same shape);
//     the pure helpers (deviations of a given range, normal distribution, sorts) take no store.
//   - Then the routine's own arguments in their documented order. Periods, start bars, factors, codes and
//     modes are `float` by value (whole numbers); 16-bit arguments are `int16_t`; a scalar result that the
//     routine writes back is a non-const reference; a returning routine returns `float`.
//   - Series are spans, so that both `Series` (bars 0..301) and `Line` (0..400) arrays can be passed:
//     `std::span<float>` written, `std::span<const float>` read, `std::span<const double>` for a 64-bit
//     series (volume). Output and input may be the same array; every cell is read when it is used.
//   - A routine writes only the cells of its documented bars; every other cell keeps the caller's value.
//     Bars whose cells (read or written) would lie outside the arrays are skipped, never indexed.
//   - A period below 1 writes nothing. A divisor that is not a tested one but turns out 0 on a bar
//     leaves that bar unwritten instead of storing an infinity or NaN. The routines with such a divisor
//     that the trend-score twin calls report it and can be asked to stop there instead (OnFault).
//   - Arithmetic: every expression in double, stored to float where a 32-bit cell or variable holds it;
//     32-bit running sums are rounded at each update.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

#include "marketdata/bar_store.h"
#include "platform/numbers.h"

namespace deriza {

// A parameter table shaped like the chart's indicator parameters: Params[slot][column], slots 0..10 by
// indicator numbers 0..160.
inline constexpr int ParamSlotCount = 11;
inline constexpr int ParamColumnCount = 161;
using IndicatorParamTable = std::array<std::array<float, ParamColumnCount>, ParamSlotCount>;

// The column of the table that an indicator number names, or -1 outside the table.
int ParamColumn(float Number);

// Arithmetic faults: a divisor that a routine does not test turning out 0 (0 / 0 as well), or a quotient
// that does not fit the 32-bit cell it is stored in.
enum class OnFault : uint8_t {
  SkipBar,  // the library's own rule: a zero divisor leaves its bar as the caller set it and the routine
            // goes on; a quotient that does not fit is stored as it comes out
  Stop,     // the routine ends at its first fault; the cells it wrote before it keep their values, every
            // other cell keeps the caller's (a caller that handles faults step by step asks for this)
};
// What a routine that can fault returns: whether it met a fault (under Stop, the one it ended at).
enum class FaultReport : uint8_t { None, Faulted };

// The fault rule of one routine call, kept at its quotient stores.
class FaultGuard {
 public:
  explicit FaultGuard(OnFault rule) : rule_(rule) {}

  // Cell = quotient() rounded to 32 bits, unless Divisor is 0 or the rule ends the routine at a quotient
  // that does not fit; false when the routine is to end here.
  template <typename Quotient>
  bool Store(float& cell, double divisor, Quotient quotient) {
    if (divisor == 0) return Fault();
    const float value = F32(quotient());
    if (!std::isfinite(value) && !Fault()) return false;
    cell = value;
    return true;
  }
  // The report of a routine that this one called: false when this one is to end as well.
  bool Absorb(FaultReport inner) { return inner == FaultReport::None || Fault(); }

  FaultReport Report() const { return faulted_ ? FaultReport::Faulted : FaultReport::None; }

 private:
  bool Fault() {
    faulted_ = true;
    return rule_ == OnFault::SkipBar;
  }
  OnFault rule_;
  bool faulted_ = false;
};

// A bar number or loop bound from a 32-bit argument: nearest, halves to even. Values beyond any array
// saturate (NaN gives a bar before every array) so that bound arithmetic cannot overflow.
int BarIndex(double value);

// The last index of an array.
template <typename T>
int LastCell(std::span<T> cells) {
  return static_cast<int>(cells.size()) - 1;
}

// The last bar a loop to LastBar may visit: LastBar, but never past bar 301 (no reader sets one) nor
// past the last cell of any of the arrays the loop indexes.
template <typename... Spans>
int LastBarWithin(const BarStore& s, Spans... cells) {
  return std::min({BarIndex(s.LastBar), BarCapacity + 1, LastCell(cells)...});
}

// Simple moving average and moving sum of Src over N bars, into Out(N .. 300) whatever LastBar is.
void CalcMovingAverage(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src);
void CalcMovingSum(const BarStore& s, float N, std::span<float> Out, std::span<const float> Src);

// Simple moving average of a 64-bit series, into Out(N + FirstBar - 1 .. 300).
void CalcVolumeAverage(const BarStore& s, float N, std::span<float> Out, std::span<const double> Src);

// Exponential smoothing with the factor Num / (Den + 1), seeded with Src at Start + FirstBar - 1 (written
// whatever LastBar is), into Out(Start + FirstBar - 1 .. LastBar).
void CalcExpAverage(const BarStore& s, float Start, std::span<const float> Src, std::span<float> Out,
                    float Num, float Den);

// Linearly weighted average of the N bars ending at each bar From .. To (weights 1 oldest .. N newest).
void CalcWeightedAverage(const BarStore& s, float From, float To, std::span<float> Out,
                         std::span<const float> Src, float N);

// Volume-weighted average of AdjClose (or of Price) over N bars, into Out(N + FirstBar - 1 .. LastBar). A
// window without volume is a fault.
FaultReport CalcVolumeWeightedAverage(const BarStore& s, float N, std::span<float> Out,
                                      OnFault rule = OnFault::SkipBar);
void CalcVolumeWeightedAverageOf(const BarStore& s, float N, std::span<float> Out,
                                 std::span<const float> Price);

// Population standard deviation of Src(From .. To) about Mean, into Result; Result keeps its value when
// the range is empty or reaches outside Src.
void CalcStdDevAround(std::span<const float> Src, float From, float To, float& Result, float Mean);

// Population standard deviation of Src(From .. To) by moments, Count the number of bars of the range.
float CalcStdDevOfRange(int16_t From, int16_t To, std::span<const float> Src, int16_t Count);

// Standard normal distribution function (Abramowitz and Stegun 26.2.17).
float CalcNormalCdf(float X);

// Iterative quicksort of Keys(1 .. N) into descending order; Tags follow their keys.
void SortDescendingWithIndex(float N, std::span<float> Keys, std::span<float> Tags);
void SortDescendingWithIndexDbl(float N, std::span<double> Keys, std::span<float> Tags);

}  // namespace deriza
