#pragma once
// The indicator numbers whose case draws no computed line on the indicator pane: alternative price
// charts, price overlays and buy-signal markers on the price pane, volume bars, the volume-at-price
// profile, the bar-picking tools, the new-high/new-low count box, the consensus screens, and the empty
// numbers 92 and 150. The dispatcher takes the number, completes its defaults in IndicatorParam and
// then hands it here; the read-out line that follows every case stays the dispatcher's.
#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "platform/ui/message_box.h"
#include "stocklists/myfund.h"

namespace deriza {

// True for the numbers whose case is here: 32 to 37, 39 to 47, 49, 62 to 69, 78, 79, 89 to 98, 106 to
// 109, 122, 127, 128, 133, 144 to 146 and 150.
bool IsChartCase(float n);

// Runs the case of n (IndicatorParam's column n holds its defaults already) and returns true; for a
// number without a case here it touches nothing and returns false. The candle chart of 68 and the volume
// bars of 78 mark the my-fund entry that the host's stock list l has selected while f.MyFundMode is 1.
bool RunChartCase(ChartState& c, BarStore& s, const ChartWindow& w, const IndicatorPanel& p, const MyFundList& f,
                  const StockListWindow& l, MessageBoxService& Messages, float n);
// The same for a host without a my-fund list: 68 and 78 mark no entry.
bool RunChartCase(ChartState& c, BarStore& s, const ChartWindow& w, const IndicatorPanel& p,
                  MessageBoxService& Messages, float n);

// The new-high/new-low count box of number 32: the peak of AdjHigh over bars LastBar - HighBack ..
// LastBar and the trough of AdjLow over LastBar - LowBack .. LastBar (the earlier bar on a tie), then
// the new lows from the peak and the new highs from the trough, shown in one modal message box.
void ShowNewHighLowCounts(const BarStore& s, MessageBoxService& Messages, float& HighBack, float& LowBack);

}  // namespace deriza
