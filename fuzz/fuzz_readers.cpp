// Arbitrary bytes as Driver, as a bar-date calendar and as a price file, read by the readers with an
// arbitrary period, code and earlier LastBar. Besides crashes, a broken store invariant aborts.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "marketdata/bar_store.h"

namespace fs = std::filesystem;
using namespace deriza;

namespace {

// The files of one input live in a folder of this process that is gone again after the input.
const fs::path& Folder() {
  static const fs::path folder = fs::temp_directory_path() / ("deriza_fuzz_readers_" + std::to_string(::getpid()));
  return folder;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void Check(bool invariant) {
  if (!invariant) std::abort();
}

// What a price-file read leaves, whatever the file held; with no period to read, nothing changes.
void CheckCounters(const BarStore& s, const ReadResult& r, float lastBefore, float firstBefore, float countBefore) {
  auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  if (r.Status == ReadStatus::BadPeriod) {
    Check(same(s.LastBar, lastBefore) && same(s.FirstBar, firstBefore) && same(s.BarCount, countBefore));
    return;
  }
  Check(s.BarCount >= 0 && s.BarCount <= BarCapacity);
  Check(s.FirstBar >= 1 && s.FirstBar <= BarCapacity + 1);
  Check(same(s.LastBar, lastBefore) || (s.LastBar >= 1 && s.LastBar <= BarCapacity));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto period = static_cast<int16_t>(in.ConsumeIntegralInRange<int>(-1, 4));
  const float code = in.ConsumeBool() ? in.ConsumeFloatingPoint<float>() : in.ConsumeIntegralInRange<int>(1000, 9999);
  const float lastBefore = in.ConsumeBool() ? in.ConsumeFloatingPoint<float>() : in.ConsumeIntegralInRange<int>(0, 300);
  const auto present = in.ConsumeIntegral<uint8_t>();  // which of the files exist at all
  const std::string driver = in.ConsumeRandomLengthString(256);
  const std::string dates = in.ConsumeRandomLengthString(4096);
  const std::string prices = in.ConsumeRemainingBytesAsString();

  const fs::path folder = Folder();
  if (present & 1) Write(folder / "Driver", driver);
  BarStore s;
  ReadDataFolder(s, folder);
  s.DataFolder = folder.string() + "/";  // the calendars and prices below are ours, wherever Driver points
  s.BarPeriod = period;
  s.StockCode = code;
  s.LastBar = lastBefore;

  if (present & 2)
    for (const char* name : {"date.day", "date.wek", "date.mon"}) Write(folder / name, dates);
  ReadBarDates(s);
  ReadDailyDates(s);

  const auto path = PriceFilePath(s.DataFolder, code, period);
  const auto daily = PriceFilePath(s.DataFolder, code, PeriodDaily);
  if (present & 4) {
    if (path) Write(*path, prices);
    Write(*daily, prices);
  }

  ReadResult r = ReadPriceFile(s);
  CheckCounters(s, r, lastBefore, 0, 0);
  AdjustForSplits(s);
  Series o{}, h{}, l{}, c{};
  SeriesD v{};
  SeriesI16 sp{};
  const BarStore before = s;
  r = ReadPriceFileInto(s, code, o, h, l, c, v, sp);
  CheckCounters(s, r, before.LastBar, before.FirstBar, before.BarCount);
  ReadDailyPriceFileInto(s, code, o, h, l, c, v, sp);
  AdjustForSplits(s);

  std::error_code ec;
  fs::remove_all(folder, ec);
  return 0;
}
