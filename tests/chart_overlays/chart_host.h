#pragma once
// A host window with the chart and indicator-panel controls, the chart state with a plain geometry and
// an empty bar store, and helpers that read a picture box's drawing record.
#include <vector>

#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "platform/ui/ui.h"
#include "support/host_form.h"

namespace deriza::testing {


struct ChartHost {
  Desktop desktop;
  frmHost form{desktop};
  ChartWindow w{form};
  IndicatorPanel p{form};
  ChartState c;
  BarStore s;
  ChartHost() {
    c.BarWidth = 6;
    c.BarGap = 2;
    c.ChartRight = 2500;
    c.FirstShownBar = 1;
  }
  // Bars 1..last with open, high, low and close from `close(i)`: open = close, high + 1, low - 1, raw
  // and adjusted alike, volume 1000, daily.
  template <class Close>
  void LoadBars(int last, Close close) {
    for (int i = 1; i <= last; ++i) SetBar(i, close(i), close(i) + 1, close(i) - 1, close(i));
    s.LastBar = float(last);
    s.FirstBar = 1;
    s.BarCount = float(last);
    s.BarPeriod = PeriodDaily;
  }
  void SetBar(int i, float o, float h, float l, float cl) {
    s.RawOpen[i] = s.AdjOpen[i] = o;
    s.RawHigh[i] = s.AdjHigh[i] = h;
    s.RawLow[i] = s.AdjLow[i] = l;
    s.RawClose[i] = s.AdjClose[i] = cl;
    s.Volume[i] = 1000;
  }
  // Centre of bar i's body in the fixture's geometry.
  double Centre(int i) const {
    return 100 + (i - c.FirstShownBar) * (c.BarWidth + c.BarGap) + c.BarWidth / 2.0;
  }
};

inline std::vector<DrawOp> OpsOf(const PictureBox& pic, DrawOpKind kind) {
  std::vector<DrawOp> found;
  for (const DrawOp& op : pic.Ops()) {
    if (op.Kind == kind) found.push_back(op);
  }
  return found;
}

}  // namespace deriza::testing
