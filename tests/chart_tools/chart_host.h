#pragma once
// A headless host for the chart engine: one window with the controls of the chart window and the
// indicator panel, a bar store, the chart state and a recording message box.
#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "marketdata/myfund.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"

namespace deriza {

class frmChartHost : public Form {
 public:
  explicit frmChartHost(Desktop& d) : Form(d, "frmChartHost") {}
  PictureBox PicChart{*this, "PicChart"}, PicShihyo{*this, "PicShihyo"}, PicCalender{*this, "PicCalender"};
  ListBox lstDate{*this, "lstDate"};
  TextBox txtBarDisp{*this, "txtBarDisp"}, txtCode{*this, "txtCode"};
  ListBox lstShihyo{*this, "lstShihyo"};
  CheckBox chkKasane{*this, "chkKasane"}, chkScale{*this, "chkScale"}, chkYScale{*this, "chkYScale"};
  ListBox lstIndexDisp{*this, "lstIndexDisp"};
  TextBox txtIndexMake{*this, "txtIndexMake"};
};

struct ChartHost {
  Desktop desktop;
  frmChartHost form{desktop};
  ChartWindow w{form};
  IndicatorPanel p{form};
  StockListWindow l{form};
  MyFundList f;
  ChartState c;
  BarStore s;
  RecordingMessageBoxService messages;
};

}  // namespace deriza
