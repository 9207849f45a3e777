#pragma once
// The bar data store: one security, one bar period, as loaded by the readers.
// Every calculation of the analysis library reads the store of the last load.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "marketdata/series.h"
#include "platform/files.h"

namespace deriza {

inline constexpr float Nikkei225Code = 1004;
inline constexpr float FirstStockCode = 1301;
inline constexpr int16_t PeriodDaily = 1;
inline constexpr int16_t PeriodWeekly = 2;
inline constexpr int16_t PeriodMonthly = 3;

// Bytes of one price-file record: open, high, low, close (32-bit), volume (64-bit), split (16-bit).
inline constexpr size_t PriceRecordLength = 26;

// One bar of a price file as stored.
struct PriceRecord {
  float Open = 0, High = 0, Low = 0, Close = 0;
  double Volume = 0;
  int16_t SplitPercent = 0;  // 0 = no split on this bar
};
// A record from its bytes; bytes missing at the end read as zeros.
PriceRecord DecodePriceRecord(std::span<const std::byte> bytes);
// The 26 bytes of a record.
std::string EncodePriceRecord(const PriceRecord& record);
// A whole price file of 300 records: bar i holds bars[i - 1], bars beyond the list are empty. The
// suite's data programs write these files; here the sample generator and the tests do.
std::string EncodePriceFile(std::span<const PriceRecord> bars);

struct BarStore {
  std::string DataFolder;  // put directly in front of every data-file name; ends with '/'

  Series RawOpen{}, RawHigh{}, RawLow{}, RawClose{};
  SeriesD Volume{};
  SeriesI16 SplitPercent{};
  Series AdjOpen{}, AdjHigh{}, AdjLow{}, AdjClose{};
  Series BarDate{};        // Yymmdd
  SeriesI32 BarDateFull{};  // Yyyymmdd

  float LastBar = 0;
  float FirstBar = 0;
  float BarCount = 0;

  float StockCode = 0;
  int16_t BarPeriod = 0;
};

// What a reader found. The data files are written by sibling programs and may be missing, cut
// short or damaged; a reader never stops the program for that but says so, and the caller shows the
// text.
enum class ReadStatus {
  Ok,
  Missing,    // the file does not exist (nothing is created)
  Short,      // the file ends before the 300th bar; the missing bars read as zeros
  BadPeriod,  // BarPeriod is not 1, 2 or 3: there is no file to read and the store is untouched
  // A price record is cut short or holds a price or volume that is not a number (NaN, infinity):
  // such a record is no bar and reads as an empty one, filled like any empty bar. Damaged wins over
  // Short: a record cut short always ends the file early as well, and the bars after it read as
  // zeros just as in a short file.
  Damaged,
  // What stands under the name is no file to read, or not one that the reader can take. A reader
  // treats it as it treats a missing file, and says what it is.
  Folder,       // a folder
  Pipe,         // a named pipe
  Device,       // a device
  Special,      // a socket or another kind of file without bytes
  Denied,       // a file that may not be read
  Unreadable,   // a file that the system fails to open or to read
  TooLarge,     // a text file whose fields run past anything the format can hold
  NotShiftJis,  // a settings file that is not in the suite's encoding (written as UTF-8, say)
};

struct ReadResult {
  ReadStatus Status = ReadStatus::Ok;
  std::string File;     // the file the status is about (empty for BadPeriod)
  int DamagedBar = 0;   // Damaged: the first bar read as empty for damage (1..300); 0 otherwise
  int DamagedBars = 0;  // Damaged: how many bars were
  bool ok() const { return Status == ReadStatus::Ok; }
  explicit operator bool() const { return ok(); }
  // No file was read: no period, or no file to read under the name (missing, or one that a reader
  // treats so). The reader left its arrays as it leaves them for a missing file.
  bool NothingRead() const {
    return Status != ReadStatus::Ok && Status != ReadStatus::Short && Status != ReadStatus::Damaged;
  }
};

// The result of a read of `file` that found `status`.
ReadResult FileReadResult(FileStatus status, std::string file);

// A stored volume as the price-file readers keep it: formatted with "########.#" and read back as a
// number (computed without the text where that gives the same double).
double RoundVolume(double v);

// A message for the user that names the file and what is wrong with it; empty for Ok.
std::string ReadResultText(const ReadResult& result);

// The price file of a code and bar period below `folder`: L/G/LC with L the period letter, G the
// code-group digit and C the first four characters of the code. Empty for a period outside 1..3.
std::optional<std::string> PriceFilePath(const std::string& folder, float code, int16_t period);

// The first field of a settings file (Driver, XDriver) into `field`, when the file holds one in the
// suite's encoding. A settings file is one Shift_JIS line; one that begins with the UTF-8 byte-order
// mark, holds bytes that are no CP932 characters, or reads as UTF-8 text with a character of three
// bytes or more (every kana, kanji and full-width form in UTF-8) is NotShiftJis: read as CP932 it
// would give a garbled folder. `field` is left as it was unless the result is Ok.
ReadResult ReadSettingFile(const std::filesystem::path& file, std::string& field);

// The first field of `Driver` in `programFolder` (the current folder when empty) into DataFolder.
// A Driver that is missing or gives no setting (ReadSettingFile) leaves DataFolder as it was.
ReadResult ReadDataFolder(BarStore& s, const std::filesystem::path& programFolder = {});

// The bar-date calendar of BarPeriod into BarDate and BarDateFull (bars 1..300). A missing file
// leaves both as they were, and so does one that gives no calendar (NothingRead); numbers missing
// from a short file give 0 in both. What follows the 300th number is never read.
ReadResult ReadBarDates(BarStore& s);
// "date.day" into BarDate only, whatever BarPeriod is.
ReadResult ReadDailyDates(BarStore& s);

// The price file of StockCode and BarPeriod into the raw prices, Volume and SplitPercent, with
// empty bars filled from the bar before; sets LastBar, BarCount and FirstBar. A missing file, and
// anything else under the name that is no file to read, reads as a file of empty bars, a damaged
// record as an empty bar; what follows the 300th record is never read. Does not adjust for splits:
// call AdjustForSplits after it.
ReadResult ReadPriceFile(BarStore& s);
// The price file of Code and BarPeriod into the caller's arrays (bars 1..300), without filling
// empty bars; the store's LastBar, BarCount and FirstBar are set from those arrays.
ReadResult ReadPriceFileInto(BarStore& s, float Code, Series& Open, Series& High, Series& Low, Series& Close,
                             SeriesD& Volume, SeriesI16& Split);
// As ReadPriceFileInto for the daily file of Code whatever BarPeriod is, with empty bars filled.
ReadResult ReadDailyPriceFileInto(BarStore& s, float Code, Series& Open, Series& High, Series& Low, Series& Close,
                                  SeriesD& Volume, SeriesI16& Split);

// The adjusted prices from the raw ones, each split up to LastBar scaling every earlier bar,
// the latest split first.
void AdjustForSplits(BarStore& s);

}  // namespace deriza
