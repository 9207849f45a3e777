// The my-fund list: file, sorts, entry window and alert grid.
#include "stocklists/myfund.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "indicators/oscillators.h"
#include "indicators/series_primitives.h"
#include "indicators/trend_indicators.h"
#include "indicators/volume_structure.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "stocklists/stock_lists.h"

namespace deriza {
namespace {

constexpr std::string_view EntryErrorTitle = "マイファンド読み込みエラー";
constexpr std::string_view ListErrorTitle = "マイファンド一覧表エラー";
constexpr std::string_view NotRegisteredText = "銘柄が登録されていません。";
constexpr std::string_view WaitCaption = "マイファンド一覧表";
constexpr std::string_view WaitText = "読み込み中です。しばらくお待ち下さい。";
constexpr std::string_view HighMark = "◎";
constexpr std::string_view LowMark = "●";

// The alert grid's columns: code, name, entry date, entry price, close, price mark, volume, volume
// mark, indicator label, indicator mark.
constexpr int GridColumns = 10;

void CheckSlot(int slot) {
  if (slot < 0 || slot > MyFundCapacity)
    throw std::out_of_range("my-fund slot " + std::to_string(slot) + " is outside 0 to 999");
}

// The Yymmdd entry date as YY/MM/DD: digits 3-4, 5-6 and 7-8 of the eight-digit date widened at the
// 1980 pivot, so the six digits show with their leading zeros whatever the century.
std::string EntryDateText(float date) {
  const int32_t full = CInt32(double(date) + (date > 800000 ? 19000000.0 : 20000000.0));
  const std::string digits = std::to_string(full);
  auto mid = [&](size_t from) { return from < digits.size() ? digits.substr(from, 2) : std::string(); };
  return mid(2) + "/" + mid(4) + "/" + mid(6);
}

std::string NumberOrEmpty(float value) {
  return value == 0 ? std::string() : NumberText(value);
}

// A code the index does not hold is reported as such; a missing index file is reported by its name,
// since every stock of its group would otherwise be called unregistered.
void ReportIndexLookup(MessageBoxService& messages, const ReadResult& read, const StockIndexRecord& rec,
                       float code, std::string_view title) {
  if (!read)
    messages.Show(ReadResultText(read), title, MsgBoxStyle::OkOnly);
  else if (rec.Code != code)
    messages.Show(std::string(NotRegisteredText) + NumberText(code), title, MsgBoxStyle::OkOnly);
}

// "◎" when the upper bound is set and reached; otherwise "●" when the lower bound is set and
// reached. A set upper bound hides the lower one.
std::string_view BoundMark(float high, float low, float value) {
  if (high != 0) return high <= value ? HighMark : "";
  if (low != 0) return low >= value ? LowMark : "";
  return "";
}

// The watched indicators by kind 1 to 4: the label of the grid and the series whose value at the
// last bar is tested, computed into V (W is the work series).
struct WatchedIndicator {
  std::string_view Label;
  void (*Compute)(const BarStore& s, Series& W, Series& V);
};

constexpr std::array<WatchedIndicator, 4> WatchedIndicators = {{
    {"ｶｲﾘ",
     [](const BarStore& s, Series& W, Series& V) {
       CalcMovingAverage(s, 25, W, s.AdjClose);
       CalcDeviationPct(s, 25, s.AdjClose, W, V);
     }},
    {"ｻｲｺﾛ", [](const BarStore& s, Series& W,
                Series& V) { CalcPsychologicalLine(s, 2, W, V, 12, s.LastBar, s.AdjClose); }},
    {"RSI", [](const BarStore& s, Series&, Series& V) { CalcRsi(s, 15, 14, V, s.AdjClose); }},
    {"ﾜｺｰVR", [](const BarStore& s, Series&, Series& V) { CalcVolumeBalance(s, 6, V, 6, s.Volume); }},
}};

// The watched indicator of a kind; none unless the kind is exactly 1, 2, 3 or 4.
const WatchedIndicator* WatchedIndicatorOf(float kind) {
  for (size_t k = 0; k < WatchedIndicators.size(); ++k)
    if (kind == static_cast<float>(k + 1)) return &WatchedIndicators[k];
  return nullptr;
}

// One row of the alert grid, each cell written by selecting its column.
void WriteAlertRow(Grid& grid, int row, const MyFundEntry& e, const StockIndexRecord& rec, const BarStore& s,
                   bool hasPrices, const Series& V) {
  grid.SetRow(row);
  auto put = [&grid](int col, std::string_view text) {
    grid.SetCol(col);
    grid.SetText(std::string(text));
  };
  const int L = std::clamp(CInt32(s.LastBar), 0, BarCapacity);
  const WatchedIndicator* watched = WatchedIndicatorOf(e.IndicatorKind);
  put(1, NumberText(e.Code));
  put(2, StockNameText(rec));
  put(3, e.EntryDate == 0 ? std::string() : EntryDateText(e.EntryDate));
  put(4, NumberOrEmpty(e.EntryPrice));
  if (hasPrices) {
    const float close = s.RawClose[L];
    put(5, NumberText(close));
    put(6, BoundMark(e.PriceHigh, e.PriceLow, close));
    put(7, NumberText(TextValue(FormatPattern(s.Volume[L], "#######0.#"))));
    put(8, BoundMark(e.VolumeHigh, e.VolumeLow, F32(s.Volume[L])));
  } else {
    // No price file: no close to compare, so no figures and no alerts rather than marks against zeros.
    for (int col : {5, 6, 7, 8}) put(col, "");
  }
  put(9, watched ? watched->Label : "");
  if (watched) put(10, hasPrices && e.IndicatorLow <= V[L] && e.IndicatorHigh >= V[L] ? HighMark : "");
}

void FillAlertGrid(const MyFundList& f, BarStore& s, Grid& grid, MessageBoxService& messages) {
  // The grid needs rows 1 to 999 and columns 1 to 10 besides its headings; a smaller one grows.
  if (grid.Rows() < MyFundCapacity + 1) grid.SetRows(MyFundCapacity + 1);
  if (grid.Cols() < GridColumns + 1) grid.SetCols(GridColumns + 1);

  s.BarPeriod = PeriodDaily;
  StockIndexReader index(s);
  Series W{}, V{};
  for (int i = 1; i <= MyFundCapacity; ++i) {
    const MyFundEntry& e = f.MyFund[static_cast<size_t>(i)];
    // Empty slots leave StockCode alone, so that it names the security whose bars the store holds.
    if (e.Code == 0) continue;
    s.StockCode = e.Code;
    StockIndexRecord rec;
    ReportIndexLookup(messages, index.Read(s.StockCode, rec), rec, s.StockCode, ListErrorTitle);

    const ReadResult read = ReadPriceFile(s);
    AdjustForSplits(s);
    if (!read) messages.Show(ReadResultText(read), ListErrorTitle, MsgBoxStyle::OkOnly);
    const bool hasPrices = !read.NothingRead();

    // Each entry's indicator from its own bars only: a history too short for the window is tested
    // against 0, never against what the entry before left at that bar.
    W.fill(0);
    V.fill(0);
    if (const WatchedIndicator* watched = WatchedIndicatorOf(e.IndicatorKind); watched && hasPrices)
      watched->Compute(s, W, V);
    WriteAlertRow(grid, i, e, rec, s, hasPrices, V);
  }
}

}  // namespace

ReadResult ReadMyFundFile(MyFundList& f, const std::filesystem::path& Path) {
  // Slot 999 ends the file: nothing after it is read.
  const FileStart file = ReadFileStart(Path, MyFundEntryOffset(MyFundCapacity) + MyFundEntryLength);
  // The one read of the suite's files that creates its file: opening a missing list creates it
  // empty, as the suite's other programs do and rely on. Every other reader creates nothing, and
  // a path that is there but cannot be read is never touched.
  bool opened = file.Status == FileStatus::Ok;
  if (!opened && !FindFile(Path)) opened = WriteBytesAt(Path, 0, {});
  const std::span<const std::byte> bytes = std::as_bytes(std::span(file.Bytes));
  for (int i = 1; i <= MyFundCapacity; ++i) {
    std::array<std::byte, MyFundEntryLength> rec{};
    const uint64_t at = MyFundEntryOffset(i);
    if (at < bytes.size()) {
      const auto present = bytes.subspan(static_cast<size_t>(at));
      std::copy_n(present.begin(), std::min(present.size(), rec.size()), rec.begin());
    }
    MyFundEntry& e = f.MyFund[static_cast<size_t>(i)];
    for (size_t k = 0; k < MyFundFields.size(); ++k) e.*MyFundFields[k] = LoadF32(rec, 4 * k);
  }
  return opened ? ReadResult{ReadStatus::Ok, Path.string()} : FileReadResult(file.Status, Path.string());
}

bool WriteMyFundFile(const MyFundList& f, const std::filesystem::path& Path) {
  // Slots 1 to 999 lie back to back from byte 39: one write covers them all.
  std::vector<std::byte> bytes(MyFundEntryLength * MyFundCapacity);
  for (int i = 1; i <= MyFundCapacity; ++i) {
    const std::span<std::byte> rec(bytes.data() + MyFundEntryLength * static_cast<size_t>(i - 1),
                                   MyFundEntryLength);
    const MyFundEntry& e = f.MyFund[static_cast<size_t>(i)];
    for (size_t k = 0; k < MyFundFields.size(); ++k) StoreF32(rec, 4 * k, e.*MyFundFields[k]);
  }
  return WriteBytesAt(Path, MyFundEntryOffset(1), bytes);
}

void ClearMyFundSlot(MyFundList& f, int16_t Slot) {
  CheckSlot(Slot);
  f.MyFund[static_cast<size_t>(Slot)] = MyFundEntry{};
}

void SwapSingle(float& A, float& B) {
  const float t = A;
  A = B;
  B = t;
}

namespace {

void SwapEntries(MyFundEntry& a, MyFundEntry& b) {
  for (float MyFundEntry::*field : MyFundFields) SwapSingle(a.*field, b.*field);
}

// One iterative quicksort for both directions; `before(a, b)` says when code a goes before code b.
// Every pending sub-range on the stacks is disjoint from the others and holds at least two slots, so
// fewer than 500 are ever pending.
template <class Before>
void SortMyFund(MyFundList& f, Before before) {
  auto& a = f.MyFund;
  std::array<int16_t, MyFundCapacity + 1> stackLo{}, stackHi{};
  int depth = 0, lo = 1, hi = MyFundCapacity;
  for (;;) {
    int i = lo, j = hi;
    const float x = a[static_cast<size_t>(CInt32((lo + hi) / 2.0))].Code;
    for (;;) {
      while (before(a[static_cast<size_t>(i)].Code, x)) ++i;
      while (before(x, a[static_cast<size_t>(j)].Code)) --j;
      if (i >= j) break;
      SwapEntries(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
      ++i;
      --j;
    }
    if (i == j) {
      ++i;
      --j;
    }
    if (lo < j) {
      if (i < hi) {
        stackLo[static_cast<size_t>(depth)] = static_cast<int16_t>(lo);
        stackHi[static_cast<size_t>(depth)] = static_cast<int16_t>(j);
        ++depth;
        lo = i;
      } else {
        hi = j;
      }
    } else if (i < hi) {
      lo = i;
    } else {
      if (--depth < 0) return;
      lo = stackLo[static_cast<size_t>(depth)];
      hi = stackHi[static_cast<size_t>(depth)];
    }
  }
}

}  // namespace

void SortMyFundAscending(MyFundList& f) {
  SortMyFund(f, [](float a, float b) { return a < b; });
}

void SortMyFundDescending(MyFundList& f) {
  SortMyFund(f, [](float a, float b) { return a > b; });
}

void ClearMyFundInputs(const MyFundEntryWindow& w) {
  for (int i = 0; i < MyFundEntryWindow::ItemCount; ++i) w.txtitem(i).Text.clear();
}

void ShowMyFundEntry(const MyFundList& f, BarStore& s, const MyFundEntryWindow& w,
                     MessageBoxService& messages) {
  CheckSlot(f.MyFundSlot);
  const MyFundEntry& e = f.MyFund[static_cast<size_t>(f.MyFundSlot)];
  s.StockCode = e.Code;
  StockIndexRecord rec;
  if (s.StockCode != 0) {
    ReportIndexLookup(messages, StockIndexReader(s).Read(s.StockCode, rec), rec, s.StockCode,
                      EntryErrorTitle);
  }

  const bool empty = e.Code == 0;
  const std::array<std::string, MyFundEntryWindow::ItemCount> texts = {
      empty ? std::string() : NumberText(e.Code),
      empty ? std::string() : StockNameText(rec),
      e.EntryDate == 0 ? std::string() : EntryDateText(e.EntryDate),
      NumberOrEmpty(e.EntryPrice),
      NumberOrEmpty(e.VolumeHigh),
      NumberOrEmpty(e.VolumeLow),
      NumberOrEmpty(e.PriceHigh),
      NumberOrEmpty(e.PriceLow),
      NumberOrEmpty(e.IndicatorKind),
      NumberText(e.IndicatorLow),
      NumberText(e.IndicatorHigh),
  };
  for (int i = 0; i < MyFundEntryWindow::ItemCount; ++i) w.txtitem(i).Text = texts[static_cast<size_t>(i)];
  w.lblCounter.Caption = FormatPattern(f.MyFundSlot, "000/999番目");
}

void ShowMyFundList(const MyFundList& f, BarStore& s, const MyFundListWindow& list,
                    const MyFundWaitWindow& wait, MessageBoxService& messages) {
  wait.Window.Show();
  wait.Window.Caption = std::string(WaitCaption);
  wait.Label1.Caption = std::string(WaitText);
  wait.Window.Refresh();
  // The wait window goes also when a step fails, so that it never outlives the operation.
  try {
    FillAlertGrid(f, s, list.grdSht, messages);
  } catch (...) {
    wait.Window.Unload();
    throw;
  }
  wait.Window.Unload();
}

}  // namespace deriza
