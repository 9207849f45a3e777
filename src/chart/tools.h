#pragma once
// Bar-picking tools: a cursor line that the user moves over the chart to pick bars, and the follow-ups
// that draw what the picked bars give: the balance period (the neighbouring period whose summed volume,
// high-low range or close change first exceeds the chosen period's), the equal-days line and the wave
// price targets.
//
// The prompts put the cursor line on the last shown bar, in XOR on PicChart and PicShihyo, and leave
// PicChart with the focus; from then on the host's key handling owns the cursor: it moves the line by
// drawing it again in XOR at the old and the new slot, keeps CursorX, CursorXCopy and CursorBar up to
// date, and on the Return key calls the follow-up of the indicator shown (for the wave it first sets
// WaveStartX and WaveEndX). Every refusal is a system-modal message box with only an OK button.
#include <cstdint>
#include <optional>

#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "platform/ui/message_box.h"

namespace deriza {

// Direction of a balance search: this value searches the later bars, any other the earlier ones.
inline constexpr int16_t BalanceForward = 6;
// Kind of the price balance that sums the close changes; any other kind sums the high-low ranges.
inline constexpr float BalanceCloseKind = 67;

// The cursor prompts of the balance modes (66, 67, 106), the equal-days line (108), the wave targets
// (109) and the elapsed-days lines (107): cursor line on the last shown bar, its read-out in
// txtBarDisp, then the prompt.
void StartBalanceCursor(ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& Messages);
void StartEqualDaysCursor(ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& Messages);
void StartWaveCursor(ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& Messages);
void StartElapsedDaysCursor(ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& Messages);

// The bars of a period, From .. To.
struct BarPeriodFound {
  int From = 0, To = 0;
};
// The neighbouring period of a balance search over the chosen bars From .. To (in order): forward it
// runs from To + 1 to the first bar where its sum exceeds Chosen, backward from From - 1 down to bar 1.
// Nothing when the bars run out first (LastBar forward, bar 1 backward); an equal sum does not end it.
std::optional<BarPeriodFound> FindVolumeBalance(const BarStore& s, int16_t Dir, int From, int To);
std::optional<BarPeriodFound> FindPriceBalance(const BarStore& s, int16_t Dir, float Kind, int From, int To);

// The searches with their drawing: From and To are put in order in the caller's variables, the chosen
// period's raw candles are highlighted in palette colour 11 and the found one's in colour 10; when none
// is found the chosen period stays highlighted and a message asks the user to try again.
void FindVolumeBalancePeriod(const ChartState& c, const BarStore& s, const ChartWindow& w,
                             MessageBoxService& Messages, int16_t Dir, float& From, float& To);
void FindPriceBalancePeriod(const ChartState& c, const BarStore& s, const ChartWindow& w,
                            MessageBoxService& Messages, int16_t Dir, float Kind, float& From, float& To);

// The equal-days line on PicShihyo (scaled to 100 .. -100): from bar Base through Cur to as many bars
// beyond Cur as lie between them, at the next level of EqualDaysLevel, labelled with the bar count from
// Base to Cur inclusive. Refused when the span is empty, longer than 150 bars or would end past bar 300;
// ColorIndex advances either way. Spare is not read.
void DrawEqualDaysLine(ChartState& c, const ChartWindow& w, MessageBoxService& Messages, float Spare, float Cur,
                       float Base);

// The E, V and NT targets of the wave from StartBar to EndBar, printed on PicChart where their switches
// IndicatorParam(1 .. 3, Slot) are 1; IndicatorParam(0, Slot) 0 is a rising wave, any other a falling one.
// Refused when EndBar is not after StartBar.
void DrawWaveTargets(const ChartState& c, const BarStore& s, const ChartWindow& w, MessageBoxService& Messages,
                     float Slot, float StartBar, float EndBar);

}  // namespace deriza
