#pragma once
// Price overlays: the lines that lie over the candles of the price pane. A line joins the centres of
// neighbouring bars. The averages that scale the pane (spliced, shifted, the five-average band) take the
// price range unless chkScale is ticked; the others draw on the scale of the candles under them.
#include <cstdint>
#include <span>

#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "indicators/series_primitives.h"
#include "marketdata/bar_store.h"
#include "platform/ui/color.h"

namespace deriza {

// The average of the closes over Period bars, spliced across the latest split: the raw closes' average
// before the split bar, the adjusted closes' from it on, into IndicatorValue(1 .. LastBar); the line
// breaks before every split bar. AverageKind 1 simple, 2 volume-weighted; 3 and 4 the simple average of
// AdjHigh or AdjLow, one unbroken series. Sets the price range unless chkScale is ticked.
void DrawMovingAverage(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                       float AverageKind, float Period, Color LineColour);

// The spliced average (simple for Number 93, volume-weighted otherwise) drawn RaisePercent above its
// values and ShiftBars body widths to the right; IndicatorValue keeps the plain values.
void DrawShiftedAverage(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                        float Number, float Period, float ShiftBars, float RaisePercent, Color LineColour);

// Five averages of RawClose (AverageKind 1 simple, 2 volume-weighted) over the periods in slots 0..4 of
// column Number of Params: five price lines on the pane's scale while slot 5 is 0, otherwise the band
// between their highest and lowest value, with the price range taken as for the averages above.
void DrawFiveMovingAverages(ChartState& c, const BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                            float AverageKind, const IndicatorParamTable& Params, float Number,
                            Color LineColour);

// The channel stop-and-reverse line: it follows LowerBand after a buy switch and UpperBand after a sell
// switch, each switch bar carrying a circle, Period bars past LastBar. UpperBand and LowerBand are the
// channel of the Period bars before each bar (0..400). Writes IndicatorValue along the drawn line.
void DrawChannelStopLine(ChartState& c, const BarStore& s, const ChartWindow& w, float Period,
                         std::span<const float> UpperBand, std::span<const float> LowerBand,
                         int16_t BuyColour, int16_t SellColour);
// The same up to LastBar only, twice as thick, on the store's prices; writes no IndicatorValue.
void DrawChannelStopLineThick(ChartState& c, const BarStore& s, const ChartWindow& w, float Period,
                              std::span<const float> UpperBand, std::span<const float> LowerBand,
                              int16_t BuyColour, int16_t SellColour);

// Parabolic SAR of the adjusted prices: the trend (1 long, 2 short) into SarTrend(FirstBar .. LastBar),
// the SAR into IndicatorValue(1 .. LastBar); dots joined within each trend. Number is not read.
void DrawParabolicSar(ChartState& c, const BarStore& s, const ChartWindow& w, float Number,
                      std::span<float> SarTrend, float MaxStep, float StepIncrement);

// The five Ichimoku lines and the cloud with the periods in slots 0..4 of column Number of IndicatorParam
// (slot 6: 0 draws in black, otherwise each line in its colour); only the lines whose IchimokuLineOn
// switch is exactly 1. The last drawn value of each line goes into its Ichimoku...Last variable.
void DrawIchimoku(ChartState& c, const BarStore& s, const ChartWindow& w, float Number);

}  // namespace deriza
