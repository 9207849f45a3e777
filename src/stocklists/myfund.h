#pragma once
// The my-fund list: the user's watch list of up to 999 stocks, each with the date and price at which
// it was entered, alert bounds for volume and close, and one watched indicator with its alert range.
// The list lives in memory (MyFundList), is read from and written to a my-fund file, sorts by code,
// and shows itself on the host's entry window and alert grid.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "platform/ui/message_box.h"

namespace deriza {

inline constexpr int MyFundCapacity = 999;
// Bytes of one entry in the file: ten 32-bit floats.
inline constexpr size_t MyFundEntryLength = 40;

// Slot i lies at byte 40 x i - 1, so the file's first 39 bytes belong to no entry.
inline constexpr uint64_t MyFundEntryOffset(int slot) {
  return MyFundEntryLength * static_cast<uint64_t>(slot) - 1;
}

struct MyFundEntry {
  float Code = 0;       // 0 marks an empty slot
  float EntryDate = 0;  // Yymmdd
  float EntryPrice = 0;
  float VolumeHigh = 0;  // 0 = no bound
  float VolumeLow = 0;
  float PriceHigh = 0;
  float PriceLow = 0;
  float IndicatorKind = 0;  // 1 to 4, anything else watches nothing
  float IndicatorLow = 0;
  float IndicatorHigh = 0;
};

// The fields in file order; an entry moves and is stored field by field in this order.
inline constexpr std::array<float MyFundEntry::*, 10> MyFundFields = {
    &MyFundEntry::Code,          &MyFundEntry::EntryDate,     &MyFundEntry::EntryPrice,
    &MyFundEntry::VolumeHigh,    &MyFundEntry::VolumeLow,     &MyFundEntry::PriceHigh,
    &MyFundEntry::PriceLow,      &MyFundEntry::IndicatorKind, &MyFundEntry::IndicatorLow,
    &MyFundEntry::IndicatorHigh,
};

struct MyFundList {
  // Slots 1 to 999; slot 0 is a real but unused cell, as bar 0 is in the series.
  std::array<MyFundEntry, MyFundCapacity + 1> MyFund{};
  int16_t MyFundSlot = 0;  // the slot ShowMyFundEntry shows (set by the host)
  int16_t MyFundNo = 0;    // the number of the list files INPTMP<n> and Myfund<n>.txt (set by the host)
  int16_t MyFundMode = 0;  // 1: the host's stock list shows my-fund entries (set by the host)
};

// Entries 1 to 999 of the my-fund file at Path into MyFund. Entries beyond the end of a short file
// read as empty. A missing file is created empty, the one read that creates a file, and reads as an
// empty list; Missing when the file can be neither read nor created, and what stands there when that
// is no file to read (a folder, say, which is left as it is); the list then reads as empty.
ReadResult ReadMyFundFile(MyFundList& f, const std::filesystem::path& Path);
// Slots 1 to 999 into the file at Path (created when missing); its other bytes stay as they were.
// False when the file cannot be written.
bool WriteMyFundFile(const MyFundList& f, const std::filesystem::path& Path);

// All ten fields of the slot to 0. A slot outside 0 to 999 throws std::out_of_range.
void ClearMyFundSlot(MyFundList& f, int16_t Slot);

// Iterative quicksort of slots 1 to 999 by Code, smallest first (empty slots first) or largest first
// (empty slots last). Not stable: entries with equal codes take the order the partitioning gives.
void SortMyFundAscending(MyFundList& f);
void SortMyFundDescending(MyFundList& f);
void SwapSingle(float& A, float& B);

// Empties txtitem(0) to txtitem(10).
void ClearMyFundInputs(const MyFundEntryWindow& w);

// Slot MyFundSlot in the entry window; StockCode becomes its code. A code that the stock-name index
// does not hold, or whose index file is missing, is reported and the entry is shown all the same. A
// slot outside 0 to 999 throws std::out_of_range.
void ShowMyFundEntry(const MyFundList& f, BarStore& s, const MyFundEntryWindow& w,
                     MessageBoxService& messages);

// The alert grid: one row per non-empty slot comparing the latest daily bar of the stock with the
// entry's bounds; a code missing from the index, a missing index file and a missing price file are
// reported and the list goes on. Leaves BarPeriod at 1 and the store loaded with the last entry's
// daily bars.
void ShowMyFundList(const MyFundList& f, BarStore& s, const MyFundListWindow& list,
                    const MyFundWaitWindow& wait, MessageBoxService& messages);

}  // namespace deriza
