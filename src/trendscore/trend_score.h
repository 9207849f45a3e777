#pragma once
// The trend score "お告げ度": every loaded bar rated 0..100, 100 at a top (overbought), 0 at a bottom.
// CalcTrendScore builds sixteen indicator series from the split-adjusted bars and the volume of the
// store, counts the series that turned at the previous bar into PeakCount, and hands nine of them to
// CombineTrendScore, which turns them into levels, averages, smooths and inverts.
//
// Conventions:
//   - P is the last bar to compute (callers pass LastBar), converted to a bar number half to even. A P
//     outside 2..301, or an array too short to hold bar P (and bar 13, which the smoothing always
//     seeds), changes nothing; CalcTrendScore still sets PeakCount to 0 first.
//   - TrendScore and TrendScoreSmooth are the caller's arrays (Series, or a longer Line); only the
//     bars the routines name are written, every other cell keeps the caller's value.
//   - A step whose arithmetic would divide by zero or overflow (its result not a finite 32-bit value,
//     or a 64-bit sum leaving the finite range) is skipped: that element, or that running sum, keeps
//     its previous value.
#include <cstdint>
#include <span>

#include "marketdata/bar_store.h"

namespace deriza {

// The count of turning series survives the call; the stock advice reads it afterwards.
struct TrendScoreState {
  int16_t PeakCount = 0;  // 0..16
};

// Fills TrendScore (bars 1..P, from bar 31 on the score, below it 100 minus the caller's values) and
// TrendScoreSmooth (bars 1..P and bar 13) and sets PeakCount, from the store's bars 1..P.
void CalcTrendScore(const BarStore& s, TrendScoreState& state, std::span<float> TrendScore,
                    std::span<float> TrendScoreSmooth, float P);

// The nine inputs (read at bars 13..P) into levels; their mean into TrendScore(31..P); the 1/3
// smoothing of TrendScore(13..P) into TrendScoreSmooth(13..P); then both inverted at bars 1..P.
void CombineTrendScore(std::span<float> TrendScore, std::span<float> TrendScoreSmooth,
                       std::span<const float> Rsi14, std::span<const float> Psy12,
                       std::span<const float> DevVwma13, std::span<const float> Turnover4_13,
                       std::span<const float> VwmaOsc4_13, std::span<const float> PctR30,
                       std::span<const float> Dev26, std::span<const float> Rci9,
                       std::span<const float> VolBalance6, float P);

}  // namespace deriza
