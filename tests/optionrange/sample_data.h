#pragma once
// A small data folder for the option range window, written on the fly: Driver, holidays, the daily
// calendar and the daily and weekly price files of the Nikkei 225 average (code 1004).
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "marketdata/bar_store.h"
#include "platform/dates.h"
#include "platform/text.h"

namespace deriza::sample {

namespace fs = std::filesystem;

using Bar = PriceRecord;

inline void WriteText(const fs::path& path, const std::string& utf8) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << Utf8ToCp932(utf8);
}

// Bar i is bars[i - 1]; the file always holds 300 records.
inline void WritePrices(const fs::path& path, const std::vector<Bar>& bars) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << EncodePriceFile(bars);
}

inline constexpr int DailyBars = 287;      // the last daily bar, dated 2021/01/22 with close 28000
inline constexpr int WeeklyBars = 156;
inline constexpr int WeeklySplitBar = 150;  // a 100 % split near the end: raw prices before it are doubled

inline std::vector<Bar> DailyBarsOf(int count) {
  std::vector<Bar> bars;
  for (int i = 1; i <= count; ++i) {
    const float close = float(std::nearbyint(28000 + 500 * std::sin((i - count) / 7.0)));
    bars.push_back({close - 60, close + 120, close - 150, close, 8.0e8 + 1.0e6 * (i % 11)});
  }
  return bars;
}

inline std::vector<Bar> WeeklyBarsOf(int count, int splitBar) {
  std::vector<Bar> bars;
  for (int i = 1; i <= count; ++i) {
    const double scale = i < splitBar ? 2 : 1;
    const double close = 24000 + 1800 * std::sin(i / 8.0) + 900 * std::sin(i / 3.1) + 12 * i;
    const auto price = [&](double v) { return float(std::nearbyint(v) * scale); };
    Bar b{price(close - 150 * std::cos(i / 2.0)), price(close + 380), price(close - 420), price(close),
          4.0e9 + 1.5e8 * (i % 5)};
    if (i == splitBar) b.SplitPercent = 100;
    bars.push_back(b);
  }
  return bars;
}

// The daily calendar: weekdays ending with bar `lastBar` on 2021/01/22, 300 numbers in all.
inline std::string DailyDates(int lastBar) {
  Date d{2021, 1, 22};
  for (int i = lastBar; i > 1;) {
    d = AddDays(d, -1);
    if (Weekday(d) != 1 && Weekday(d) != 7) --i;
  }
  std::string text;
  for (int i = 1; i <= BarCapacity; ++i) {
    text += std::to_string((d.Year % 100) * 10000 + d.Month * 100 + d.Day) + "\r\n";
    do d = AddDays(d, 1);
    while (Weekday(d) == 1 || Weekday(d) == 7);
  }
  return text;
}

inline const char* const Holidays2021 = "1/1,1/2,1/3,1/11\r\n2/11,2/23,3/20,4/29\r\n5/3,5/4,5/5\r\n";

// A program folder with Driver and a data folder "data/" below it, removed when done.
class Folder {
 public:
  // `name` may be a parameterised test's name ("Test/0"): its slash must not make a subfolder that the
  // destructor would remove while leaving the folder above it behind.
  explicit Folder(std::string name) {
    for (char& c : name)
      if (c == '/') c = '_';
    root_ = fs::temp_directory_path() / ("deriza_optionrange_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(root_);
    fs::create_directories(Data());
  }
  ~Folder() { fs::remove_all(root_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const fs::path& Root() const { return root_; }
  fs::path Data() const { return root_ / "data"; }
  std::string DataFolder() const { return Data().string() + "/"; }

  // Everything the window reads.
  void WriteAll() {
    WriteText(root_ / "Driver", DataFolder() + "\r\n");
    WriteText(Data() / "holidays", Holidays2021);
    WriteText(Data() / "date.day", DailyDates(DailyBars));
    WritePrices(Data() / "d/1/d1004", DailyBarsOf(DailyBars));
    WritePrices(Data() / "w/1/w1004", WeeklyBarsOf(WeeklyBars, WeeklySplitBar));
  }
  void Remove(const fs::path& relative) { fs::remove(root_ / relative); }

 private:
  fs::path root_;
};

}  // namespace deriza::sample
