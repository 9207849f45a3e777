#pragma once
// The indicator dispatcher: one indicator number, chosen in the host's indicator list, selects what is
// computed and drawn. DrawShihyo takes the number, completes its parameters from the built-in
// defaults, runs the number's case (the indicator-pane cases of pane_cases.h, or the chart, tool and
// screen cases) and writes the read-out line of the last bar.
//
// The dispatcher completes the defaults once, before the case runs, so no case repeats it.
#include <array>
#include <cstdint>
#include <string>

#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "platform/ui/message_box.h"
#include "stocklists/myfund.h"
#include "trendscore/trend_score.h"

namespace deriza {

// One row of the defaults: the numbers that share it and the values of slots 0 .. SlotCount - 1.
struct ShihyoDefaultRow {
  std::array<int16_t, 5> Numbers;  // unused places hold 0
  int8_t SlotCount;
  std::array<float, 10> Values;
};

inline constexpr auto ShihyoDefaults = std::to_array<ShihyoDefaultRow>({
    {{1}, 1, {14}},
    {{2, 117}, 2, {14, 5}},
    {{3, 4}, 2, {13, 12}},
    {{5}, 1, {12}},
    {{6}, 1, {25}},
    {{7}, 1, {6}},
    {{8, 118}, 2, {6, 5}},
    {{9, 10}, 1, {9}},
    {{11, 110}, 2, {15, 12}},
    {{12}, 1, {8}},
    {{13}, 1, {30}},
    {{14, 113, 119}, 2, {30, 5}},
    {{15, 19}, 1, {26}},
    {{16, 20, 111, 120}, 2, {26, 5}},
    {{17, 22, 24, 25, 27}, 2, {13, 26}},
    {{18, 23, 26, 121}, 3, {13, 26, 5}},
    {{21, 112, 116}, 2, {13, 12}},
    {{28}, 1, {12}},
    {{29}, 1, {26}},
    {{30}, 1, {6}},
    {{31}, 2, {6, 25}},
    {{32}, 2, {52, 52}},
    {{35, 36}, 2, {2, 100}},
    {{37}, 1, {10}},
    {{38, 85}, 3, {14, 9, 4}},
    {{39, 42}, 1, {3}},
    {{40}, 1, {20}},
    {{41}, 5, {26, 9, 26, 52, 26}},
    {{43, 44, 93, 94}, 1, {13}},
    {{45, 46}, 5, {9, 13, 26, 52, 75}},
    {{50}, 2, {13, 13}},
    {{51, 54, 55, 88}, 1, {26}},
    {{52, 56}, 1, {25}},
    {{53, 114}, 1, {20}},
    {{57, 59}, 1, {6}},
    {{58}, 3, {1014, 1015, 25}},
    {{61, 70}, 1, {25}},
    {{63, 64, 90}, 1, {3}},
    {{65}, 2, {3, 4}},
    {{68}, 1, {1003}},
    {{71, 115}, 2, {1, 12}},
    {{72}, 3, {1, 12, 12}},
    {{73}, 3, {5, 20, 9}},
    {{74, 98}, 1, {1001}},
    {{77}, 4, {1014, 1015, 5, 10}},
    {{80, 81}, 2, {14, 12}},
    {{82}, 2, {14, 6}},
    {{83}, 2, {26, 12}},
    {{84}, 2, {26, 14}},
    {{91}, 2, {3, 3}},
    {{99, 100, 101}, 2, {13, 26}},
    {{102}, 1, {5}},
    {{105}, 1, {1301}},
    {{107}, 10, {9, 17, 26, 33, 42, 51, 65, 129, 172, 200}},
    {{122}, 4, {15, 15, 2, 1}},
    {{123, 124, 125, 126}, 3, {8, 3, 3}},
    {{128}, 1, {2}},
    {{129}, 2, {6, 12}},
    {{130, 131}, 2, {12, 12}},
    {{132}, 1, {12}},
    {{133}, 2, {0.2f, 0.02f}},
    {{143}, 2, {14, 14}},
    // Numbers with a case and no default need no row; 144 to 146 complete their own parameters.
});

// Slot 6 of the Ichimoku is a switch: any value other than 0 becomes 1.
inline constexpr int IchimokuNumber = 41;
inline constexpr int IchimokuSwitchSlot = 6;

// The row of number n, or nullptr when n has no defaults.
const ShihyoDefaultRow* FindShihyoDefaults(int n);

// Writes the defaults of n into its cells of IndicatorParam that hold 0, in slot order, and folds the
// Ichimoku switch to 0 or 1. Numbers without a row touch nothing; n outside the table neither.
void CompleteShihyoParams(ChartState& c, int n);

// Whether number n has a case: 1 to 74, 77 to 102, 105 to 133, 143 to 146 and 150.
bool HasShihyoCase(int n);

// The number chosen in lstShihyo: its selected index + 1, 0 while nothing is selected.
int SelectedShihyoNumber(const IndicatorPanel& p);

// The two forms of the read-out line of the last bar: the indicator's last three values, and for the
// Ichimoku the adjusted prices with its five last values. A cell that lies outside its array (LastBar
// below 2 or beyond the bars) reads as 0.
std::string ShihyoReadOutText(const ChartState& c, const BarStore& s);
std::string IchimokuReadOutText(const ChartState& c, const BarStore& s);

// The single entry for indicators; the host calls it after the user has chosen an entry of lstShihyo.
// A host with a my-fund list passes it with its stock list, so that the candle chart (68) and the volume
// bars (78) mark the selected entry; without them those numbers mark no entry.
void DrawShihyo(ChartState& c, BarStore& s, TrendScoreState& t, const ChartWindow& w, const IndicatorPanel& p,
                const MyFundList& f, const StockListWindow& l, MessageBoxService& m);
void DrawShihyo(ChartState& c, BarStore& s, TrendScoreState& t, const ChartWindow& w, const IndicatorPanel& p,
                MessageBoxService& m);

}  // namespace deriza
