#pragma once
// A headless host for the chart engine: one window with the controls of the chart window and the
// indicator panel, a bar store, the chart state and a recording message box.
#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "stocklists/myfund.h"
#include "support/host_form.h"

namespace deriza {


struct ChartHost {
  Desktop desktop;
  frmHost form{desktop};
  ChartWindow w{form};
  IndicatorPanel p{form};
  StockListWindow l{form};
  MyFundList f;
  ChartState c;
  BarStore s;
  RecordingMessageBoxService messages;
};

}  // namespace deriza
