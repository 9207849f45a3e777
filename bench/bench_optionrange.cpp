// The option range window's load without rendering: Driver, the holidays and the SQ dates, the daily
// calendar and price file with the levels and strikes, the weekly price file with split adjustment,
// the trend score and the trend mark, all on the window models.
#include <benchmark/benchmark.h>

#include "../tests/optionrange/sample_data.h"
#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "optionrange/frm225option.h"

namespace deriza {
namespace {

struct Window {
  Window() : data("bench") {
    data.WriteAll();
    form.ProgramFolder = data.Root();
  }
  sample::Folder data;
  Desktop desktop;
  BarStore store;
  TrendScoreState score;
  FixedClock clock{{2021, 1, 25}};
  RecordingProgramStarter programs;
  RecordingMessageBoxService messages;
  frm225option form{desktop, store, score, clock, programs, messages};
};

void BM_FormLoad(benchmark::State& state) {
  Window w;
  for (auto _ : state) {
    w.form.Form_Load();
    benchmark::DoNotOptimize(w.form.Label7(1).Caption.data());
  }
  if (!w.messages.Messages.empty()) state.SkipWithError("the sample data did not load");
}
BENCHMARK(BM_FormLoad);

// The weekly part alone, on bars already loaded: trend score and the smoothed deviation of the mark.
void BM_WeeklyTrend(benchmark::State& state) {
  Window w;
  w.form.Form_Load();
  for (auto _ : state) {
    Series score{}, smooth{}, average{}, deviation{}, smoothed{};
    CalcTrendScore(w.store, w.score, score, smooth, w.store.LastBar);
    CalcVolumeWeightedAverage(w.store, 5, average);
    CalcHighLowDeviation(w.store, 5, average, deviation);
    CalcExpAverage(w.store, 5, deviation, smoothed, 2, 12);
    benchmark::DoNotOptimize(smoothed.data());
  }
}
BENCHMARK(BM_WeeklyTrend);

}  // namespace
}  // namespace deriza
