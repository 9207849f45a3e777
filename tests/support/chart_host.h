#pragma once
// A headless host for the chart engine: one window with the controls of the chart window, the indicator
// panel and the stock list, a bar store, the chart state, a fund list and a recording message box; a
// readable form of the recorded drawing operations ("Segment (100, 630)-(700, 630) c3 dot").
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "platform/ui/message_box.h"
#include "platform/ui/ui.h"
#include "stocklists/myfund.h"
#include "support/host_form.h"

namespace deriza {

inline std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.7g", v);
  return b;
}

// One operation as text: kind, corners, palette colour (or rgb), and "dot" / "xor" where they apply.
inline std::string Describe(const DrawOp& op) {
  static const char* const kinds[] = {"Segment", "Box", "FilledBox", "Circle", "Text"};
  std::string t = kinds[int(op.Kind)];
  if (op.Kind == DrawOpKind::Text) t += " '" + op.Text + "'";
  t += " (" + Num(op.X1) + ", " + Num(op.Y1) + ")";
  if (op.Kind != DrawOpKind::Text) t += "-(" + Num(op.X2) + ", " + Num(op.Y2) + ")";
  const int k = PaletteIndexOf(op.Colour);
  t += " c" + (k >= 0 ? std::to_string(k) : "?");
  if (op.Kind != DrawOpKind::Text && op.Style == DrawStyle::Dot) t += " dot";
  if (op.Mode == DrawMode::Xor) t += " xor";
  return t;
}

// The recorded operations as text.
inline std::vector<std::string> Ops(const PictureBox& pane) {
  std::vector<std::string> out;
  for (const DrawOp& op : pane.Ops()) out.push_back(Describe(op));
  return out;
}

// The operations of one kind only, as text.
inline std::vector<std::string> Ops(const PictureBox& pane, DrawOpKind kind) {
  std::vector<std::string> out;
  for (const DrawOp& op : pane.Ops())
    if (op.Kind == kind) out.push_back(Describe(op));
  return out;
}

// The operations of one kind only.
inline std::vector<DrawOp> OpsOf(const PictureBox& pane, DrawOpKind kind) {
  std::vector<DrawOp> found;
  for (const DrawOp& op : pane.Ops())
    if (op.Kind == kind) found.push_back(op);
  return found;
}

struct Bar {
  float O, H, L, C;
  double V = 1000;
};

struct ChartHost {
  ChartHost() { Slots(6, 2, 2500); }

  // Bars `width` wide with `gap` between them, bar 1 at the left edge of the plot (x 100), panes
  // `chartRight` wide.
  void Slots(int16_t width, int16_t gap, float chartRight) {
    c.BarWidth = width;
    c.BarGap = gap;
    c.ChartRight = chartRight;
    c.FirstShownBar = 1;
  }
  // Slot start and body centre of bar i.
  double SlotX(int i) const { return 100 + (i - c.FirstShownBar) * (c.BarWidth + c.BarGap); }
  double Centre(int i) const { return SlotX(i) + c.BarWidth / 2.0; }
  // The price pane 700 x 350 pixels without border: text sizes in whole pixels.
  void SizePricePane() {
    w.PicChart.BorderStyle = ControlBorder::None;
    w.PicChart.Width = 700 * kTwipsPerPixel, w.PicChart.Height = 350 * kTwipsPerPixel;
  }

  // Bars 1.. as given (raw and adjusted alike).
  void Load(const std::vector<Bar>& bars) {
    for (size_t i = 0; i < bars.size(); ++i) {
      const size_t k = i + 1;
      s.RawOpen[k] = s.AdjOpen[k] = bars[i].O;
      s.RawHigh[k] = s.AdjHigh[k] = bars[i].H;
      s.RawLow[k] = s.AdjLow[k] = bars[i].L;
      s.RawClose[k] = s.AdjClose[k] = bars[i].C;
      s.Volume[k] = bars[i].V;
    }
    s.LastBar = float(bars.size());
    s.FirstBar = 1;
    s.BarCount = float(bars.size());
  }
  // n bars whose open, high, low and close all equal f(i).
  template <class F>
  void LoadCloses(int n, F f) {
    std::vector<Bar> bars;
    for (int i = 1; i <= n; ++i) bars.push_back({f(i), f(i), f(i), f(i)});
    Load(bars);
  }
  // Daily bars 1..last from `close(i)`: open = close, high + 1, low - 1, volume 1000.
  template <class Close>
  void LoadBars(int last, Close close) {
    for (int i = 1; i <= last; ++i) SetBar(i, close(i), close(i) + 1, close(i) - 1, close(i));
    s.LastBar = float(last);
    s.FirstBar = 1;
    s.BarCount = float(last);
    s.BarPeriod = PeriodDaily;
  }
  // Bar i, raw and adjusted alike, volume 1000.
  void SetBar(int i, float o, float h, float l, float cl) {
    s.RawOpen[i] = s.AdjOpen[i] = o;
    s.RawHigh[i] = s.AdjHigh[i] = h;
    s.RawLow[i] = s.AdjLow[i] = l;
    s.RawClose[i] = s.AdjClose[i] = cl;
    s.Volume[i] = 1000;
  }

  Desktop desktop;
  frmHost form{desktop};
  ChartWindow w{form};
  IndicatorPanel p{form};
  StockListWindow l{form};
  MyFundList f;
  BarStore s;
  ChartState c;
  RecordingMessageBoxService messages;
};

// The host as a test fixture: bars 5 wide and 1 apart on panes 700 wide, daily bars.
class ChartTest : public ::testing::Test, public ChartHost {
 protected:
  ChartTest() {
    Slots(5, 1, 700);
    s.BarPeriod = PeriodDaily;
  }
};

}  // namespace deriza
