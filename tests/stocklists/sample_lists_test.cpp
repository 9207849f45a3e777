// The screens over the generated sample folder: its my-fund list, user stock list, earnings file and
// indicator names, as a host program would meet them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/numbers.h"
#include "screens_fixture.h"
#include "stocklists/myfund.h"
#include "stocklists/stock_lists.h"
#include "support/sample_folder.h"

namespace deriza::screens_test {
namespace {

// Runs the list loaders over one generated sample folder and checks the lines, grid cells and
// files they produce. The folder is made once for the suite and held in the static root_ and ok_,
// while each test gets its own store, fund list and host window. Loads write IDXUSER back into the
// shared folder, so a test can rely on that file only straight after its own load.
class SampleListsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps simultaneous runs apart; a folder left behind under a reused id is
    // cleared before generating.
    root_ = fs::temp_directory_path() / ("deriza_sample_lists_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    ok_ = RunSampleDataGenerator(root_ / "data", root_);
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  void SetUp() override {
    // After a failed generator run each test stops here, before its body looks for files that are
    // not there.
    ASSERT_TRUE(ok_);
    s_.DataFolder = (root_ / "data").string() + "/";
    f_.MyFundNo = 1;
  }
  static std::vector<float> ListedCodes(const ListBox& list) {
    std::vector<float> codes;
    // The marker 銘柄 takes 6 bytes in UTF-8, so skipping them from "(No. 1) 銘柄 7203 ..." leaves "
    // 7203 ...", read as 7203. Each line must hold the marker.
    for (const std::string& line : list.Items())
      codes.push_back(F32(TextValue(line.substr(line.find("銘柄") + 6))));
    return codes;
  }

  static inline fs::path root_;
  static inline bool ok_ = false;
  BarStore s_;
  MyFundList f_;
  Desktop desktop_;
  frmHost host_{desktop_};
  RecordingMessageBoxService messages_;
};

TEST_F(SampleListsTest, MyFundListLeavesOutTheCodeMissingFromTheIndex) {
  LoadMyFundList(f_, s_, StockListWindow(host_), messages_, root_);
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_EQ(ListedCodes(host_.lstIndexDisp),
            (std::vector<float>{7203, 1301, 9984, 4502, 8411, 6758, 3401, 5401, 2000, 8035, 1004}));
  EXPECT_EQ(host_.lstIndexDisp.List(0), "(No. 1) 銘柄 7203 三河自動車      ");
  // List counts from 0, so this is the eleventh line; its No. 11 shows that the dropped code uses
  // up no number.
  EXPECT_EQ(host_.lstIndexDisp.List(10), "(No. 11) 銘柄 1004 日経平均        ");
  EXPECT_EQ(ReadFileBytes(root_ / "data" / "IDXUSER")->size(), 11u * StockIndexRecordLength);
}

TEST_F(SampleListsTest, UserStockListTakesEveryPairInItsOrder) {
  LoadUserStockText(f_, s_, StockListWindow(host_), messages_);
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_EQ(ListedCodes(host_.lstIndexDisp),
            (std::vector<float>{1301, 2000, 3401, 4502, 5401, 6758, 7203, 7267, 8411, 9827}));
  EXPECT_EQ(host_.lstIndexDisp.List(1), "(No. 2) 銘柄 2000 千代田食品      ");
}

TEST_F(SampleListsTest, AlertGridShowsTheLastDailyBarOfEachEntry) {
  ASSERT_TRUE(ReadMyFundFile(f_, root_ / "INPTMP1"));
  frmWait wait(desktop_);
  // Starting from weekly proves that the grid switches the store to daily bars itself.
  s_.BarPeriod = PeriodWeekly;
  ShowMyFundList(f_, s_, MyFundListWindow(host_), MyFundWaitWindow(wait), messages_);

  ASSERT_EQ(messages_.Messages.size(), 2u);  // 4444: not in the index, and no price file
  EXPECT_EQ(messages_.Messages[0].Text, "銘柄が登録されていません。 4444");
  for (int slot = 1; slot <= MyFundCapacity; ++slot) {
    const float code = f_.MyFund[static_cast<size_t>(slot)].Code;
    if (code == 0 || code == 4444) {
      ASSERT_EQ(host_.grdSht.TextMatrix(slot, 5), "") << slot;
      continue;
    }
    // The expected values come from a separate store, so reading a price file here leaves s_ as
    // the grid left it for the checks after the loop.
    BarStore own;
    own.DataFolder = s_.DataFolder;
    own.StockCode = code;
    own.BarPeriod = PeriodDaily;
    ASSERT_TRUE(ReadPriceFile(own));
    const size_t L = static_cast<size_t>(own.LastBar);
    EXPECT_EQ(host_.grdSht.TextMatrix(slot, 1), NumberText(code));
    EXPECT_EQ(host_.grdSht.TextMatrix(slot, 5), NumberText(own.RawClose[L])) << code;
    // The volume passes through the one-decimal pattern and back to a number, giving the expected
    // text the precision of the cell.
    EXPECT_EQ(host_.grdSht.TextMatrix(slot, 7),
              NumberText(TextValue(FormatPattern(own.Volume[L], "#######0.#"))))
        << code;
  }
  EXPECT_EQ(host_.grdSht.TextMatrix(10, 2), "新日本製鋼      ");
  EXPECT_EQ(host_.grdSht.TextMatrix(12, 3), "02/01/15");
  EXPECT_EQ(host_.grdSht.TextMatrix(12, 9), "") << "kind 7 watches nothing";
  EXPECT_EQ(s_.StockCode, 1004) << "the code of the bars in the store, not of the empty slot 999";
  EXPECT_EQ(s_.BarPeriod, PeriodDaily);
}

TEST_F(SampleListsTest, MarketNamesAndIndicatorNames) {
  struct Case {
    int16_t Record;
    const char* Name;
  };
  // Records in code order: 1301 T1, 2000 T2, 2424 B1, 2914 O1, 3329 N1, 3401 A1.
  for (const Case c : {Case{1, "東１"}, Case{5, "東２"}, Case{7, "ナスダック"}, Case{9, "大１"},
                       Case{10, "新潟"}, Case{12, "マザーズ"}}) {
    std::string name;
    EXPECT_TRUE(GetMarketName(s_, c.Record, name));
    EXPECT_EQ(name, c.Name) << c.Record;
  }

  EXPECT_TRUE(LoadIndicatorNames(IndicatorPanel(host_), root_));
  ASSERT_EQ(host_.lstShihyo.ListCount(), 160);
  EXPECT_EQ(host_.lstShihyo.List(0), "  RSI");
  // Entry 59 is indicator 60, so one blank leads it where indicator 1 has two.
  EXPECT_EQ(host_.lstShihyo.List(59), " お告げ度");
}

}  // namespace
}  // namespace deriza::screens_test
