#pragma once
// Stock names from the stock-name index, the user's stock lists built into the host's stock list and
// into IDXUSER, the stepping of that list's selection, the market of a stock from the earnings file,
// and the fillers of the host's date lists and indicator list.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "platform/files.h"
#include "platform/ui/message_box.h"
#include "stocklists/myfund.h"

namespace deriza {

inline constexpr size_t StockIndexRecordLength = 20;
inline constexpr size_t StockNameLength = 16;
inline constexpr size_t EarningsRecordLength = 180;

using StockName = std::array<char, StockNameLength>;  // CP932 bytes, padded with blanks

inline constexpr StockName BlankStockName() {
  StockName name{};
  name.fill(' ');
  return name;
}

// One record of a stock-name index file ("index" + code-group digit) and of IDXUSER.
struct StockIndexRecord {
  float Code = 0;  // 0 in a record that holds no stock
  StockName Name = BlankStockName();
};

// The 16-byte name as text, trailing blanks included.
std::string StockNameText(const StockIndexRecord& rec);

// Reads of the stock-name index of DataFolder for a screen that looks up many codes in one go: each
// index file is read once, when its first code is looked up, and kept for the reader's life.
class StockIndexReader {
 public:
  explicit StockIndexReader(const BarStore& s) : s_(s) {}
  // The record that the index keeps for a code: record code - 1000 x (integer part of code / 1000) of
  // "index" + the code-group digit (the first digit of that integer part, so codes below 1000 lie in
  // index0), record 1000 of the group below for a multiple of 1000. A code with no such place (0,
  // negative) reads as a record that holds no stock, and a record beyond the end of its file as a
  // record of zeros. An index file that is missing or cannot be read also gives a record of zeros,
  // and the result says so (Missing, or what else stands there, naming the file).
  ReadResult Read(float code, StockIndexRecord& rec);

 private:
  const BarStore& s_;
  std::array<std::optional<RecordFile>, 10> files_;  // by code-group digit, once opened
};

// 1 when the index holds Code, with its record in Rec; 0 otherwise, with Code, Rec.Code 0 and a blank
// name. Read tells the caller when the code's index file is missing or cannot be read (then also 0).
int16_t LookUpStockName(const BarStore& s, float& Code, StockIndexRecord& Rec, ReadResult& Read);
// The same lookup for StockCode; txtName shows the record's name whether or not the codes agree.
int16_t LookUpCurrentStockName(const BarStore& s, TextBox& txtName, ReadResult& Read);

// Failure numbers of the list builders, shown in their messages' titles.
inline constexpr int16_t FileNotFoundError = 53;
inline constexpr int16_t InputPastEndError = 62;  // a field missing at the end of a text file
inline constexpr int16_t FileAccessError = 75;    // a file that cannot be read or written

// What stopped a list build; Number 0 when the build ran to its end.
struct ListBuildFailure {
  int16_t Number = 0;
  std::string File;
  explicit operator bool() const { return Number != 0; }
};

// Adds the stocks of the my-fund file "INPTMP" + MyFundNo (in programFolder, the current folder when
// empty) that the index holds to lstIndexDisp, numbered 1 to k, rewrites IDXUSER with their records
// and selects the list's first line. StockCode is the working code: it ends as the lookup left the
// code of slot 999. A missing my-fund file is created empty and adds nothing: no failure. A stock-name
// index file that is missing when one of the list's codes is looked up in it is a failure: the build
// stops there with StockCode holding that code, and the lines and IDXUSER records before it stay.
// LoadMyFundList shows a failure in a message box; LoadMyFundList2 returns it to the caller.
void LoadMyFundList(MyFundList& f, BarStore& s, const StockListWindow& w, MessageBoxService& messages,
                    const std::filesystem::path& programFolder = {});
[[nodiscard]] ListBuildFailure LoadMyFundList2(MyFundList& f, BarStore& s, const StockListWindow& w,
                                               const std::filesystem::path& programFolder = {});

// Adds every code and name pair of the user stock file "Myfund" + MyFundNo + ".txt" in DataFolder to
// lstIndexDisp, rewrites IDXUSER with them and selects the first line; a failure shows a message box,
// and the lines and records before it stay. LoadUserStockText2 is the same operation.
void LoadUserStockText(const MyFundList& f, const BarStore& s, const StockListWindow& w,
                       MessageBoxService& messages);
void LoadUserStockText2(const MyFundList& f, const BarStore& s, const StockListWindow& w,
                        MessageBoxService& messages);

// Dir 4 selects the line before, 5 the line after (nothing at either end), anything else keeps the
// line; the selected line then becomes txtIndexMake, and its code StockCode and txtCode.
void SelectIndexListItem(BarStore& s, const StockListWindow& w, const ChartWindow& chart,
                         MessageBoxService& messages, int16_t Dir);

// The market name of record Rec of "GYOSEKI.DAT" in DataFolder, "0" for an unknown market code, a
// record that does not exist or a missing file (Missing).
ReadResult GetMarketName(const BarStore& s, int16_t Rec, std::string& Name);

// The names of "SHIHYOQZ.NAM" (in programFolder, the current folder when empty) added to lstShihyo,
// entry n naming indicator number n. A missing file adds nothing (Missing).
ReadResult LoadIndicatorNames(const IndicatorPanel& p, const std::filesystem::path& programFolder = {});

// lstDate: BarDateFull of bars 1 to 300, no selection.
void FillDateList(const BarStore& s, const ChartWindow& chart);
// LstDate2: BarDate of bars 1 to 300 as six digits, the entry of LastBar selected.
void FillDateList2(const BarStore& s, ListBox& LstDate2);

}  // namespace deriza
