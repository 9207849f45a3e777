// Loading securities from price files: one security as a chart loads it, and 999 in a row as the
// my-fund alert list does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// The reference: the same 999 files opened, read whole and closed, and their fields decoded into
// the store's arrays as they stand, with the paths built beforehand. Nothing else.
class RawRecords {
 public:
  RawRecords() {
    for (int code = FirstCode; code < FirstCode + Securities; ++code)
      paths_.push_back(*PriceFilePath(SharedFolder().Prefix(), static_cast<float>(code), PeriodDaily));
  }
  void ReadAll(BarStore& s) {
    for (const std::string& path : paths_) {
      const int fd = ::open(path.c_str(), O_RDONLY);
      const ssize_t n = fd < 0 ? 0 : ::read(fd, bytes_.data(), bytes_.size());
      if (fd >= 0) ::close(fd);
      for (int i = 1; i <= BarCapacity && i * PriceRecordLength <= size_t(n); ++i) {
        const std::byte* r = bytes_.data() + (i - 1) * PriceRecordLength;
        std::memcpy(&s.RawOpen[i], r, 4);
        std::memcpy(&s.RawHigh[i], r + 4, 4);
        std::memcpy(&s.RawLow[i], r + 8, 4);
        std::memcpy(&s.RawClose[i], r + 12, 4);
        std::memcpy(&s.Volume[i], r + 16, 8);
        std::memcpy(&s.SplitPercent[i], r + 24, 2);
      }
      benchmark::DoNotOptimize(s.Volume.data());
    }
  }

 private:
  std::vector<std::string> paths_;
  std::array<std::byte, (BarCapacity + 1) * PriceRecordLength> bytes_{};
};

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The full load of 999 securities, timed against the reference loop in the same iterations: the
// counter x_reference is the ratio of the two, reference_ms the reference's own time.
void BM_ReadPriceFileAndAdjust999(benchmark::State& state) {
  BarStore s;
  s.DataFolder = SharedFolder().Prefix();
  s.BarPeriod = PeriodDaily;
  RawRecords reference;
  BarStore raw;
  double full = 0, ref = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    reference.ReadAll(raw);
    const auto t1 = std::chrono::steady_clock::now();
    for (int code = FirstCode; code < FirstCode + Securities; ++code) {
      s.StockCode = static_cast<float>(code);
      ReadPriceFile(s);
      AdjustForSplits(s);
      benchmark::DoNotOptimize(s.AdjClose.data());
    }
    const auto t2 = std::chrono::steady_clock::now();
    ref += Milliseconds(t1 - t0);
    full += Milliseconds(t2 - t1);
    state.SetIterationTime(Milliseconds(t2 - t1) / 1000);
  }
  state.SetItemsProcessed(state.iterations() * Securities);
  state.counters["reference_ms"] = ref / static_cast<double>(state.iterations());
  state.counters["x_reference"] = full / ref;
}
BENCHMARK(BM_ReadPriceFileAndAdjust999)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace deriza
