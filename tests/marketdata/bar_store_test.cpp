#include "marketdata/bar_store.h"
#include "support/large_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace deriza {
namespace fs = std::filesystem;
namespace {

struct Bar {
  int Index;
  float Open, High, Low, Close;
  double Volume;
  int16_t Split = 0;
};

std::string Record(const Bar& b) {
  return EncodePriceRecord({b.Open, b.High, b.Low, b.Close, b.Volume, b.Split});
}

class BarStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { s_.DataFolder = dir_.string() + "/"; }

  void WriteBytes(const fs::path& name, const std::string& bytes) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // A price file of `records` whole records (bars not listed are zero), cut to `bytes` when given.
  void WritePrices(const std::string& name, const std::vector<Bar>& bars, int records = BarCapacity,
                   size_t bytes = std::string::npos) {
    std::string file(static_cast<size_t>(records) * PriceRecordLength, '\0');
    for (const Bar& b : bars)
      if (b.Index <= records)
        file.replace(static_cast<size_t>(b.Index - 1) * PriceRecordLength, PriceRecordLength, Record(b));
    WriteBytes(name, file.substr(0, bytes));
  }
  // A calendar whose first numbers are `head`, then 300101, 300102, ... up to `count` numbers.
  void WriteDates(const std::string& name, std::vector<int> head, int count = BarCapacity) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      const int d = i < static_cast<int>(head.size()) ? head[static_cast<size_t>(i)] : 300101 + i;
      text += std::to_string(d) + (i % 10 == 9 ? "\r\n" : ",");
    }
    WriteBytes(name, text);
  }

  TempFolder temp_{"deriza_bars"};
  fs::path dir_ = temp_.path();
  BarStore s_;
};

// ---- paths ----------------------------------------------------------------------------------------

TEST(PriceFilePathTest, GroupDigitAndPeriodLetter) {
  struct Case {
    float Code;
    int16_t Period;
    const char* Path;
  };
  const Case cases[] = {
      {1004, 1, "D/d/1/d1004"}, {1004, 2, "D/w/1/w1004"}, {1301, 1, "D/d/1/d1301"}, {2000, 3, "D/m/1/m2000"},
      {2001, 1, "D/d/2/d2001"}, {9999, 2, "D/w/9/w9999"}, {1000, 1, "D/d/0/d1000"}, {8411.5f, 1, "D/d/8/d8411"},
  };
  for (const Case& c : cases) EXPECT_EQ(PriceFilePath("D/", c.Code, c.Period).value_or("-"), c.Path) << c.Code;
  EXPECT_FALSE(PriceFilePath("D/", 1004, 0));
  EXPECT_FALSE(PriceFilePath("D/", 1004, 4));
}

// ---- price files ----------------------------------------------------------------------------------

// Bars 1 and 2 empty, 3 to 287 full, bar 150 with open 0 but a close, bar 290 with a high only,
// a zero volume inside and after the data, a split on bar 200.
std::vector<Bar> TypicalFile() {
  std::vector<Bar> bars;
  for (int i = 3; i <= 287; ++i) {
    const float p = 1000.0f + static_cast<float>(i);
    bars.push_back({i, p, p + 5, p - 5, p + 1, 100.0 * i});
  }
  bars[150 - 3] = {150, 0, 1160, 1140, 25000, 700};
  bars[100 - 3].Volume = 0;
  bars[200 - 3].Split = 100;
  bars.push_back({290, 0, 55, 0, 0, 0});
  bars.push_back({295, 0, 0, 0, 0, 0});
  return bars;
}

enum class Reader { Store, Into, DailyInto };

// Each of the three price-file readers on the file of 1301, with the arrays that it fills.
class PriceReaderTest : public BarStoreTest, public ::testing::WithParamInterface<Reader> {
 protected:
  void SetUp() override {
    BarStoreTest::SetUp();
    for (auto* a : {&o_, &h_, &l_, &c_}) a->fill(-7);
    v_.fill(-7);
    sp_.fill(-7);
    s_.RawOpen.fill(-3);
  }
  ReadResult Run() {
    const Reader reader = GetParam();
    s_.BarPeriod = reader == Reader::DailyInto ? PeriodWeekly : PeriodDaily;  // the daily variant ignores it
    s_.StockCode = reader == Reader::Store ? 1301 : 9999;
    switch (reader) {
      case Reader::Store:
        return ReadPriceFile(s_);
      case Reader::Into:
        return ReadPriceFileInto(s_, 1301, o_, h_, l_, c_, v_, sp_);
      case Reader::DailyInto:
        return ReadDailyPriceFileInto(s_, 1301, o_, h_, l_, c_, v_, sp_);
    }
    return {};
  }
  bool store() const { return GetParam() == Reader::Store; }
  bool fills() const { return GetParam() != Reader::Into; }
  const Series& O() const { return store() ? s_.RawOpen : o_; }
  const Series& H() const { return store() ? s_.RawHigh : h_; }
  const Series& L() const { return store() ? s_.RawLow : l_; }
  const Series& C() const { return store() ? s_.RawClose : c_; }
  const SeriesD& V() const { return store() ? s_.Volume : v_; }
  const SeriesI16& SP() const { return store() ? s_.SplitPercent : sp_; }

  Series o_, h_, l_, c_;
  SeriesD v_;
  SeriesI16 sp_;
};

TEST_P(PriceReaderTest, CountersVolumesAndFilling) {
  WritePrices("d/1/d1301", TypicalFile());
  const ReadResult r = Run();
  ASSERT_TRUE(r) << ReadResultText(r);
  const bool store = this->store();
  const Series& O = this->O();
  const Series& H = this->H();
  const Series& C = this->C();
  const SeriesD& V = this->V();
  const SeriesI16& SP = this->SP();

  EXPECT_EQ(s_.LastBar, 287);  // bar 290 has a high but no open
  EXPECT_EQ(s_.FirstBar, 3);
  EXPECT_EQ(s_.BarCount, 285);
  EXPECT_EQ(V[100], 1);  // a stored 0 up to LastBar
  EXPECT_EQ(V[1], 1);
  EXPECT_EQ(V[290], 0);  // and beyond it stays 0
  EXPECT_EQ(V[150], 700);
  EXPECT_EQ(SP[200], 100);
  EXPECT_EQ(C[1], 0);  // leading empty bars stay empty
  EXPECT_EQ(O[2], 0);
  EXPECT_EQ(H[290], 55);

  if (!fills()) {  // kept as read
    EXPECT_EQ(O[150], 0);
    EXPECT_EQ(H[150], 1160);
    EXPECT_EQ(C[150], 25000);
  } else {  // all four prices of bar 149
    EXPECT_EQ(O[150], 1149);
    EXPECT_EQ(H[150], 1154);
    EXPECT_EQ(C[150], 1150);
  }
  // Only bars 1 to 300 of the arrays read into are written.
  EXPECT_EQ(O[0], store ? -3 : -7);
  EXPECT_EQ(O[301], store ? -3 : -7);
  if (!store) {
    EXPECT_EQ(V[0], -7);
    EXPECT_EQ(SP[301], -7);
    EXPECT_EQ(s_.RawOpen[150], -3);  // the store's prices are not the target
  }
}

INSTANTIATE_TEST_SUITE_P(
    Readers, PriceReaderTest, ::testing::Values(Reader::Store, Reader::Into, Reader::DailyInto),
    [](const auto& info) -> std::string {
      switch (info.param) {
        case Reader::Store: return "ReadPriceFile";
        case Reader::Into: return "ReadPriceFileInto";
        case Reader::DailyInto: return "ReadDailyPriceFileInto";
      }
      return "Reader";
    });

TEST_F(BarStoreTest, VolumeRoundsToOneDecimal) {
  struct Case {
    double Stored, Read;
  };
  const Case cases[] = {
      {1234.56, 1234.6}, {1234.54, 1234.5}, {0.25, 0.3},    {-2.25, -2.3},
      {99999999.96, 100000000}, {123456789012, 123456789012}, {0.04, 1},  // rounds to 0, then counts as empty
  };
  std::vector<Bar> bars;
  int i = 1;
  for (const Case& c : cases) bars.push_back({i++, 10, 10, 10, 10, c.Stored});
  WritePrices("d/1/d1301", bars);
  s_.StockCode = 1301;
  s_.BarPeriod = PeriodDaily;
  ASSERT_TRUE(ReadPriceFile(s_));
  i = 1;
  for (const Case& c : cases) EXPECT_EQ(s_.Volume[i++], c.Read) << c.Stored;
}

TEST_F(BarStoreTest, FileWithoutAFullBarKeepsLastBar) {
  // Closes without an open: bar 5's own close is overwritten by the filling from bar 4.
  WritePrices("w/2/w2001", {{1, 0, 0, 0, 900, 0}, {5, 0, 0, 0, 950, 0}, {9, 0, 0, 0, 910, 0}});
  s_.StockCode = 2001;
  s_.BarPeriod = PeriodWeekly;
  s_.LastBar = 7;
  ASSERT_TRUE(ReadPriceFile(s_));
  EXPECT_EQ(s_.LastBar, 7);
  EXPECT_EQ(s_.RawClose[5], 900);
  EXPECT_EQ(s_.RawClose[7], 900);  // filled up to the kept LastBar ...
  EXPECT_EQ(s_.RawClose[8], 0);    // ... and not beyond
  EXPECT_EQ(s_.RawClose[9], 910);
  EXPECT_EQ(s_.BarCount, 8);
  EXPECT_EQ(s_.FirstBar, 1);
  EXPECT_EQ(s_.Volume[7], 1);
  EXPECT_EQ(s_.Volume[8], 0);

  WritePrices("w/2/w2001", {});
  s_.LastBar = 1e9f;  // a counter beyond the store never indexes outside it
  ASSERT_TRUE(ReadPriceFile(s_));
  EXPECT_EQ(s_.BarCount, 0);
  EXPECT_EQ(s_.FirstBar, 301);
  EXPECT_EQ(s_.Volume[300], 1);
}

// ---- bad input ------------------------------------------------------------------------------------

// 300 full bars, bar i at 100 + i with a volume of 10 i, and a split on bar 150.
std::vector<Bar> FullFile() {
  std::vector<Bar> bars;
  for (int i = 1; i <= BarCapacity; ++i) {
    const float p = 100.0f + static_cast<float>(i);
    bars.push_back({i, p, p + 10, p - 10, p + 5, 10.0 * i, static_cast<int16_t>(i == 150 ? 100 : 0)});
  }
  return bars;
}

// A price or the volume of bar 150 that is not a number: the bar reads as empty, so the filling
// readers give it the prices of bar 149 and ReadPriceFileInto leaves it at zero; its split is gone
// with it, and the stored 0 volume reads as 1.
TEST_P(PriceReaderTest, FieldThatIsNotANumberMakesAnEmptyBar) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const float notNumbers[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf};
  const char* fields[] = {"Open", "High", "Low", "Close", "Volume"};
  for (int field = 0; field < 5; ++field) {
    for (const float bad : notNumbers) {
      SCOPED_TRACE(std::string(fields[field]) + " " + std::to_string(bad));
      std::vector<Bar> bars = FullFile();
      Bar& b = bars[150 - 1];
      float* prices[] = {&b.Open, &b.High, &b.Low, &b.Close};
      if (field < 4)
        *prices[field] = bad;
      else
        b.Volume = bad;
      WritePrices("d/1/d1301", bars);

      const ReadResult r = Run();
      EXPECT_EQ(r.Status, ReadStatus::Damaged);
      EXPECT_EQ(r.DamagedBar, 150);
      EXPECT_EQ(r.DamagedBars, 1);
      EXPECT_NE(ReadResultText(r).find("d1301"), std::string::npos);
      EXPECT_EQ(s_.LastBar, 300);
      EXPECT_EQ(s_.BarCount, fills() ? 300 : 299);
      EXPECT_EQ(O()[150], fills() ? 249 : 0);
      EXPECT_EQ(H()[150], fills() ? 259 : 0);
      EXPECT_EQ(L()[150], fills() ? 239 : 0);
      EXPECT_EQ(C()[150], fills() ? 254 : 0);
      EXPECT_EQ(V()[150], 1);
      EXPECT_EQ(SP()[150], 0);
      EXPECT_EQ(C()[151], 256);  // the bars around it as stored
      EXPECT_EQ(V()[149], 1490);
    }
  }
}

TEST_F(BarStoreTest, MissingPriceFileReadsAsEmptyAndIsNotCreated) {
  s_.StockCode = 1301;
  s_.BarPeriod = PeriodMonthly;
  s_.RawClose.fill(500);
  s_.LastBar = 0;
  const ReadResult r = ReadPriceFile(s_);
  EXPECT_EQ(r.Status, ReadStatus::Missing);
  EXPECT_EQ(r.File, s_.DataFolder + "m/1/m1301");
  EXPECT_NE(ReadResultText(r).find("m1301"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "m"));
  EXPECT_EQ(s_.RawClose[1], 0);  // nothing of the earlier security survives
  EXPECT_EQ(s_.RawClose[300], 0);
  EXPECT_EQ(s_.RawClose[0], 500);
  EXPECT_EQ(s_.BarCount, 0);
  EXPECT_EQ(s_.FirstBar, 301);
}

TEST_F(BarStoreTest, ShortPriceFileReadsZerosForTheMissingBars) {
  std::vector<Bar> bars;
  for (int i = 1; i <= 100; ++i) bars.push_back({i, 50, 60, 40, 55, 10});
  WritePrices("d/1/d1004", bars, 100);
  s_.StockCode = Nikkei225Code;
  s_.BarPeriod = PeriodDaily;
  s_.RawClose.fill(500);
  const ReadResult r = ReadPriceFile(s_);
  EXPECT_EQ(r.Status, ReadStatus::Short);
  EXPECT_EQ(r.DamagedBar, 0);
  EXPECT_FALSE(ReadResultText(r).empty());
  EXPECT_EQ(s_.LastBar, 100);
  EXPECT_EQ(s_.RawClose[100], 55);
  EXPECT_EQ(s_.RawClose[101], 0);
  EXPECT_EQ(s_.Volume[101], 0);
  EXPECT_EQ(s_.BarCount, 100);
}

// A file whose length is not a whole number of records: the record cut short is no bar, whether the
// file ends inside bar 101 or inside bar 300; bytes after the 300th record are no bar either way.
TEST_F(BarStoreTest, RecordCutShortReadsAsAnEmptyBar) {
  struct Case {
    const char* Name;
    size_t Bytes;
    ReadStatus Status;
    int DamagedBar;
    float LastBar;
  };
  constexpr size_t n = PriceRecordLength;
  const Case cases[] = {
      {"inside bar 101", 100 * n + 8, ReadStatus::Damaged, 101, 100},  // open and high arrived
      {"inside bar 300", 299 * n + 25, ReadStatus::Damaged, 300, 299},
      {"inside bar 1", 1, ReadStatus::Damaged, 1, 42},  // no bar at all: LastBar as it was
      {"after bar 100", 100 * n, ReadStatus::Short, 0, 100},
      {"after bar 300", 300 * n + 10, ReadStatus::Ok, 0, 300},
  };
  std::vector<Bar> bars = FullFile();
  bars.push_back({301, 7, 7, 7, 7, 7});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WritePrices("d/1/d1301", bars, 301, c.Bytes);
    s_.StockCode = 1301;
    s_.BarPeriod = PeriodDaily;
    s_.LastBar = 42;
    s_.RawClose.fill(500);
    const ReadResult r = ReadPriceFile(s_);
    EXPECT_EQ(r.Status, c.Status);
    EXPECT_EQ(r.DamagedBar, c.DamagedBar);
    EXPECT_EQ(r.DamagedBars, c.DamagedBar ? 1 : 0);
    EXPECT_EQ(s_.LastBar, c.LastBar);
    const int cut = c.DamagedBar;
    if (cut == 0) continue;
    EXPECT_EQ(s_.RawOpen[cut], 0);
    EXPECT_EQ(s_.RawHigh[cut], 0);
    EXPECT_EQ(s_.RawClose[cut], 0);
    EXPECT_EQ(s_.Volume[cut], cut <= c.LastBar ? 1 : 0);
    EXPECT_EQ(s_.BarCount, cut - 1);
    EXPECT_EQ(ReadResultText(r), "ファイルのデータが壊れています：" + s_.DataFolder + "d/1/d1301\r\n" +
                                     std::to_string(cut) +
                                     "本目の足のデータが正しくないため、データのない足として扱います。");
  }
}

// Damage and an early end in one file: Damaged names the first damaged bar and counts them all.
TEST_F(BarStoreTest, DamagedWinsOverShortAndCountsEveryDamagedBar) {
  std::vector<Bar> bars = FullFile();
  bars[10 - 1].Close = std::numeric_limits<float>::quiet_NaN();
  bars[20 - 1].Volume = std::numeric_limits<double>::infinity();
  WritePrices("w/1/w1301", bars, 50, 48 * PriceRecordLength + 3);  // and bar 49 cut short
  s_.StockCode = 1301;
  s_.BarPeriod = PeriodWeekly;
  const ReadResult r = ReadPriceFile(s_);
  EXPECT_EQ(r.Status, ReadStatus::Damaged);
  EXPECT_EQ(r.DamagedBar, 10);
  EXPECT_EQ(r.DamagedBars, 3);
  EXPECT_EQ(ReadResultText(r),
            "ファイルのデータが壊れています：" + s_.DataFolder +
                "w/1/w1301\r\n10本目ほか2本の足のデータが正しくないため、データのない足として扱います。");
  EXPECT_EQ(s_.LastBar, 48);
  EXPECT_EQ(s_.RawClose[10], 114);  // filled from bar 9
  EXPECT_EQ(s_.Volume[20], 1);
  EXPECT_EQ(s_.RawClose[49], 0);
}

// Any finite value is a value, however unlikely in a price file.
TEST_F(BarStoreTest, FiniteExtremesAreKept) {
  constexpr float big = std::numeric_limits<float>::max(), tiny = std::numeric_limits<float>::denorm_min();
  WritePrices("d/1/d1301", {{1, big, tiny, -1, -0.0f, 1e300}, {2, 5, 5, 5, 5, -2.25}});
  s_.StockCode = 1301;
  s_.BarPeriod = PeriodDaily;
  const ReadResult r = ReadPriceFile(s_);
  EXPECT_EQ(r.Status, ReadStatus::Ok);
  EXPECT_EQ(s_.RawOpen[1], big);
  EXPECT_EQ(s_.RawHigh[1], tiny);
  EXPECT_EQ(s_.RawLow[1], -1);
  EXPECT_EQ(s_.Volume[1], 1e300);
  EXPECT_EQ(s_.Volume[2], -2.3);
  EXPECT_EQ(s_.LastBar, 2);
}

TEST_F(BarStoreTest, PeriodOutsideOneToThreeLeavesTheStoreAlone) {
  WritePrices("d/1/d1301", {{1, 10, 10, 10, 10, 5}});
  WriteDates("date.day", {});
  for (int16_t period : {int16_t{0}, int16_t{4}, int16_t{-1}}) {
    s_.StockCode = 1301;
    s_.BarPeriod = period;
    s_.LastBar = 42;
    s_.RawClose.fill(500);
    s_.BarDate.fill(7);
    Series o{}, h{}, l{}, c{};
    SeriesD v{};
    SeriesI16 sp{};
    EXPECT_EQ(ReadPriceFile(s_).Status, ReadStatus::BadPeriod);
    EXPECT_EQ(ReadPriceFileInto(s_, 1301, o, h, l, c, v, sp).Status, ReadStatus::BadPeriod);
    EXPECT_EQ(ReadBarDates(s_).Status, ReadStatus::BadPeriod);
    EXPECT_EQ(s_.LastBar, 42);
    EXPECT_EQ(s_.RawClose[1], 500);
    EXPECT_EQ(s_.BarDate[1], 7);
    EXPECT_EQ(c[1], 0);
    EXPECT_FALSE(ReadResultText(ReadPriceFile(s_)).empty());
    // The daily reader and the daily calendar do not depend on the period.
    EXPECT_TRUE(ReadDailyPriceFileInto(s_, 1301, o, h, l, c, v, sp));
    EXPECT_EQ(c[1], 10);
    EXPECT_EQ(s_.LastBar, 1);
    EXPECT_TRUE(ReadDailyDates(s_));
    EXPECT_EQ(s_.BarDate[1], 300101);
  }
}

// ---- data folder and bar dates ----------------------------------------------------------------------

TEST_F(BarStoreTest, DataFolderIsTheFirstFieldOfDriver) {
  s_.DataFolder = "kept/";
  ReadResult r = ReadDataFolder(s_, dir_);
  EXPECT_EQ(r.Status, ReadStatus::Missing);
  EXPECT_EQ(s_.DataFolder, "kept/");
  EXPECT_FALSE(fs::exists(dir_ / "driver"));
  EXPECT_NE(ReadResultText(r).find("driver"), std::string::npos);

  struct Case {
    const char* Bytes;
    const char* Folder;
  };
  const Case cases[] = {
      {"/srv/kabu/,x\r\n", "/srv/kabu/"},
      {"\"/a b,c/\"\r\n", "/a b,c/"},
      {"/data/\x8a\x94/\r\n", "/data/株/"},  // CP932 in the file
      {"\r\n", ""},                           // an empty setting is used as it stands
      {"", ""},
  };
  for (const Case& c : cases) {
    WriteBytes("Driver", c.Bytes);  // the reader asks for "driver"; the name is found without regard to case
    s_.DataFolder = "kept/";
    EXPECT_TRUE(ReadDataFolder(s_, dir_));
    EXPECT_EQ(s_.DataFolder, c.Folder);
  }
}

TEST_F(BarStoreTest, ReadDataFolderDefaultsToTheCurrentFolder) {
  WriteBytes("Driver", "/here/\r\n");
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  const ReadResult r = ReadDataFolder(s_);
  fs::current_path(before);
  EXPECT_TRUE(r);
  EXPECT_EQ(s_.DataFolder, "/here/");
}

TEST_F(BarStoreTest, BarDatesWidenWithThePivotAt700000) {
  WriteDates("date.day", {991231, 210122, 700000, 700001, 10105});
  WriteDates("date.wek", {260102});
  WriteDates("date.mon", {950131});
  struct Case {
    int16_t Period;
    int Bar;
    float Date;
    int32_t Full;
  };
  const Case cases[] = {
      {1, 1, 991231, 19991231}, {1, 2, 210122, 20210122}, {1, 3, 700000, 20700000},
      {1, 4, 700001, 19700001}, {1, 5, 10105, 20010105},  {1, 300, 300400, 20300400},
      {2, 1, 260102, 20260102}, {3, 1, 950131, 19950131},
  };
  for (const Case& c : cases) {
    s_.BarPeriod = c.Period;
    ASSERT_TRUE(ReadBarDates(s_));
    EXPECT_EQ(s_.BarDate[c.Bar], c.Date) << c.Period << "/" << c.Bar;
    EXPECT_EQ(s_.BarDateFull[c.Bar], c.Full) << c.Period << "/" << c.Bar;
  }
  // The daily calendar alone leaves the full dates of the last ReadBarDates (monthly here).
  ASSERT_TRUE(ReadDailyDates(s_));
  EXPECT_EQ(s_.BarDate[1], 991231);
  EXPECT_EQ(s_.BarDateFull[1], 19950131);
}

TEST_F(BarStoreTest, MissingOrShortCalendar) {
  s_.BarPeriod = PeriodWeekly;
  s_.BarDate.fill(7);
  s_.BarDateFull.fill(7);
  EXPECT_EQ(ReadBarDates(s_).Status, ReadStatus::Missing);
  EXPECT_EQ(ReadDailyDates(s_).Status, ReadStatus::Missing);
  EXPECT_EQ(s_.BarDate[1], 7);
  EXPECT_EQ(s_.BarDateFull[1], 7);

  WriteDates("date.wek", {}, 5);
  const ReadResult r = ReadBarDates(s_);
  EXPECT_EQ(r.Status, ReadStatus::Short);
  EXPECT_NE(ReadResultText(r).find("date.wek"), std::string::npos);
  EXPECT_EQ(s_.BarDate[5], 300105);
  EXPECT_EQ(s_.BarDateFull[5], 20300105);
  EXPECT_EQ(s_.BarDate[6], 0);  // no date rather than an earlier calendar's
  EXPECT_EQ(s_.BarDateFull[300], 0);
  EXPECT_EQ(s_.BarDate[301], 7);
}

// ---- files far larger than their format, and what is no file -------------------------------------

// Every reader of the store takes at most what its format holds from a 100 GB file: a price file its
// 300 records, a calendar its 300 dates, Driver its first field. A file of zeros gives empty bars; a
// calendar or Driver whose first field runs past the bound is no calendar and no setting, and the
// store keeps what it had. A file whose records come first reads as that file alone.
TEST_F(BarStoreTest, EveryReaderTakesOnlyWhatItsFormatHolds) {
  std::vector<Bar> bars;
  for (int i = 1; i <= BarCapacity; ++i) bars.push_back({i, 100.0f + i, 120, 90, 110.0f + i, 1000.0 + i});
  WritePrices("d/1/d1301", bars);
  WriteDates("date.day", {991231, 210122});
  for (const char* name : {"d/1/d1301", "date.day", "w/1/w1004", "date.wek", "Driver"})
    if (!MakeHugeFile(dir_ / name)) GTEST_SKIP() << "no sparse files here";
  const uint64_t before = PeakMemory();

  s_.BarPeriod = PeriodDaily;
  s_.StockCode = 1301;
  EXPECT_TRUE(ReadPriceFile(s_));  // the records, then zeros that lie past them
  EXPECT_EQ(s_.LastBar, 300);
  EXPECT_EQ(s_.RawClose[300], 410);
  EXPECT_EQ(s_.Volume[300], 1300);
  EXPECT_TRUE(ReadBarDates(s_));
  EXPECT_EQ(s_.BarDateFull[1], 19991231);
  EXPECT_EQ(s_.BarDate[300], 300400);

  s_.BarPeriod = PeriodWeekly;
  s_.StockCode = Nikkei225Code;
  s_.LastBar = 42;
  s_.BarDate.fill(7);
  s_.BarDateFull.fill(7);
  Series o{}, h{}, l{}, c{};
  SeriesD v{};
  SeriesI16 sp{};
  c.fill(5);
  EXPECT_TRUE(ReadPriceFile(s_));  // 300 records of zeros
  EXPECT_TRUE(ReadPriceFileInto(s_, Nikkei225Code, o, h, l, c, v, sp));
  EXPECT_EQ(s_.LastBar, 42);
  EXPECT_EQ(s_.BarCount, 0);
  EXPECT_EQ(s_.FirstBar, 301);
  EXPECT_EQ(c[300], 0);
  const ReadResult dates = ReadBarDates(s_);
  EXPECT_EQ(dates.Status, ReadStatus::TooLarge);
  EXPECT_TRUE(dates.NothingRead());
  EXPECT_EQ(ReadResultText(dates),
            "ファイルが大きすぎて、このデータのファイルとして読み込めません：" + s_.DataFolder + "date.wek");
  EXPECT_EQ(s_.BarDate[1], 7);
  EXPECT_EQ(s_.BarDateFull[300], 7);

  s_.DataFolder = "kept/";
  EXPECT_EQ(ReadDataFolder(s_, dir_).Status, ReadStatus::TooLarge);
  EXPECT_EQ(s_.DataFolder, "kept/");
  EXPECT_LT(PeakMemory() - before, uint64_t{64} << 20);
}

// A folder, a pipe, a device, a socket or a file that may not be read in place of a data file is told
// as what it is and read as a missing file is: empty bars for a price file, the calendar and the
// data folder as they were.
TEST_F(BarStoreTest, WhatStandsInPlaceOfAFileIsToldAndReadsAsMissing) {
  struct Case {
    NotAFile Kind;
    ReadStatus Status;
    const char* Text;
  };
  const Case cases[] = {
      {NotAFile::Folder, ReadStatus::Folder, "ファイルの代わりにフォルダーがあります："},
      {NotAFile::Pipe, ReadStatus::Pipe, "ファイルの代わりに名前付きパイプがあります："},
      {NotAFile::Device, ReadStatus::Device, "ファイルの代わりにデバイスがあります："},
      {NotAFile::Socket, ReadStatus::Special, "ファイルの代わりに特殊なファイル（ソケットなど）があります："},
      {NotAFile::Denied, ReadStatus::Denied, "ファイルを読む権限がありません："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NotAFileName(c.Kind));
    const fs::path folder = dir_ / NotAFileName(c.Kind);
    std::string why;
    if (!MakeNotAFile(c.Kind, folder / "d" / "1" / "d1301", why) ||
        !MakeNotAFile(c.Kind, folder / "date.day", why) || !MakeNotAFile(c.Kind, folder / "Driver", why)) {
      std::cout << "not shown: " << NotAFileName(c.Kind) << ": " << why << "\n";
      continue;
    }
    s_.DataFolder = folder.string() + "/";
    s_.BarPeriod = PeriodDaily;
    s_.StockCode = 1301;
    s_.RawClose.fill(500);
    s_.BarDate.fill(7);
    const ReadResult prices = ReadPriceFile(s_);
    EXPECT_EQ(prices.Status, c.Status);
    EXPECT_TRUE(prices.NothingRead());
    EXPECT_EQ(ReadResultText(prices), c.Text + s_.DataFolder + "d/1/d1301");
    EXPECT_EQ(s_.RawClose[1], 0);
    EXPECT_EQ(s_.FirstBar, 301);
    const ReadResult dates = ReadDailyDates(s_);
    EXPECT_EQ(dates.Status, c.Status);
    EXPECT_EQ(ReadResultText(dates), c.Text + s_.DataFolder + "date.day");
    EXPECT_EQ(s_.BarDate[1], 7);
    const ReadResult driver = ReadDataFolder(s_, folder);
    EXPECT_EQ(driver.Status, c.Status);
    EXPECT_EQ(s_.DataFolder, folder.string() + "/");
    EXPECT_EQ(fs::symlink_status(folder / "d" / "1" / "d1301").type() == fs::file_type::directory,
              c.Kind == NotAFile::Folder);  // nothing made in its place
  }
}

// A settings file is one Shift_JIS line. One saved in UTF-8 (with or without its byte-order mark) or
// holding bytes that are no CP932 characters gives no folder: read as CP932 it would be a garbled
// path. Shift_JIS that happens to be well-formed UTF-8 of two-byte characters (half-width katakana in
// pairs) is Shift_JIS.
TEST_F(BarStoreTest, ASettingsFileNotInShiftJisGivesNoFolder) {
  struct Case {
    const char* Name;
    std::string Bytes;
    const char* Folder;  // nullptr: not Shift_JIS
  };
  const Case cases[] = {
      {"ASCII", "/srv/kabu/\r\n", "/srv/kabu/"},
      {"Shift_JIS kanji", "/data/\x8a\x94\x89\xbf/\r\n", "/data/株価/"},
      {"half-width katakana that pair up as UTF-8", "/\xcf\xb2/\r\n", "/ﾏｲ/"},
      {"UTF-8 with its byte-order mark", "\xef\xbb\xbf/srv/kabu/\r\n", nullptr},
      {"UTF-8 that is no CP932", "/home/\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf/\r\n", nullptr},  // データ
      {"UTF-8 that reads as CP932 too", "/\xe6\xa0\xaa\xe4\xbe\xa1/\r\n", nullptr},  // 株価, as CP932 譬ｪ萓｡
      {"bytes that are no CP932", "/data/\x80/\r\n", nullptr},
      {"UTF-8 only after the first field", "/srv/kabu/,\xe6\xa0\xaa\r\n", "/srv/kabu/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteBytes("Driver", c.Bytes);
    s_.DataFolder = "kept/";
    const ReadResult r = ReadDataFolder(s_, dir_);
    EXPECT_EQ(s_.DataFolder, c.Folder ? c.Folder : "kept/");
    if (c.Folder) {
      EXPECT_TRUE(r);
      continue;
    }
    EXPECT_EQ(r.Status, ReadStatus::NotShiftJis);
    EXPECT_EQ(ReadResultText(r),
              "設定ファイルが Mirvane の文字コード（Shift_JIS）で書かれていません：" +
                  (dir_ / "driver").string());
  }
}

// ---- split adjustment -------------------------------------------------------------------------------

TEST(AdjustForSplitsTest, LatestSplitFirstWithThirtyTwoBitFactors) {
  struct Split {
    int Bar;
    int16_t Percent;
  };
  struct Case {
    const char* Name;
    std::vector<Split> Splits;
    float LastBar;
    std::vector<std::pair<int, float>> Expected;  // bar, adjusted close
  };
  const Case cases[] = {
      {"one", {{200, 100}}, 300, {{1, 500.5f}, {199, 500.5f}, {200, 1001}, {300, 1001}}},
      {"two", {{200, 100}, {250, 100}}, 300, {{1, 250.25f}, {199, 250.25f}, {200, 500.5f}, {249, 500.5f}, {250, 1001}}},
      {"minus 100", {{200, -100}}, 300, {{199, 1001}}},
      {"minus 150", {{200, -150}}, 300, {{199, 1001}}},
      {"reverse", {{200, -50}}, 300, {{199, 2002}, {200, 1001}}},
      // 1 / 3 is stored as a 32-bit float before it scales: 1001 × 0.333333343 gives 333.666687,
      // not the 333.666656 of a 64-bit third.
      {"three for one", {{200, 200}}, 300, {{199, 333.666687f}}},
      {"after LastBar", {{200, 100}}, 199, {{199, 1001}}},
      {"on bar 1", {{1, 100}}, 300, {{1, 1001}}},
      {"no counter", {{200, 100}}, std::numeric_limits<float>::quiet_NaN(), {{199, 1001}}},
  };
  for (const Case& c : cases) {
    BarStore s;
    s.RawOpen.fill(1001);
    s.RawHigh.fill(1001);
    s.RawLow.fill(1001);
    s.RawClose.fill(1001);
    s.Volume.fill(10);
    s.AdjClose[0] = -1;
    s.AdjClose[301] = -1;
    for (const Split& sp : c.Splits) s.SplitPercent[sp.Bar] = sp.Percent;
    s.LastBar = c.LastBar;
    AdjustForSplits(s);
    for (const auto& [bar, close] : c.Expected) {
      EXPECT_EQ(s.AdjClose[bar], close) << c.Name << " bar " << bar;
      EXPECT_EQ(s.AdjOpen[bar], close) << c.Name << " bar " << bar;
      EXPECT_EQ(s.AdjLow[bar], close) << c.Name << " bar " << bar;
    }
    EXPECT_EQ(s.RawClose[1], 1001) << c.Name;
    EXPECT_EQ(s.Volume[1], 10) << c.Name;
    EXPECT_EQ(s.AdjClose[0], -1) << c.Name;
    EXPECT_EQ(s.AdjClose[301], -1) << c.Name;
  }
}

}  // namespace
}  // namespace deriza
