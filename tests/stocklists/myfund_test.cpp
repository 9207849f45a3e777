// The my-fund list: file layout, sorts, the entry window and the alert grid.
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "screens_fixture.h"
#include "stocklists/myfund.h"

namespace deriza::screens_test {
namespace {

// Checks the fund list from its bytes on disk, through the sorts, up to the two windows that show
// it. Small helpers build entries and flatten them into vectors, so whole entries can be compared
// before and after a file round trip or a sort. The screen tests share a fixture that writes index
// and price files and fills f_; they call the show functions and read the outcome from host_, s_
// and messages_. Prices are chosen so that the indicators can be worked out by hand. Slot 0 is no
// entry, so loops over the entries start at 1.
MyFundEntry Entry(float code, float date, float price, float vh, float vl, float ph, float pl, float kind,
                  float low, float high) {
  // The values go in by position and are all floats, so a changed member order in MyFundEntry
  // would still compile and silently mix up the fields.
  return {code, date, price, vh, vl, ph, pl, kind, low, high};
}

std::vector<float> Fields(const MyFundEntry& e) {
  std::vector<float> v;
  // MyFundFields holds member pointers; following them in order gives a plain vector that can be
  // compared, sorted and printed by the test macros.
  for (auto field : MyFundFields) v.push_back(e.*field);
  return v;
}

// ---- file ----------------------------------------------------------------------------------------

TEST_F(ScreensTest, FileHoldsSlotIAtByte40iMinus1AndLeavesOtherBytes) {
  MyFundList f;
  f.MyFund[1] = Entry(1301, 260105, 2890, 4e7f, 1e7f, 3300, 2700, 3, 30, 70);
  // The first and last slots are filled, so both ends of the layout are tested: slot 1 begins at
  // byte 39, and slot 999 begins at 40 * 999 - 1 = 39959 and ends the file at 39999 bytes.
  f.MyFund[999] = Entry(9984, 251201, 17350, 0, 0, 0, 0, 2, 25, 75.5f);
  const fs::path path = dir_ / "INPTMP1";

  ASSERT_TRUE(WriteMyFundFile(f, path));
  EXPECT_EQ(Bytes(path).size(), 39999u);

  // An existing longer file keeps its first 39 bytes and everything after entry 999.
  const std::string before(50000, '\xEE');
  // The filler byte is neither zero nor part of a written value, so a byte changed outside the 999
  // entries shows up in the comparisons below.
  WriteBytes(path, before);
  ASSERT_TRUE(WriteMyFundFile(f, path));
  const std::string after = Bytes(path);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, 39), before.substr(0, 39));
  EXPECT_EQ(after.substr(39999), before.substr(39999));
  EXPECT_EQ(after.substr(39, 4), F32Bytes(1301));
  // The kind is the eighth float of an entry, so 7 * 4 = 28 bytes lie before it; the upper
  // indicator bound is the tenth, at 36.
  EXPECT_EQ(after.substr(39 + 28, 4), F32Bytes(3));
  // Slot 2 is empty, yet its 40 bytes must be overwritten with zeros. If empty slots were skipped,
  // an entry deleted from the list would come back from the old file.
  EXPECT_EQ(after.substr(40 * 2 - 1, 40), std::string(40, '\0'));
  EXPECT_EQ(after.substr(40 * 999 - 1 + 36, 4), F32Bytes(75.5f));

  MyFundList back;
  ASSERT_TRUE(ReadMyFundFile(back, path));
  for (int i = 1; i <= MyFundCapacity; ++i)
    ASSERT_EQ(Fields(back.MyFund[static_cast<size_t>(i)]), Fields(f.MyFund[static_cast<size_t>(i)])) << i;

  EXPECT_FALSE(WriteMyFundFile(f, dir_ / "no such folder" / "INPTMP1"));
}

TEST_F(ScreensTest, ShortFileReadsEmptyEntriesBeyondItsEnd) {
  MyFundList f;
  f.MyFund[2] = Entry(1301, 1, 2, 3, 4, 5, 6, 7, 8, 9);
  f.MyFund[3] = Entry(2000, 11, 12, 13, 14, 15, 16, 17, 18, 19);
  const fs::path path = dir_ / "INPTMP2";
  ASSERT_TRUE(WriteMyFundFile(f, path));
  // Cut inside entry 3: its first five fields remain.
  WriteBytes(path, Bytes(path).substr(0, 40 * 3 - 1 + 20));

  MyFundList back;
  // Old values in every slot show whether the read clears what the file doesn't supply, instead of
  // leaving the previous list in place.
  back.MyFund.fill(Entry(7, 7, 7, 7, 7, 7, 7, 7, 7, 7));
  EXPECT_TRUE(ReadMyFundFile(back, path));
  EXPECT_EQ(Fields(back.MyFund[2]), Fields(f.MyFund[2]));
  // Entry 3 starts at byte 119 and the file was cut at 139, so 20 bytes or five floats remain; the
  // other five fields must read as 0, not 7.
  EXPECT_EQ(Fields(back.MyFund[3]), (std::vector<float>{2000, 11, 12, 13, 14, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Fields(back.MyFund[4]), std::vector<float>(10, 0));
  EXPECT_EQ(back.MyFund[0].Code, 7) << "slot 0 is no entry of the file";
}

TEST_F(ScreensTest, ReadingAMissingFileCreatesItEmpty) {
  MyFundList listed;
  listed.MyFund[1] = Entry(1301, 1, 2, 3, 4, 5, 6, 7, 8, 9);
  // Saved in lower case and asked for in capitals below: the existing file has to be found and
  // read, not hidden behind a new empty one.
  ASSERT_TRUE(WriteMyFundFile(listed, dir_ / "inptmp5"));
  fs::create_directories(dir_ / "INPTMP6");
  struct Case {
    const char* Name;
    fs::path Path;
    ReadStatus Status;
    float Slot1Code;
    fs::path Created;  // the new empty file, none when empty
  };
  const Case cases[] = {
      {"missing", dir_ / "INPTMP9", ReadStatus::Ok, 0, dir_ / "INPTMP9"},
      {"there under another case", dir_ / "INPTMP5", ReadStatus::Ok, 1301, {}},
      {"a folder in its place", dir_ / "INPTMP6", ReadStatus::Folder, 0, {}},
      {"in a folder that is not there", dir_ / "gone" / "INPTMP1", ReadStatus::Missing, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    MyFundList back;
    back.MyFund.fill(Entry(7, 7, 7, 7, 7, 7, 7, 7, 7, 7));
    // The recursive count of files and folders is compared with the one after the read, so a stray
    // file or a newly made parent folder would also be noticed.
    const auto before = std::distance(fs::recursive_directory_iterator(dir_), {});
    EXPECT_EQ(ReadMyFundFile(back, c.Path).Status, c.Status);
    EXPECT_EQ(back.MyFund[1].Code, c.Slot1Code);
    // Whatever the status, the old 7s must be gone: a failed read leaves an empty list, not the
    // previous one.
    for (int i = 2; i <= MyFundCapacity; ++i) ASSERT_EQ(back.MyFund[static_cast<size_t>(i)].Code, 0) << i;
    const auto after = std::distance(fs::recursive_directory_iterator(dir_), {});
    EXPECT_EQ(after - before, c.Created.empty() ? 0 : 1) << "nothing else is created";
    if (!c.Created.empty()) {
      ASSERT_TRUE(fs::is_regular_file(c.Created));
      EXPECT_EQ(fs::file_size(c.Created), 0u);
    }
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "INPTMP6"));
}

TEST(MyFundSlots, ClearOneSlotAndRefuseSlotsOutsideTheList) {
  MyFundList f;
  f.MyFund[5] = Entry(1301, 1, 2, 3, 4, 5, 6, 7, 8, 9);
  f.MyFund[6] = f.MyFund[5];
  ClearMyFundSlot(f, 5);
  EXPECT_EQ(Fields(f.MyFund[5]), std::vector<float>(10, 0));
  EXPECT_EQ(f.MyFund[6].Code, 1301);
  // Slot 999 is the last, so 1000 is the nearest number above that has to be refused.
  EXPECT_THROW(ClearMyFundSlot(f, 1000), std::out_of_range);
  EXPECT_THROW(ClearMyFundSlot(f, -1), std::out_of_range);

  float a = 1.5f, b = -2;
  SwapSingle(a, b);
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, 1.5f);
}

// ---- sorts ---------------------------------------------------------------------------------------

// Every field of an entry carries its identity, so a test sees whether entries moved whole.
MyFundEntry Tagged(float code, int id) {
  // The entry date is the id itself, which later tests read back to see where an entry went. Ids
  // stay below 1000 and the fractions are quarters and halves, so floats hold every field exactly
  // and == is reliable.
  const float t = static_cast<float>(id);
  return Entry(code, t, t + 0.25f, t + 0.5f, -t, 2 * t, 3 * t, t - 0.5f, -2 * t, 4 * t);
}

struct SortCase {
  const char* Name;
  std::vector<float> Codes;  // slots 1.. in order; the rest are empty
};

std::vector<SortCase> SortCases() {
  // The two empty code lists are filled below through their positions 2 and 3, so a case inserted
  // before them would shift those indexes.
  std::vector<SortCase> cases = {
      {"fewEntriesWithSharedCodes", {7203, 0, 1301, 9984, 1301, 0, 0, 4502, 7203, 1301}},
      {"allEqual", std::vector<float>(999, 1301)},
      {"fullAscending", {}},
      {"fullDescending", {}},
      {"negativeAndInfinite", {5, -3, std::numeric_limits<float>::infinity(), 0, -1e30f, 2}},
  };
  for (int i = 1; i <= 999; ++i) cases[2].Codes.push_back(static_cast<float>(1000 + i));
  for (int i = 999; i >= 1; --i) cases[3].Codes.push_back(static_cast<float>(1000 + i));
  // A fixed seed makes the generator give the same numbers on each run. The 40 possible codes,
  // 1300 to 1339, force many duplicates in the runs of 500 and 999 entries.
  std::mt19937 random(20261218);
  for (int n : {1, 2, 3, 500, 999}) {
    SortCase c{"random", {}};
    // Padding to all 999 slots before the shuffle scatters the n entries among empty ones, so the
    // sorts also meet gaps in the middle of the list.
    std::vector<float> codes(999, 0);
    for (int k = 0; k < n; ++k) codes[static_cast<size_t>(k)] = static_cast<float>(1300 + random() % 40);
    std::shuffle(codes.begin(), codes.end(), random);
    c.Codes = codes;
    cases.push_back(c);
  }
  return cases;
}

TEST(MyFundSorts, OrderByCodeMovesWholeEntriesAndPlacesEmptySlots) {
  for (const SortCase& c : SortCases()) {
    for (bool ascending : {true, false}) {
      SCOPED_TRACE(std::string(c.Name) + (ascending ? " ascending" : " descending") + " of " +
                   std::to_string(c.Codes.size()));
      MyFundList f;
      std::vector<std::vector<float>> before;
      for (size_t k = 0; k < c.Codes.size(); ++k)
        f.MyFund[k + 1] = Tagged(c.Codes[k], static_cast<int>(k + 1));
      for (int i = 1; i <= MyFundCapacity; ++i) before.push_back(Fields(f.MyFund[static_cast<size_t>(i)]));
      ascending ? SortMyFundAscending(f) : SortMyFundDescending(f);

      std::vector<std::vector<float>> after;
      for (int i = 1; i <= MyFundCapacity; ++i) after.push_back(Fields(f.MyFund[static_cast<size_t>(i)]));
      // Code 0 is ordered like any other number: ascending puts empty slots before the positive
      // codes but after negative ones, descending the other way round.
      for (size_t i = 1; i < after.size(); ++i)
        ASSERT_TRUE(ascending ? after[i - 1][0] <= after[i][0] : after[i - 1][0] >= after[i][0]) << i;
      // With both lists in one common order, equality means that no entry was lost, doubled or
      // mixed with another, whatever order entries of equal code ended in.
      std::sort(before.begin(), before.end());
      std::sort(after.begin(), after.end());
      EXPECT_EQ(after, before) << "the same entries, each with all its fields";
    }
  }
}

// Entries of one code: each partition stops at every slot and so reverses its range (the middle slot
// of an odd range stays), then goes on with both halves.
void ReverseLikeThePartitions(std::vector<int>& ids, int lo, int hi) {
  if (lo >= hi) return;
  std::reverse(ids.begin() + lo, ids.begin() + hi + 1);
  // Five ids 1 2 3 4 5 become 5 4 3 2 1; then the first two and the last two are reversed again
  // around the middle, which gives 4 5 3 1 2. With four ids the result is 3 4 1 2.
  const int n = hi - lo + 1;
  ReverseLikeThePartitions(ids, lo, lo + n / 2 - 1);
  ReverseLikeThePartitions(ids, lo + (n + 1) / 2, hi);
}

TEST(MyFundSorts, EqualCodesTakeTheOrderOfThePartitionsNotTheirEarlierOrder) {
  // expected[i] is the id that ends in slot i; element 0 is a spare, so that indexes match slot
  // numbers.
  std::vector<int> expected(MyFundCapacity + 1);
  for (int i = 0; i <= MyFundCapacity; ++i) expected[static_cast<size_t>(i)] = i;
  ReverseLikeThePartitions(expected, 1, MyFundCapacity);
  for (bool ascending : {true, false}) {
    MyFundList f;
    for (int i = 1; i <= MyFundCapacity; ++i) f.MyFund[static_cast<size_t>(i)] = Tagged(4502, i);
    // With equal codes the direction makes no difference, so both sorts must give the same
    // arrangement. A stable sort would leave the ids as they were and fail here.
    ascending ? SortMyFundAscending(f) : SortMyFundDescending(f);
    for (int i = 1; i <= MyFundCapacity; ++i)
      ASSERT_EQ(f.MyFund[static_cast<size_t>(i)].EntryDate, expected[static_cast<size_t>(i)]) << i;
  }
}

TEST(MyFundSorts, NotANumberCodeEndsTheSortWithEveryEntryKept) {
  MyFundList f;
  for (int i = 1; i <= MyFundCapacity; ++i)
    f.MyFund[static_cast<size_t>(i)] = Tagged(i % 7 == 0 ? std::nanf("") : static_cast<float>(i % 13), i);
  SortMyFundAscending(f);
  // This sort starts from whatever order the first one left. Comparisons with a NaN are false, so
  // no order is expected, only that both calls return.
  SortMyFundDescending(f);
  std::vector<float> ids;
  // Only the ids are compared: a NaN code is unequal even to itself, so comparing whole entries
  // would fail although nothing was lost.
  for (int i = 1; i <= MyFundCapacity; ++i) ids.push_back(f.MyFund[static_cast<size_t>(i)].EntryDate);
  std::sort(ids.begin(), ids.end());
  for (int i = 1; i <= MyFundCapacity; ++i) ASSERT_EQ(ids[static_cast<size_t>(i - 1)], i);
}

// ---- entry window and alert grid -----------------------------------------------------------------

// Stock 1301: a 100 % split on bar 30, so the adjusted close is 100 on bars 1 to 39 and 200 on bar 40,
// where the raw close is 200 again; the last volume 1234.56 reads as 1234.6.
std::vector<PriceBar> SplitStock() {
  std::vector<PriceBar> bars;
  for (int i = 1; i <= 40; ++i) {
    // The last 25 adjusted closes are 24 times 100 and once 200, a mean of 104, and 200 lies 92.3
    // % above it. Entry 1 (92.2 to 92.4) therefore gets its mark and entry 2 (92.4 to 93) doesn't.
    // Unadjusted closes of 200 from before bar 30 would raise the mean.
    const float close = i < 30 || i == 40 ? 200 : 100;
    bars.push_back(
        {close, close + 5, close - 5, close, i == 40 ? 1234.56 : 1000, int16_t(i == 30 ? 100 : 0)});
  }
  return bars;
}

// Stock 1302: closes fall by 1 to bar 30 and rise by 1 from bar 31 to 40; candles fall to bar 35 and
// rise from bar 36. At bar 40: RSI(14) 100 / 1.4, psychological line(12) 10/12, volume balance(6)
// 4/6 of the volume; windows one bar longer or shorter give other values.
std::vector<PriceBar> TurningStock() {
  std::vector<PriceBar> bars;
  for (int i = 1; i <= 40; ++i) {
    // The two halves join at 970 on bar 30 and 971 on bar 31, so each change is exactly 1 and sums
    // of rises and falls are plain counts: of the 14 changes up to bar 40, ten are rises and four
    // are falls.
    const float close = i <= 30 ? static_cast<float>(1000 - i) : static_cast<float>(970 + (i - 30));
    const float open = i <= 35 ? close + 1 : close - 1;
    bars.push_back({open, close + 2, close - 2, close, 100});
  }
  return bars;
}

// Stock 1303: ten bars only, too few for an RSI over 14 bars.
std::vector<PriceBar> ShortStock() {
  std::vector<PriceBar> bars;
  for (int i = 1; i <= 10; ++i) bars.push_back({500, 510, 490, 500, 100});
  return bars;
}

class MyFundScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // An index file covers the codes that begin with its digit. So 4444 is looked up in an index
    // that exists but is empty, while 3333 needs one that isn't there; the two must give different
    // messages.
    WriteIndex('1', {{1301, "北洋水産"}, {1302, "大和石油開発"}, {1303, "東邦建設"}});
    WriteIndex('4', {});  // index3 stays missing
    WriteDailyPrices(1301, SplitStock());
    WriteDailyPrices(1302, TurningStock());
    WriteDailyPrices(1303, ShortStock());
    // code, date, price, volume high/low, price high/low, kind, indicator low/high
    f_.MyFund[1] = Entry(1301, 10105, 180.5f, 1234.6f, 0, 250, 300, 1, 92.2f, 92.4f);
    // Bounds that equal the value count as reached: the upper price bound 200 meets the close of
    // 200. The lower volume bound 1234.7 is just above the volume of 1234.6.
    f_.MyFund[2] = Entry(1301, 991231, 0, 0, 1234.7f, 200, 0, 1, 92.4f, 93);
    f_.MyFund[3] = Entry(1301, 0, 0, 0, 1234.5f, 0, 200, 0, 0, 0);
    f_.MyFund[4] = Entry(1301, 0, 0, 1234.7f, 0, 0, 199, 7, 0, 100);
    // The bounds of slots 6 to 8 are narrow enough to pin the window length. An RSI over 13 or 15
    // changes would be 76.9 or 66.7, outside 71 to 72; a psychological line over 11 or 13 would be
    // 90.9 or 76.9, outside 83 to 84.
    f_.MyFund[6] = Entry(1302, 0, 0, 0, 0, 0, 0, 2, 83, 84);
    f_.MyFund[7] = Entry(1302, 0, 0, 0, 0, 0, 0, 3, 71, 72);
    f_.MyFund[8] = Entry(1302, 0, 0, 0, 0, 0, 0, 4, 66, 67);
    f_.MyFund[9] = Entry(1302, 0, 0, 0, 0, 0, 0, 3, 72, 100);
    f_.MyFund[10] = Entry(4444, 0, 0, 0, 0, 0, 0, 3, 0, 100);
    f_.MyFund[11] = Entry(3333, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    f_.MyFund[999] = Entry(1303, 0, 0, 0, 0, 0, 0, 3, -1, 1);
  }
  MyFundList f_;
};

TEST_F(MyFundScreensTest, EntryWindowShowsTheSlot) {
  const std::string blankName(16, ' ');
  struct Case {
    int16_t Slot;
    std::array<const char*, 11> Texts;
    const char* Counter;
    float StockCode;
  };
  // A date is filled up to six digits before it is split, so 10105 reads 01/01/05. Zero shows as
  // an empty text except in the two indicator bounds, where 0 is a real limit. Names are padded to
  // 16 columns, a Japanese character taking two.
  const Case cases[] = {
      {1,
       {" 1301", "北洋水産        ", "01/01/05", " 180.5", " 1234.6", "", " 250", " 300", " 1", " 92.2",
        " 92.4"},
       "001/999番目",
       1301},
      {2,
       {" 1301", "北洋水産        ", "99/12/31", "", "", " 1234.7", " 200", "", " 1", " 92.4", " 93"},
       "002/999番目",
       1301},
      {5, {"", "", "", "", "", "", "", "", "", " 0", " 0"}, "005/999番目", 0},
      {999, {" 1303", "東邦建設        ", "", "", "", "", "", "", " 3", "-1", " 1"}, "999/999番目", 1303},
  };
  const MyFundEntryWindow w(host_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Slot);
    // A code that no case expects, so the empty slot 5 proves that the shared stock code is set to
    // 0 and not left alone.
    s_.StockCode = 77;
    f_.MyFundSlot = c.Slot;
    ShowMyFundEntry(f_, s_, w, messages_);
    // The same controls serve all cases, so the empty texts of slots 2 and 5 also show that the
    // previous slot's values are cleared.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(host_.txtitem(i).Text, c.Texts[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(host_.lblCounter.Caption, c.Counter);
    EXPECT_EQ(s_.StockCode, c.StockCode);
  }
  EXPECT_TRUE(messages_.Messages.empty());

  ClearMyFundInputs(w);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(host_.txtitem(i).Text, "") << i;

  f_.MyFundSlot = 1000;
  EXPECT_THROW(ShowMyFundEntry(f_, s_, w, messages_), std::out_of_range);
}

TEST_F(MyFundScreensTest, EntryWindowReportsACodeMissingFromTheIndexAndShowsTheEntry) {
  f_.MyFundSlot = 10;
  ShowMyFundEntry(f_, s_, MyFundEntryWindow(host_), messages_);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text, "銘柄が登録されていません。 4444");
  EXPECT_EQ(messages_.Messages[0].Title, "マイファンド読み込みエラー");
  EXPECT_EQ(messages_.Messages[0].Style, MsgBoxStyle::OkOnly);
  EXPECT_EQ(host_.txtitem(0).Text, " 4444");
  EXPECT_EQ(host_.txtitem(1).Text, std::string(16, ' '));
  EXPECT_EQ(host_.txtitem(8).Text, " 3");
  // The code becomes the current stock even though the index doesn't know it.
  EXPECT_EQ(s_.StockCode, 4444);
}

TEST_F(MyFundScreensTest, EntryWindowNamesAMissingIndexFileAndShowsTheEntry) {
  f_.MyFundSlot = 11;
  ShowMyFundEntry(f_, s_, MyFundEntryWindow(host_), messages_);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text, "ファイルが見つかりません：" + (dir_ / "data" / "index3").string());
  EXPECT_EQ(messages_.Messages[0].Title, "マイファンド読み込みエラー");
  EXPECT_EQ(host_.txtitem(0).Text, " 3333");
  EXPECT_EQ(host_.txtitem(1).Text, std::string(16, ' '));
}

// Records what the desktop tells its view about the wait window.
class RecordingView final : public DesktopView {
 public:
  // The caption is copied at the moment of the call, so the events also show what the window was
  // called at each step.
  void FormShown(Form& f) override { Events.push_back("shown " + f.Caption); }
  void FormHidden(Form&) override {}
  void FormUnloaded(Form& f) override { Events.push_back("unloaded " + f.Caption); }
  void FormRefresh(Form& f) override { Events.push_back("refresh " + f.Caption); }
  void FormDestroyed(Form&) override {}
  void ProgramEnded() override {}
  std::vector<std::string> Events;
};

TEST_F(MyFundScreensTest, AlertGridComparesTheLastDailyBarWithEachEntry) {
  RecordingView view;
  desktop_.SetView(&view);
  // Locals are destroyed in reverse order: the wait window first, then this guard, then the view.
  // The desktop thus never keeps a pointer to a dead view, even when a failed ASSERT leaves the
  // test early.
  struct Detach {
    Desktop& d;
    ~Detach() { d.SetView(nullptr); }  // the host window outlives the view
  } detach{desktop_};
  frmWait wait(desktop_);
  // The grid must have its full size before the marker texts go in, because the host starts with a
  // smaller one.
  host_.grdSht.SetRows(1000);
  host_.grdSht.SetCols(11);
  // Rows 3 and 4 have kinds 0 and 7, which name no indicator, so their last column must stay
  // untouched; row 5 belongs to an empty slot and must keep every cell.
  for (int row : {3, 4, 5}) host_.grdSht.SetTextMatrix(row, 10, "kept");
  for (int col = 1; col <= 10; ++col) host_.grdSht.SetTextMatrix(5, col, "kept");
  // Starts on weekly bars so that the check for daily ones at the end proves the switch; the
  // earlier period isn't restored.
  s_.BarPeriod = PeriodWeekly;

  ShowMyFundList(f_, s_, MyFundListWindow(host_), MyFundWaitWindow(wait), messages_);

  const std::string name1301 = "北洋水産        ";
  const std::string name1302 = "大和石油開発    ";
  struct Row {
    int Index;
    std::array<const char*, 10> Cells;
  };
  // The columns are code, name, date, entry price, last close, price mark, volume, volume mark,
  // indicator and its mark. ◎ stands for an upper bound reached or an indicator within its range,
  // ● for a lower bound reached. In row 1 the volume 1234.6 meets its upper bound, which the
  // unrounded 1234.56 would miss.
  const Row rows[] = {
      // A set upper price bound above the close hides the lower one, even when that is reached.
      {1, {" 1301", name1301.c_str(), "01/01/05", " 180.5", " 200", "", " 1234.6", "◎", "ｶｲﾘ", "◎"}},
      {2, {" 1301", name1301.c_str(), "99/12/31", "", " 200", "◎", " 1234.6", "●", "ｶｲﾘ", ""}},
      {3, {" 1301", name1301.c_str(), "", "", " 200", "●", " 1234.6", "", "", "kept"}},
      {4, {" 1301", name1301.c_str(), "", "", " 200", "", " 1234.6", "", "", "kept"}},
      {5, {"kept", "kept", "kept", "kept", "kept", "kept", "kept", "kept", "kept", "kept"}},
      {6, {" 1302", name1302.c_str(), "", "", " 980", "", " 100", "", "ｻｲｺﾛ", "◎"}},
      {7, {" 1302", name1302.c_str(), "", "", " 980", "", " 100", "", "RSI", "◎"}},
      {8, {" 1302", name1302.c_str(), "", "", " 980", "", " 100", "", "ﾜｺｰVR", "◎"}},
      {9, {" 1302", name1302.c_str(), "", "", " 980", "", " 100", "", "RSI", ""}},
      // Not in the index and no price file: reported, shown without figures or marks.
      {10, {" 4444", "                ", "", "", "", "", "", "", "RSI", ""}},
      // Its index file missing: named, not called unregistered.
      {11, {" 3333", "                ", "", "", "", "", "", "", "", ""}},
      // Too few bars for the RSI: tested against 0, not against what the entries before left.
      {999, {" 1303", "東邦建設        ", "", "", " 500", "", " 100", "", "RSI", "◎"}},
  };
  for (const Row& r : rows)
    for (int col = 1; col <= 10; ++col)
      EXPECT_EQ(host_.grdSht.TextMatrix(r.Index, col), r.Cells[static_cast<size_t>(col - 1)])
          << "row " << r.Index << " column " << col;
  EXPECT_EQ(host_.grdSht.TextMatrix(12, 1), "");

  // Slots 10 and 11 give two messages each, first for the index and then for the price file, in
  // slot order. Neither stops the run, since slot 999 is still filled in.
  ASSERT_EQ(messages_.Messages.size(), 4u);
  EXPECT_EQ(messages_.Messages[0].Text, "銘柄が登録されていません。 4444");
  EXPECT_EQ(messages_.Messages[0].Title, "マイファンド一覧表エラー");
  EXPECT_EQ(messages_.Messages[0].Style, MsgBoxStyle::OkOnly);
  EXPECT_NE(messages_.Messages[1].Text.find("d4444"), std::string::npos) << messages_.Messages[1].Text;
  EXPECT_EQ(messages_.Messages[1].Title, "マイファンド一覧表エラー");
  EXPECT_EQ(messages_.Messages[2].Text, "ファイルが見つかりません：" + (dir_ / "data" / "index3").string());
  EXPECT_EQ(messages_.Messages[2].Title, "マイファンド一覧表エラー");
  EXPECT_NE(messages_.Messages[3].Text.find("d3333"), std::string::npos) << messages_.Messages[3].Text;

  // The first caption is empty, so the window is shown before it gets its title, and the refresh
  // comes once the title is set.
  EXPECT_EQ(view.Events, (std::vector<std::string>{"shown ", "refresh マイファンド一覧表",
                                                   "unloaded マイファンド一覧表"}));
  EXPECT_EQ(wait.Label1.Caption, "読み込み中です。しばらくお待ち下さい。");
  EXPECT_FALSE(wait.Loaded());
  EXPECT_EQ(s_.BarPeriod, PeriodDaily);
  // The shared state is left at the last entry handled, slot 999, with the ten bars of its stock.
  EXPECT_EQ(s_.StockCode, 1303);
  EXPECT_EQ(s_.LastBar, 10);
}

TEST_F(MyFundScreensTest, AlertGridOfAnEmptyListShowsNoRowAndNoMessage) {
  frmWait wait(desktop_);
  MyFundList empty;
  // The grid isn't sized beforehand here: the call itself must make room for 999 entries plus row
  // 0, and ten columns plus column 0.
  ShowMyFundList(empty, s_, MyFundListWindow(host_), MyFundWaitWindow(wait), messages_);
  // The host's small grid grows to the rows and columns of the list.
  ASSERT_EQ(host_.grdSht.Rows(), 1000);
  ASSERT_EQ(host_.grdSht.Cols(), 11);
  for (int row = 1; row < 1000; ++row)
    for (int col = 1; col <= 10; ++col) ASSERT_EQ(host_.grdSht.TextMatrix(row, col), "");
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_FALSE(wait.Loaded());
}

TEST_F(MyFundScreensTest, AlertGridThatFailsStillClosesTheWaitWindow) {
  // Throws at the first message, which comes from slot 10, whose code isn't in the index. By then
  // slots 1 to 9 have been written, and the exception has to pass through the open wait window.
  struct FailingMessages final : MessageBoxService {
    MsgBoxResult Show(std::string_view, std::string_view, int) override {
      throw std::runtime_error("no screen");
    }
  } failing;
  frmWait wait(desktop_);
  EXPECT_THROW(ShowMyFundList(f_, s_, MyFundListWindow(host_), MyFundWaitWindow(wait), failing),
               std::runtime_error);
  EXPECT_FALSE(wait.Loaded());
  EXPECT_EQ(host_.grdSht.TextMatrix(9, 9), "RSI") << "the rows before the failure stay";
}

}  // namespace
}  // namespace deriza::screens_test
