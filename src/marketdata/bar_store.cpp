// Bar data store readers.
#include "marketdata/bar_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace deriza {
namespace {

constexpr std::array<std::string_view, 3> PeriodLetters = {"d", "w", "m"};
constexpr std::array<std::string_view, 3> BarDateFiles = {"date.day", "date.wek", "date.mon"};

bool ValidPeriod(int16_t period) { return period >= PeriodDaily && period <= PeriodMonthly; }

// The last bar of a loop "for i = 1 to LastBar": the 32-bit counter rounds half to even, and a value
// beyond the store (set by some other routine) must never index outside it.
int BarLimit(float lastBar) { return std::clamp(CInt32(lastBar), 0, BarCapacity); }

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
  // Anything else under the name that is no file to read does the same, and the result says what.
  const RecordFile file = RecordFile::Open(*path, PriceRecordLength, BarCapacity);
  if (!file)
    result = FileReadResult(file.Status(), *path);
  else if (file.RecordCount() < BarCapacity)
    result.Status = ReadStatus::Short;

  for (int i = 1; i <= BarCapacity; ++i) {
    // No bytes: beyond the end, a bar of zeros.
    const std::span<const std::byte> rec = file.Bytes(i);
    PriceRecord bar = DecodePriceRecord(rec);
    if (!rec.empty() && !IsSoundRecord(bar, rec.size())) {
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

// Numbers 1..300 of a bar-date calendar into BarDate and, when wanted, BarDateFull. A calendar whose
// numbers run past the bound is no calendar: nothing of it is taken.
ReadResult ReadDates(BarStore& s, std::string_view name, bool withFullDates) {
  ReadResult result{ReadStatus::Ok, s.DataFolder + std::string(name)};
  FieldReader reader = FieldReader::Open(result.File, TextFileLimit);
  if (!reader) return FileReadResult(reader.Status(), result.File);
  Series dates{};
  int count = 0;
  for (double d = 0; count < BarCapacity && reader.ReadNumber(d);)
    dates[static_cast<size_t>(++count)] = F32(d);
  if (!reader) return FileReadResult(reader.Status(), result.File);
  // The rest of a short calendar is unknown: no date rather than the previous calendar's.
  if (count < BarCapacity) result.Status = ReadStatus::Short;
  for (int i = 1; i <= BarCapacity; ++i) {
    s.BarDate[i] = dates[i];
    if (withFullDates) {
      const double yymmdd = s.BarDate[i];
      s.BarDateFull[i] = i <= count ? CInt32(yymmdd + (yymmdd > 700000 ? 19000000.0 : 20000000.0)) : 0;
    }
  }
  return result;
}

// A character of three bytes or more in well-formed UTF-8: the lead bytes of such characters with the
// range that their second byte must lie in (which rules out overlong forms, surrogates and code
// points past U+10FFFF); every further byte is a continuation byte 80..BF.
struct Utf8Lead {
  unsigned char First, Last;
  size_t Length;
  unsigned char SecondLow, SecondHigh;
};
constexpr std::array<Utf8Lead, 8> Utf8Leads = {{
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
}};

// Well-formed UTF-8 that holds a character of three bytes or more. Shift_JIS text is almost never
// well-formed UTF-8: its commonest lead bytes (81..9F: kana, symbols, the first level of kanji) are
// UTF-8 continuation bytes, which cannot begin a character. Two-byte UTF-8 characters are left out:
// they are pairs of half-width katakana in CP932, a plausible Japanese folder name.
bool IsWideUtf8(std::string_view bytes) {
  bool wide = false;
  for (size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const auto lead = std::find_if(Utf8Leads.begin(), Utf8Leads.end(),
                                   [c](const Utf8Lead& l) { return c >= l.First && c <= l.Last; });
    if (lead == Utf8Leads.end() || bytes.size() - i < lead->Length) return false;
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    if (second < lead->SecondLow || second > lead->SecondHigh) return false;
    for (size_t k = 2; k < lead->Length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    wide = wide || lead->Length >= 3;
    i += lead->Length;
  }
  return wide;
}

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";  // what a byte that is no CP932 becomes

bool IsShiftJisSetting(std::string_view bytes) {
  return !bytes.starts_with(Utf8ByteOrderMark) && !IsWideUtf8(bytes) &&
         Cp932ToUtf8(bytes).find(ReplacementCharacter) == std::string::npos;
}

// The statuses whose message is a statement and the file's name.
struct StatusText {
  ReadStatus Status;
  std::string_view Text;
};
constexpr std::array<StatusText, 10> FileStatusTexts = {{
    {ReadStatus::Missing, "ファイルが見つかりません："},
    {ReadStatus::Short, "ファイルのデータが不足しています："},
    {ReadStatus::Folder, "ファイルの代わりにフォルダーがあります："},
    {ReadStatus::Pipe, "ファイルの代わりに名前付きパイプがあります："},
    {ReadStatus::Device, "ファイルの代わりにデバイスがあります："},
    {ReadStatus::Special, "ファイルの代わりに特殊なファイル（ソケットなど）があります："},
    {ReadStatus::Denied, "ファイルを読む権限がありません："},
    {ReadStatus::Unreadable, "ファイルを開けないか、読み込み中にエラーが起きました："},
    {ReadStatus::TooLarge, "ファイルが大きすぎて、このデータのファイルとして読み込めません："},
    {ReadStatus::NotShiftJis, "設定ファイルが Mirvane の文字コード（Shift_JIS）で書かれていません："},
}};

struct FileStatusRead {
  FileStatus File;
  ReadStatus Read;
};
constexpr std::array<FileStatusRead, 9> ReadStatusOfFile = {{
    {FileStatus::Ok, ReadStatus::Ok},
    {FileStatus::Missing, ReadStatus::Missing},
    {FileStatus::Folder, ReadStatus::Folder},
    {FileStatus::Pipe, ReadStatus::Pipe},
    {FileStatus::Device, ReadStatus::Device},
    {FileStatus::Special, ReadStatus::Special},
    {FileStatus::Denied, ReadStatus::Denied},
    {FileStatus::Unreadable, ReadStatus::Unreadable},
    {FileStatus::TooLarge, ReadStatus::TooLarge},
}};

constexpr std::array<uint64_t, 18> Pow10 = [] {
  std::array<uint64_t, 18> p{};
  p[0] = 1;
  for (size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}();

// The text form rounds the value to 15 significant digits, half to even on its exact binary value
// (as printf does), then to one decimal, half away from zero, and the text reads back as the double
// nearest to that decimal. Below 1e15 the same steps run here on the binary digits, exactly: with
// a = m / 2^shift and 10^(14 - p) <= a < 10^(15 - p), the 15 digits are K = m × 10^p / 2^shift
// rounded, and the tenths N = K / 10^(p - 1) rounded. N / 10 in double is then the nearest double to
// the decimal, as the read-back gives. Larger values and non-numbers take the text.
double RoundByDigits(double v) {
  const double a = std::fabs(v);
  if (!(a < 1e15)) return TextValue(FormatPattern(v, "########.#"));
  if (a < 0.01) return 0;  // 0.01 at most after 15 digits, then 0

  const auto bits = std::bit_cast<uint64_t>(a);
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int e2 = static_cast<int>(bits >> 52) - 1023;  // 2^e2 <= a < 2^(e2 + 1), -7 <= e2 < 50
  const int shift = 52 - e2;                           // a = m / 2^shift, 3 <= shift <= 59
  // floor(log10 a) is floor(e2 log10 2) or one more; the whole part of a × 10^p tells which.
  int p = 14 - ((e2 * 1233) >> 12);
  using U128 = unsigned __int128;
  U128 x = U128{m} * Pow10[static_cast<size_t>(p)];
  if ((x >> shift) >= Pow10[15]) x = U128{m} * Pow10[static_cast<size_t>(--p)];

  uint64_t digits = static_cast<uint64_t>(x >> shift);
  const U128 rest = x - (U128{digits} << shift), half = U128{1} << (shift - 1);
  if (rest > half || (rest == half && (digits & 1))) ++digits;

  if (p == 0) return v < 0 ? -double(digits) : double(digits);  // no decimal among the 15 digits
  const uint64_t tenths =
      p == 1 ? digits : (digits + 5 * Pow10[static_cast<size_t>(p - 2)]) / Pow10[static_cast<size_t>(p - 1)];
  if (tenths == 0) return 0;
  const double r = double(tenths) / 10;
  return v < 0 ? -r : r;
}

}  // namespace

double RoundVolume(double v) {
  // A whole number of up to 15 digits is its own text: the usual share count takes no rounding.
  const double a = std::fabs(v);
  if (a < 1e15 && double(static_cast<int64_t>(a)) == a) return v == 0 ? 0 : v;
  return RoundByDigits(v);
}

ReadResult FileReadResult(FileStatus status, std::string file) {
  const auto row = std::find_if(ReadStatusOfFile.begin(), ReadStatusOfFile.end(),
                                [status](const FileStatusRead& r) { return r.File == status; });
  return {row == ReadStatusOfFile.end() ? ReadStatus::Unreadable : row->Read, std::move(file)};
}

std::string ReadResultText(const ReadResult& result) {
  switch (result.Status) {
    case ReadStatus::Ok:
      return {};
    case ReadStatus::BadPeriod:
      return "足の種類（日足・週足・月足）が正しくありません。";
    case ReadStatus::Damaged: {
      const std::string others =
          result.DamagedBars > 1 ? "ほか" + std::to_string(result.DamagedBars - 1) + "本" : "";
      return "ファイルのデータが壊れています：" + result.File + "\r\n" + std::to_string(result.DamagedBar) +
             "本目" + others + "の足のデータが正しくないため、データのない足として扱います。";
    }
    default: {
      const auto row = std::find_if(FileStatusTexts.begin(), FileStatusTexts.end(),
                                    [&](const StatusText& t) { return t.Status == result.Status; });
      return row == FileStatusTexts.end() ? std::string() : std::string(row->Text) + result.File;
    }
  }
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

ReadResult ReadSettingFile(const std::filesystem::path& file, std::string& field) {
  FieldReader reader = FieldReader::Open(file, TextFileLimit);
  std::string bytes;
  if (!reader.ReadCp932(bytes)) bytes.clear();  // an empty setting is a setting
  if (!reader) return FileReadResult(reader.Status(), file.string());
  if (!IsShiftJisSetting(bytes)) return {ReadStatus::NotShiftJis, file.string()};
  field = Cp932ToUtf8(bytes);
  return {};
}

ReadResult ReadDataFolder(BarStore& s, const std::filesystem::path& programFolder) {
  const std::filesystem::path path = programFolder.empty() ? "driver" : programFolder / "driver";
  return ReadSettingFile(path, s.DataFolder);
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
