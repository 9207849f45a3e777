// The generated sample folder, read back through the readers: the load sequences of the option range
// window and of the my-fund list must find what they expect, and each stock must carry its case.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cmath>
#include <filesystem>
#include <string>

#include "marketdata/bar_store.h"
#include "platform/files.h"
#include "platform/format.h"
#include "support/sample_folder.h"

namespace deriza {
namespace fs = std::filesystem;
namespace {

class SampleDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("deriza_sample_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    ok_ = RunSampleDataGenerator(root_ / "a" / "data", root_ / "a");
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  void SetUp() override {
    ASSERT_TRUE(ok_);
    s_.DataFolder = (root_ / "a" / "data").string() + "/";
  }
  void Load(float code, int16_t period) {
    s_.BarPeriod = period;
    s_.StockCode = code;
    ASSERT_TRUE(ReadBarDates(s_));
    ASSERT_TRUE(ReadPriceFile(s_)) << code << "/" << period;
    AdjustForSplits(s_);
  }
  int Splits() const {
    int n = 0;
    for (int i = 1; i <= BarCapacity; ++i) n += s_.SplitPercent[i] != 0;
    return n;
  }

  static inline fs::path root_;
  static inline bool ok_ = false;
  BarStore s_;
};

TEST_F(SampleDataTest, SameBytesOnEveryRun) {
  ASSERT_TRUE(RunSampleDataGenerator(root_ / "b" / "data", root_ / "b"));
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root_ / "a")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path twin = root_ / "b" / fs::relative(entry.path(), root_ / "a");
    EXPECT_EQ(ReadFileBytes(entry.path()), ReadFileBytes(twin)) << entry.path();
  }
  EXPECT_GT(files, 100u);
}

TEST_F(SampleDataTest, NikkeiDailyAndWeeklyEndOnTheSameFriday) {
  Load(Nikkei225Code, PeriodDaily);
  EXPECT_EQ(s_.LastBar, 300);
  EXPECT_EQ(s_.BarDateFull[300], 20261218);
  for (int i = 1; i <= 300; ++i) {
    EXPECT_GE(s_.RawClose[i], 38000) << i;
    EXPECT_LE(s_.RawClose[i], 50000) << i;
  }
  Load(Nikkei225Code, PeriodWeekly);
  EXPECT_EQ(s_.LastBar, 300);
  EXPECT_EQ(s_.BarDateFull[300], 20261218);
  Load(Nikkei225Code, PeriodMonthly);
  EXPECT_EQ(s_.BarDateFull[300], 20261218);
  EXPECT_EQ(s_.BarDateFull[1], 20020131);
  for (float code : {1001.0f, 1002.0f, 1003.0f, 1014.0f, 1015.0f}) {
    Load(code, PeriodDaily);
    EXPECT_EQ(s_.LastBar, 300) << code;
  }
}

TEST_F(SampleDataTest, StocksCarryTheirCases) {
  Load(3401, PeriodDaily);  // listed during the daily span
  EXPECT_GT(s_.FirstBar, 50);
  EXPECT_EQ(s_.RawClose[1], 0);
  Load(3401, PeriodMonthly);
  EXPECT_GT(s_.FirstBar, 250);

  for (int16_t period : {PeriodDaily, PeriodWeekly, PeriodMonthly}) {
    Load(4502, period);
    EXPECT_EQ(Splits(), 1) << period;
    Load(6758, period);
    EXPECT_EQ(Splits(), 2) << period;
    // The split-adjusted closes run on across each split, the raw ones halve.
    for (int i = 2; i <= BarCapacity; ++i) {
      if (s_.SplitPercent[i] == 0) continue;
      EXPECT_NEAR(s_.AdjClose[i - 1] / s_.AdjClose[i], 1, 0.2) << period << " bar " << i;
      EXPECT_NEAR(s_.RawClose[i - 1] / s_.RawClose[i], 2, 0.4) << period << " bar " << i;
    }
  }

  Load(5401, PeriodDaily);  // suspended: data end at 287, a quote without an open at 290
  EXPECT_EQ(s_.LastBar, 287);
  EXPECT_EQ(s_.RawOpen[290], 0);
  EXPECT_NE(s_.RawHigh[290], 0);
  EXPECT_EQ(s_.Volume[295], 0);

  Load(7203, PeriodDaily);  // a halt on bar 150, filled from bar 149
  EXPECT_EQ(s_.RawClose[150], s_.RawClose[149]);
  EXPECT_EQ(s_.Volume[150], 1);

  Series o, h, l, c;
  SeriesD v;
  SeriesI16 sp;
  ASSERT_TRUE(ReadDailyPriceFileInto(s_, 7267, o, h, l, c, v, sp));
  const float quoted = c[150];
  ASSERT_TRUE(ReadPriceFileInto(s_, 7267, o, h, l, c, v, sp));  // a special quote: no open on bar 150
  EXPECT_EQ(o[150], 0);
  EXPECT_NE(c[150], 0);
  EXPECT_EQ(quoted, c[149]);

  Load(9827, PeriodDaily);  // thin trading
  int ones = 0;
  for (int i = 1; i <= 300; ++i) ones += s_.Volume[i] == 1;
  EXPECT_GT(ones, 10);

  Load(8411, PeriodDaily);  // volumes with two decimals read with one
  int fractions = 0;
  for (int i = 1; i <= 300; ++i) {
    fractions += s_.Volume[i] != std::floor(s_.Volume[i]);
    EXPECT_DOUBLE_EQ(s_.Volume[i] * 10, std::round(s_.Volume[i] * 10)) << i;
  }
  EXPECT_GT(fractions, 100);

  Load(2000, PeriodDaily);  // a multiple of 1000 lives in group 1
  EXPECT_EQ(s_.LastBar, 300);
  EXPECT_TRUE(fs::exists(s_.DataFolder + "d/1/d2000"));
}

// Every volume of every price file rounds to the double that its "########.#" text reads back as.
TEST_F(SampleDataTest, EveryVolumeRoundsAsItsText) {
  size_t files = 0, fractions = 0;
  for (const auto& entry : fs::recursive_directory_iterator(s_.DataFolder)) {
    const std::string period = entry.path().parent_path().parent_path().filename().string();
    if (!entry.is_regular_file() || (period != "d" && period != "w" && period != "m")) continue;
    const auto file = RecordFile::Open(entry.path(), PriceRecordLength, BarCapacity);
    ASSERT_TRUE(file) << entry.path();
    ++files;
    std::array<std::byte, PriceRecordLength> rec{};
    for (int i = 1; i <= file.RecordCount(); ++i) {
      file.Read(i, rec);
      const double v = DecodePriceRecord(rec).Volume;
      fractions += v != std::floor(v);
      ASSERT_EQ(std::bit_cast<uint64_t>(RoundVolume(v)),
                std::bit_cast<uint64_t>(TextValue(FormatPattern(v, "########.#"))))
          << entry.path() << " bar " << i << ": " << v;
    }
  }
  EXPECT_GT(files, 100u);
  EXPECT_GT(fractions, 100u);
}

TEST_F(SampleDataTest, NamesListsAndHolidays) {
  auto names = FieldReader::Open(root_ / "a" / "SHIHYOQZ.NAM", TextFileLimit);
  ASSERT_TRUE(names);
  int count = 0;
  std::string field;
  while (names.ReadText(field)) ++count;
  EXPECT_EQ(count, 160);

  EXPECT_EQ(fs::file_size(root_ / "a" / "INPTMP1"), 39999u);

  auto holidays = FieldReader::Open(s_.DataFolder + "holidays", TextFileLimit);
  ASSERT_TRUE(holidays);
  count = 0;
  while (holidays.ReadText(field)) ++count;
  EXPECT_GT(count, 15);
  EXPECT_LE(count, 30);

  // Every price file has its stock-name record: code at record code mod 1000 of index<group>.
  for (const auto& entry : fs::recursive_directory_iterator(s_.DataFolder + "d")) {
    if (!entry.is_regular_file()) continue;
    const int code = std::stoi(entry.path().filename().string().substr(1));
    const int digit = (code % 1000 == 0 ? code / 1000 - 1 : code / 1000);
    const auto index = RecordFile::Open(s_.DataFolder + "index" + std::to_string(digit), 20, 1000);
    ASSERT_TRUE(index) << code;
    std::array<std::byte, 20> rec{};
    index.Read(code % 1000 == 0 ? 1000 : code % 1000, rec);
    EXPECT_EQ(LoadF32(rec, 0), code);
  }
}

}  // namespace
}  // namespace deriza
