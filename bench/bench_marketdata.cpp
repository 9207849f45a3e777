// Loading securities from price files: one security as a chart loads it, and 999 in a row as the
// my-fund alert list does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "marketdata/bar_store.h"
#include "bench_price_files.h"

namespace deriza {
namespace {
namespace fs = std::filesystem;

constexpr int FirstCode = 1301;
constexpr int Securities = 999;

// A data folder of 999 daily price files with 300 full bars, a split, and volumes of which every
// tenth has decimals (the text rounding path).
class Folder {
 public:
  Folder() : root_(fs::temp_directory_path() / ("deriza_bench_bars_" + std::to_string(::getpid()))) {
    for (int code = FirstCode; code < FirstCode + Securities; ++code) {
      WriteBenchPriceFile(Prefix(), code);
    }
  }
  ~Folder() { fs::remove_all(root_); }
  std::string Prefix() const { return root_.string() + "/"; }

 private:
  fs::path root_;
};

const Folder& SharedFolder() {
  static const Folder folder;
  return folder;
}

void BM_ReadPriceFileAndAdjust(benchmark::State& state) {
  BarStore s;
  s.DataFolder = SharedFolder().Prefix();
  s.BarPeriod = PeriodDaily;
  s.StockCode = 6758 % Securities + FirstCode;
  for (auto _ : state) {
    ReadPriceFile(s);
    AdjustForSplits(s);
    benchmark::DoNotOptimize(s.AdjClose.data());
  }
}
BENCHMARK(BM_ReadPriceFileAndAdjust);

void BM_ReadPriceFileAndAdjust999(benchmark::State& state) {
  BarStore s;
  s.DataFolder = SharedFolder().Prefix();
  s.BarPeriod = PeriodDaily;
  for (auto _ : state) {
    for (int code = FirstCode; code < FirstCode + Securities; ++code) {
      s.StockCode = static_cast<float>(code);
      ReadPriceFile(s);
      AdjustForSplits(s);
      benchmark::DoNotOptimize(s.AdjClose.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * Securities);
}
BENCHMARK(BM_ReadPriceFileAndAdjust999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace deriza
