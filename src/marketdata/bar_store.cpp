// Bar data store readers.
#include "marketdata/bar_store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/numbers.h"

namespace deriza {
namespace {

constexpr std::array<std::string_view, 3> PeriodLetters = {"d", "w", "m"};
constexpr std::array<std::string_view, 3> BarDateFiles = {"date.day", "date.wek", "date.mon"};

bool ValidPeriod(int16_t period) { return period >= PeriodDaily && period <= PeriodMonthly; }

// The last bar of a loop "for i = 1 to LastBar": the 32-bit counter rounds half to even, and a value
// beyond the store (set by some other routine) must never index outside it.
int BarLimit(float lastBar) { return std::clamp(CInt32(lastBar), 0, BarCapacity); }

// The volume formatted with "########.#" and read back. A whole number of up to 15 digits prints and
// reads back as itself, which spares the text round trip for the usual share counts.
double RoundVolume(double v) {
  if (v == 0) return 0;
  if (std::fabs(v) < 1e15 && v == std::floor(v)) return v;
  return TextValue(FormatPattern(v, "########.#"));
}

// The six arrays one price-file read fills.
struct PriceArrays {
  Series& Open;
  Series& High;
  Series& Low;
  Series& Close;
  SeriesD& Volume;
  SeriesI16& Split;
};

// A record that is cut short, or whose prices or volume are not numbers, is no bar: the suite's
// programs write neither, so none of its fields can be trusted, the split included.
bool IsSoundRecord(const PriceRecord& r, size_t bytesPresent) {
  return bytesPresent == PriceRecordLength && std::isfinite(r.Open) && std::isfinite(r.High) &&
         std::isfinite(r.Low) && std::isfinite(r.Close) && std::isfinite(r.Volume);
}

ReadResult ReadPrices(BarStore& s, float code, int16_t period, const PriceArrays& a, bool fillEmptyBars) {
  const auto path = PriceFilePath(s.DataFolder, code, period);
  if (!path) return {ReadStatus::BadPeriod, {}};
  ReadResult result{ReadStatus::Ok, *path};

  // A missing file reads as a file of empty bars, as opening it for random access would give,
  // but without leaving an empty file behind.
  const auto file = RecordFile::Open(*path, PriceRecordLength);
  if (!file) result.Status = ReadStatus::Missing;
  else if (file->RecordCount() < BarCapacity) result.Status = ReadStatus::Short;

  std::array<std::byte, PriceRecordLength> rec{};
  for (int i = 1; i <= BarCapacity; ++i) {
    const size_t present = file ? file->Read(i, rec) : 0;  // 0: beyond the end, a bar of zeros
    PriceRecord bar = DecodePriceRecord(rec);
    if (present != 0 && !IsSoundRecord(bar, present)) {
      bar = {};
      if (result.DamagedBars++ == 0) result.DamagedBar = i;
      result.Status = ReadStatus::Damaged;
    }
    a.Open[i] = bar.Open;
    a.High[i] = bar.High;
    a.Low[i] = bar.Low;
    a.Close[i] = bar.Close;
    a.Volume[i] = RoundVolume(bar.Volume);
    a.Split[i] = bar.SplitPercent;
  }

  for (int i = BarCapacity; i >= 1; --i) {
    if (a.Open[i] != 0 && a.High[i] != 0) {
      s.LastBar = static_cast<float>(i);
      break;
    }
  }
  const int last = BarLimit(s.LastBar);
  for (int i = 1; i <= last; ++i)
    if (a.Volume[i] == 0) a.Volume[i] = 1;

  if (fillEmptyBars) {
    for (int i = 2; i <= last; ++i) {
      if (a.Open[i] != 0) continue;
      a.Open[i] = a.Open[i - 1];
      a.High[i] = a.High[i - 1];
      a.Low[i] = a.Low[i - 1];
      a.Close[i] = a.Close[i - 1];
    }
  }

  int count = 0;
  for (int i = 1; i <= BarCapacity; ++i)
    if (a.Close[i] != 0) ++count;
  s.BarCount = static_cast<float>(count);

  int first = 1;
  while (first <= BarCapacity && a.Close[first] == 0) ++first;
  s.FirstBar = static_cast<float>(first);
  return result;
}

// Numbers 1..300 of a bar-date calendar into BarDate and, when wanted, BarDateFull.
ReadResult ReadDates(BarStore& s, std::string_view name, bool withFullDates) {
  ReadResult result{ReadStatus::Ok, s.DataFolder + std::string(name)};
  auto reader = FieldReader::Open(result.File);
  if (!reader) return {ReadStatus::Missing, result.File};
  for (int i = 1; i <= BarCapacity; ++i) {
    double d = 0;
    if (!reader->ReadNumber(d)) {
      // The rest of the calendar is unknown: no date rather than the previous calendar's.
      result.Status = ReadStatus::Short;
      for (int k = i; k <= BarCapacity; ++k) {
        s.BarDate[k] = 0;
        if (withFullDates) s.BarDateFull[k] = 0;
      }
      break;
    }
    s.BarDate[i] = F32(d);
    if (withFullDates) {
      const double yymmdd = s.BarDate[i];
      s.BarDateFull[i] = CInt32(yymmdd + (yymmdd > 700000 ? 19000000.0 : 20000000.0));
    }
  }
  return result;
}

}  // namespace

std::string ReadResultText(const ReadResult& result) {
  switch (result.Status) {
    case ReadStatus::Ok:
      return {};
    case ReadStatus::Missing:
      return "ファイルが見つかりません：" + result.File;
    case ReadStatus::Short:
      return "ファイルのデータが不足しています：" + result.File;
    case ReadStatus::BadPeriod:
      return "足の種類（日足・週足・月足）が正しくありません。";
    case ReadStatus::Damaged: {
      const std::string others =
          result.DamagedBars > 1 ? "ほか" + std::to_string(result.DamagedBars - 1) + "本" : "";
      return "ファイルのデータが壊れています：" + result.File + "\r\n" + std::to_string(result.DamagedBar) +
             "本目" + others + "の足のデータが正しくないため、データのない足として扱います。";
    }
  }
  return {};
}

std::optional<std::string> PriceFilePath(const std::string& folder, float code, int16_t period) {
  if (!ValidPeriod(period)) return std::nullopt;
  const std::string letter(PeriodLetters[static_cast<size_t>(period - 1)]);
  double q = IntPart(double(code) / 1000);
  if (double(code) - 1000 * q == 0) q -= 1;
  const std::string group = PlainNumber(q).substr(0, 1);
  const std::string digits = PlainNumber(code).substr(0, 4);
  return folder + letter + "/" + group + "/" + letter + digits;
}

ReadResult ReadDataFolder(BarStore& s, const std::filesystem::path& programFolder) {
  const std::filesystem::path path = programFolder.empty() ? "driver" : programFolder / "driver";
  auto reader = FieldReader::Open(path);
  if (!reader) return {ReadStatus::Missing, path.string()};
  std::string folder;
  if (!reader->ReadText(folder)) folder.clear();  // an empty setting is a setting
  s.DataFolder = folder;
  return {};
}

ReadResult ReadBarDates(BarStore& s) {
  if (!ValidPeriod(s.BarPeriod)) return {ReadStatus::BadPeriod, {}};
  return ReadDates(s, BarDateFiles[static_cast<size_t>(s.BarPeriod - 1)], true);
}

ReadResult ReadDailyDates(BarStore& s) { return ReadDates(s, BarDateFiles[0], false); }

ReadResult ReadPriceFile(BarStore& s) {
  return ReadPrices(s, s.StockCode, s.BarPeriod,
                    {s.RawOpen, s.RawHigh, s.RawLow, s.RawClose, s.Volume, s.SplitPercent}, true);
}

ReadResult ReadPriceFileInto(BarStore& s, float Code, Series& Open, Series& High, Series& Low, Series& Close,
                             SeriesD& Volume, SeriesI16& Split) {
  return ReadPrices(s, Code, s.BarPeriod, {Open, High, Low, Close, Volume, Split}, false);
}

ReadResult ReadDailyPriceFileInto(BarStore& s, float Code, Series& Open, Series& High, Series& Low, Series& Close,
                                  SeriesD& Volume, SeriesI16& Split) {
  return ReadPrices(s, Code, PeriodDaily, {Open, High, Low, Close, Volume, Split}, true);
}

void AdjustForSplits(BarStore& s) {
  for (int i = 1; i <= BarCapacity; ++i) {
    s.AdjOpen[i] = s.RawOpen[i];
    s.AdjHigh[i] = s.RawHigh[i];
    s.AdjLow[i] = s.RawLow[i];
    s.AdjClose[i] = s.RawClose[i];
  }
  // Latest split first: walking the bars downwards visits the splits in that order.
  for (int split = BarLimit(s.LastBar); split >= 1; --split) {
    if (s.SplitPercent[split] == 0) continue;
    const double base = 1.0 + s.SplitPercent[split] / 100.0;
    if (!(base > 0)) continue;
    const float factor = F32(1.0 / base);
    for (int i = split - 1; i >= 1; --i) {
      s.AdjOpen[i] = F32(double(s.AdjOpen[i]) * factor);
      s.AdjHigh[i] = F32(double(s.AdjHigh[i]) * factor);
      s.AdjLow[i] = F32(double(s.AdjLow[i]) * factor);
      s.AdjClose[i] = F32(double(s.AdjClose[i]) * factor);
    }
  }
}

PriceRecord DecodePriceRecord(std::span<const std::byte> bytes) {
  return {LoadF32(bytes, 0), LoadF32(bytes, 4),  LoadF32(bytes, 8),
          LoadF32(bytes, 12), LoadF64(bytes, 16), LoadI16(bytes, 24)};
}

std::string EncodePriceRecord(const PriceRecord& record) {
  std::array<std::byte, PriceRecordLength> bytes{};
  StoreF32(bytes, 0, record.Open);
  StoreF32(bytes, 4, record.High);
  StoreF32(bytes, 8, record.Low);
  StoreF32(bytes, 12, record.Close);
  StoreF64(bytes, 16, record.Volume);
  StoreI16(bytes, 24, record.SplitPercent);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string EncodePriceFile(std::span<const PriceRecord> bars) {
  std::string file;
  file.reserve(BarCapacity * PriceRecordLength);
  for (int i = 0; i < BarCapacity; ++i)
    file += EncodePriceRecord(i < static_cast<int>(bars.size()) ? bars[static_cast<size_t>(i)] : PriceRecord{});
  return file;
}

}  // namespace deriza
