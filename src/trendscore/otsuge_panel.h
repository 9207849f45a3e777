#pragma once
// The trend-score panel of a host program: the weekly score "お告げ度" of the security in the store
// as a bar gauge on picOtsuge with its value printed on it, and the advice box txtBcond below it (the
// stock or index advice, or a fixed note for a security without advice or with too few bars).
#include "marketdata/bar_store.h"
#include "trendscore/trend_score.h"

namespace deriza {

struct OtsugePanel;  // hostwindows/host_windows.h

// On weekly bars: computes the score of bars 1..P (PeakCount included), draws the gauge for bar P
// and writes the advice box. On daily or monthly bars, or for a P that names no bar of the score
// arrays, the panel keeps what it showed.
void ShowTrendScore(const OtsugePanel& panel, const BarStore& s, TrendScoreState& state, float P);

// (X1, Y1) becomes the top-left and (X2, Y2) the bottom-right corner of picOtsuge.
void ScaleOtsuge(const OtsugePanel& panel, float X1, float Y1, float X2, float Y2);

// The panel's light-blue back colour (this erases the gauge).
void SetOtsugeBackColor(const OtsugePanel& panel);

// The notes that stand in place of the advice.
void WriteNoAdvice(const OtsugePanel& panel);
void WriteShortDataAdvice(const OtsugePanel& panel);

}  // namespace deriza
