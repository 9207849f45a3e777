// Arbitrary bytes as Driver, as a bar-date calendar and as a price file, read by the readers with an
// arbitrary period, code and earlier LastBar. Besides crashes, a broken store invariant aborts, and so
// does damage in the price file that the reader's result does not name.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_inputs.h"
#include "marketdata/bar_store.h"

using namespace deriza;

namespace {

void Check(bool invariant) {
  if (!invariant) std::abort();
}

// The damage a price file holds, found from its bytes alone: records of bars 1..300 that are cut short
// or hold a price or volume that is not a number.
struct Damage {
  int First = 0, Count = 0;
};
Damage DamageIn(const std::string& bytes) {
  Damage d;
  for (int i = 1; i <= BarCapacity; ++i) {
    const size_t start = static_cast<size_t>(i - 1) * PriceRecordLength;
    if (start >= bytes.size()) break;
    bool damaged = bytes.size() - start < PriceRecordLength;
    for (size_t at = 0; at < 16 && !damaged; at += 4) {
      float f;
      std::memcpy(&f, bytes.data() + start + at, 4);
      damaged = !std::isfinite(f);
    }
    double v = 0;
    if (!damaged) std::memcpy(&v, bytes.data() + start + 16, 8);
    if ((damaged || !std::isfinite(v)) && d.Count++ == 0) d.First = i;
  }
  return d;
}

// Random bytes seldom spell a value that is not a number; the input may put one into a price or the
// volume of a record that the file holds.
void PlantNotANumber(std::string& prices, uint16_t where) {
  const size_t records = prices.size() / PriceRecordLength;
  if (!(where & 1) || records == 0) return;
  const size_t field = (where >> 2) % 5, at = (where >> 5) % records * PriceRecordLength + field * 4;
  const float f = (where & 2) ? INFINITY : NAN;
  const double d = -double(f);
  if (field < 4)
    std::memcpy(prices.data() + at, &f, 4);
  else
    std::memcpy(prices.data() + at, &d, 8);
}

// What a price-file read leaves, whatever the file held; with no period to read, nothing changes.
// Every bar read is made of numbers, and the result names the damage that the bytes hold.
void CheckRead(const BarStore& s, const ReadResult& r, const Series& close, const SeriesD& volume,
               float lastBefore, float firstBefore, float countBefore, const Damage& damage) {
  auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  if (r.Status == ReadStatus::BadPeriod) {
    Check(same(s.LastBar, lastBefore) && same(s.FirstBar, firstBefore) && same(s.BarCount, countBefore));
    return;
  }
  Check(s.BarCount >= 0 && s.BarCount <= BarCapacity);
  Check(s.FirstBar >= 1 && s.FirstBar <= BarCapacity + 1);
  Check(same(s.LastBar, lastBefore) || (s.LastBar >= 1 && s.LastBar <= BarCapacity));
  for (int i = 1; i <= BarCapacity; ++i) Check(std::isfinite(close[i]) && std::isfinite(volume[i]));
  Check((r.Status == ReadStatus::Damaged) == (damage.Count > 0));
  Check(r.DamagedBar == damage.First && r.DamagedBars == damage.Count);
  if (r.Status != ReadStatus::Ok) Check(ReadResultText(r).find(r.File) != std::string::npos);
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
  const auto plant = in.ConsumeIntegral<uint16_t>();
  // The price file repeats the remaining bytes up to a length of the input's choosing, so that a
  // short input still spans every record and can end inside any of them.
  const auto length = in.ConsumeIntegralInRange<size_t>(0, (BarCapacity + 2) * PriceRecordLength);
  const std::string pattern = in.ConsumeRemainingBytesAsString();
  std::string prices(pattern.empty() ? 0 : length, '\0');
  for (size_t k = 0; k < prices.size(); ++k) prices[k] = pattern[k % pattern.size()];
  PlantNotANumber(prices, plant);

  const fuzz::InputFolder folder("readers");
  if (present & 1) folder.Write("Driver", driver);
  BarStore s;
  ReadDataFolder(s, folder.path());
  s.DataFolder = folder.DataFolder();  // the calendars and prices below are ours, wherever Driver points
  s.BarPeriod = period;
  s.StockCode = code;
  s.LastBar = lastBefore;

  if (present & 2)
    for (const char* name : {"date.day", "date.wek", "date.mon"}) folder.Write(name, dates);
  ReadBarDates(s);
  ReadDailyDates(s);

  const auto path = PriceFilePath(s.DataFolder, code, period);
  const auto daily = PriceFilePath(s.DataFolder, code, PeriodDaily);
  if (present & 4) {
    if (path) folder.Write(*path, prices);
    folder.Write(*daily, prices);
  }

  const Damage damage = (present & 4) ? DamageIn(prices) : Damage{};
  ReadResult r = ReadPriceFile(s);
  CheckRead(s, r, s.RawClose, s.Volume, lastBefore, 0, 0, damage);
  AdjustForSplits(s);
  Series o{}, h{}, l{}, c{};
  SeriesD v{};
  SeriesI16 sp{};
  BarStore before = s;
  r = ReadPriceFileInto(s, code, o, h, l, c, v, sp);
  CheckRead(s, r, c, v, before.LastBar, before.FirstBar, before.BarCount, damage);
  before = s;
  r = ReadDailyPriceFileInto(s, code, o, h, l, c, v, sp);
  CheckRead(s, r, c, v, before.LastBar, before.FirstBar, before.BarCount, damage);
  AdjustForSplits(s);
  return 0;
}
