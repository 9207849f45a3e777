// The indicator dispatcher over a full store: one indicator drawn on the indicator pane, per number.
#include <benchmark/benchmark.h>

#include "bench_store.h"
#include "chart/dispatcher.h"
#include "platform/ui/ui.h"

namespace deriza {
namespace {

class frmBenchChart : public Form {
 public:
  explicit frmBenchChart(Desktop& d) : Form(d, "frmBenchChart") {
    for (int i = 0; i < 160; ++i) lstShihyo.AddItem("indicator");
  }
  PictureBox PicChart{*this, "PicChart"}, PicShihyo{*this, "PicShihyo"}, PicCalender{*this, "PicCalender"};
  ListBox lstDate{*this, "lstDate"}, lstShihyo{*this, "lstShihyo"};
  TextBox txtBarDisp{*this, "txtBarDisp"}, txtCode{*this, "txtCode"};
  CheckBox chkKasane{*this, "chkKasane"}, chkScale{*this, "chkScale"}, chkYScale{*this, "chkYScale"};
};

void BM_DrawShihyo(benchmark::State& state) {
  const int n = int(state.range(0));
  Desktop desktop;
  frmBenchChart form(desktop);
  ChartWindow w(form);
  IndicatorPanel p(form);
  RecordingMessageBoxService messages;
  TrendScoreState t;
  BarStore s = FullBenchStore();
  s.BarPeriod = PeriodDaily;
  ChartState c;
  c.BarWidth = 3;
  c.BarGap = 1;
  c.ChartRight = 1300;
  c.FirstShownBar = 1;
  form.lstShihyo.SetListIndex(n - 1);
  for (auto _ : state) {
    DrawShihyo(c, s, t, w, p, messages);
    benchmark::DoNotOptimize(c.IndicatorValue.data());
  }
}
// RSI, RSI + RCI, slow stochastics, trend score, MACD, DMI.
BENCHMARK(BM_DrawShihyo)->Arg(1)->Arg(38)->Arg(126)->Arg(60)->Arg(73)->Arg(143);

}  // namespace
}  // namespace deriza
