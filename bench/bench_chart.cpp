// A full chart redraw over 300 daily bars: candles with their grid, the date axis, the volume pane and
// one indicator line, on the window models (each redraw starts from cleared panes).
#include <benchmark/benchmark.h>

#include "bench_store.h"
#include "chart/drawing.h"
#include "chart/panes.h"
#include "platform/ui/ui.h"

namespace deriza {
namespace {

class frmBenchChart : public Form {
 public:
  explicit frmBenchChart(Desktop& d) : Form(d, "frmBenchChart") {}
  PictureBox PicChart{*this, "PicChart"}, PicShihyo{*this, "PicShihyo"}, PicCalender{*this, "PicCalender"};
  ListBox lstDate{*this, "lstDate"}, lstShihyo{*this, "lstShihyo"}, lstIndexDisp{*this, "lstIndexDisp"};
  TextBox txtBarDisp{*this, "txtBarDisp"}, txtCode{*this, "txtCode"}, txtIndexMake{*this, "txtIndexMake"};
  CheckBox chkKasane{*this, "chkKasane"}, chkScale{*this, "chkScale"}, chkYScale{*this, "chkYScale"};
};

void BM_FullChartRedraw(benchmark::State& state) {
  Desktop desktop;
  frmBenchChart form(desktop);
  ChartWindow w(form);
  IndicatorPanel p(form);
  StockListWindow l(form);
  MyFundList f;
  BarStore s = FullBenchStore();
  s.BarPeriod = PeriodDaily;
  s.StockCode = 1301;
  // 21 bars a month from January 2004, so that the axis draws its month and year lines.
  for (int i = 1; i <= BarCapacity; ++i) {
    const int month = (i - 1) / 21;
    s.BarDate[size_t(i)] = float((4 + month / 12) * 10000 + (month % 12 + 1) * 100 + (i - 1) % 21 + 1);
  }
  ChartState c;
  c.BarWidth = 3;
  c.BarGap = 1;
  c.ChartRight = 1300;
  c.FirstShownBar = 1;
  Line indicator{};
  for (int i = 1; i <= BarCapacity; ++i) indicator[size_t(i)] = float(50 + 30 * std::sin(i * 0.2));
  for (auto _ : state) {
    w.PicChart.Cls();
    w.PicCalender.Cls();
    w.PicShihyo.Cls();
    DrawCandleChart(c, s, w, p, f, l);
    DrawVolumeBars(c, s, w, p, f, l);
    DrawIndicatorLine(c, s, w, 14, indicator);
    benchmark::DoNotOptimize(w.PicChart.Ops().data());
  }
  state.counters["ops"] = double(w.PicChart.Ops().size() + w.PicShihyo.Ops().size() + w.PicCalender.Ops().size());
}
BENCHMARK(BM_FullChartRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace deriza
