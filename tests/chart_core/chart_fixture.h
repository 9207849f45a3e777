#pragma once
// A host chart window of models, a bar store and a chart state for the chart-engine tests, and a
// readable form of the recorded drawing operations ("Segment (100, 630)-(700, 630) c3 dot").
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "platform/ui/ui.h"
#include "stocklists/myfund.h"
#include "support/host_form.h"

namespace deriza::chart_test {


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

inline std::vector<std::string> Ops(const PictureBox& pane) {
  std::vector<std::string> out;
  for (const DrawOp& op : pane.Ops()) out.push_back(Describe(op));
  return out;
}

// The operations of one kind only.
inline std::vector<std::string> Ops(const PictureBox& pane, DrawOpKind kind) {
  std::vector<std::string> out;
  for (const DrawOp& op : pane.Ops())
    if (op.Kind == kind) out.push_back(Describe(op));
  return out;
}

struct Bar {
  float O, H, L, C;
  double V = 1000;
};

class ChartTest : public ::testing::Test {
 protected:
  ChartTest() {
    c.BarWidth = 5;
    c.BarGap = 1;
    c.ChartRight = 700;
    c.FirstShownBar = 1;
    s.BarPeriod = PeriodDaily;
  }

  // Bars 1.. as given (raw and adjusted alike), dated one day apart from 2005-01-04.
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
  // Slot start and body centre of bar i in the fixture's geometry.
  double SlotXOf(int i) const { return 100 + (i - c.FirstShownBar) * (c.BarWidth + c.BarGap); }
  double CentreXOf(int i) const { return SlotXOf(i) + c.BarWidth / 2.0; }
  // The price pane 700 x 350 pixels without border: text sizes in whole pixels.
  void SizePricePane() {
    w.PicChart.BorderStyle = ControlBorder::None;
    w.PicChart.Width = 700 * kTwipsPerPixel, w.PicChart.Height = 350 * kTwipsPerPixel;
  }

  Desktop desktop;
  frmHost form{desktop};
  ChartWindow w{form};
  IndicatorPanel p{form};
  StockListWindow l{form};
  MyFundList f;
  BarStore s;
  ChartState c;
};

}  // namespace deriza::chart_test
