// Stock names, the list builders and IDXUSER, the list stepping, market names and the list fillers.
#include <string>
#include <vector>

#include "platform/format.h"
#include "screens_fixture.h"
#include "stocklists/stock_lists.h"
#include "support/large_files.h"

namespace deriza::screens_test {
namespace {

// Builds index, my-fund, earnings and text files in a temporary data folder, runs the list loaders
// and name lookups on them, and compares what they leave behind: list box lines, the bytes of
// IDXUSER, StockCode, return values and recorded messages. SetUp writes index0 to index2 and
// leaves out index3, so a code such as 3001 gives a file failure while 2999 is just an unknown
// stock. list_ is built on the fixture's host_, so tests read the results straight from the host_
// controls. f_.MyFundNo selects the my-fund file and has to be set before WriteMyFund or a loader
// runs. Loaders append to lstIndexDisp, so a test that loads twice clears it in between.
class StockListsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // WriteIndex places a record by the code modulo 1000, with remainder 0 going to record 1000.
    // So 500 lands in record 500 of index0 and 1000 in its last record, while 2000 belongs to
    // index1, at bytes 19980 to 19999, and not to index2.
    WriteIndex('0', {{1000, "零番銘柄"}, {500, "三桁銘柄"}});
    WriteIndex('1', {{1301, "北洋水産"}, {1004, "日経平均"}, {2000, "千代田食品"}});
    WriteIndex('2', {{2001, "日の出製粉"}});
  }
  // Fills a local list and leaves f_ untouched, so codes found in f_ after a load must have come
  // from the file. Slots that are not named keep their default. A failed ASSERT here leaves this
  // helper but not the calling test.
  void WriteMyFund(const std::vector<std::pair<int, float>>& slotsAndCodes) {
    MyFundList f;
    for (auto [slot, code] : slotsAndCodes) f.MyFund[static_cast<size_t>(slot)].Code = code;
    ASSERT_TRUE(WriteMyFundFile(f, dir_ / ("INPTMP" + std::to_string(f_.MyFundNo))));
  }
  const StockListWindow list_{host_};
  MyFundList f_;
};

// Runs each code through both lookups, which agree on the result and name but differ on a miss:
// LookUpStockName sets the caller's code to 0, while LookUpCurrentStockName leaves s_.StockCode as
// it was.
TEST_F(StockListsTest, LookUpFindsEachCodeInItsIndexRecord) {
  struct Case {
    float Code;
    int16_t Found;
    const char* Name;
    const char* MissingIndex;  // the index file the lookup reports missing, nullptr: none
  };
  const Case cases[] = {
      {1301, 1, "北洋水産        ", nullptr},  {1004, 1, "日経平均        ", nullptr},
      {2000, 1, "千代田食品      ", nullptr},  // record 1000 of index1
      {1000, 1, "零番銘柄        ", nullptr},  // record 1000 of index0
      {500, 1, "三桁銘柄        ", nullptr},   // group 0: record 500 of index0
      {2001, 1, "日の出製粉      ", nullptr},  {1302, 0, "                ", nullptr},  // an empty record
      {2999, 0, "                ", nullptr},   // index2 is there, its record empty
      {3001, 0, "                ", "index3"},  // no index3 file: a failure, not a miss
      {0, 0, "                ", nullptr},     {-1301, 0, "                ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    // An unknown code and a code of zero or below still report Ok. The status turns to Missing
    // just for 3001, so callers need the read result as well as the return value to tell an
    // unknown stock from an unreadable index.
    auto expectRead = [&](const ReadResult& read) {
      EXPECT_EQ(read.Status, c.MissingIndex ? ReadStatus::Missing : ReadStatus::Ok);
      if (c.MissingIndex) {
        EXPECT_EQ(read.File, Data(c.MissingIndex).string());
      }
    };
    float code = c.Code;
    // The starting values match no expected result, so the checks pass only if the lookup writes
    // the record and the read result itself, on a miss too.
    StockIndexRecord rec{7, {}};
    ReadResult read{ReadStatus::Short, "before"};
    EXPECT_EQ(LookUpStockName(s_, code, rec, read), c.Found);
    EXPECT_EQ(code, c.Found ? c.Code : 0);
    EXPECT_EQ(rec.Code, c.Found ? c.Code : 0);
    EXPECT_EQ(StockNameText(rec), c.Name);
    expectRead(read);

    s_.StockCode = c.Code;
    host_.txtName.Text = "before";
    read = {ReadStatus::Short, "before"};
    EXPECT_EQ(LookUpCurrentStockName(s_, host_.txtName, read), c.Found);
    EXPECT_EQ(host_.txtName.Text, c.Name);
    EXPECT_EQ(s_.StockCode, c.Code);
    expectRead(read);
  }
  // Looking up a name must not create the index file, unlike opening a my-fund list, which does
  // create its file.
  EXPECT_FALSE(fs::exists(Data("index3")));
}

// Codes 1301 and 2301 share record position 301. The lookup goes by position and then compares
// codes, so it returns 0 with a good read and still shows the name found there. A filled name box
// is therefore no proof of a hit.
TEST_F(StockListsTest, CurrentNameShowsTheRecordEvenWhenItHoldsAnotherCode) {
  // A stale index: record 301 of index1 now holds 2301.
  WriteIndex('1', {{2301, "入替銘柄"}});
  s_.StockCode = 1301;
  ReadResult read;
  EXPECT_EQ(LookUpCurrentStockName(s_, host_.txtName, read), 0);
  EXPECT_TRUE(read);
  EXPECT_EQ(host_.txtName.Text, "入替銘柄        ");
}

TEST_F(StockListsTest, MyFundListAddsTheIndexedEntriesNumberedInOrder) {
  f_.MyFundNo = 3;
  // Slots 5 and 999 hold codes whose index records are empty, so they get no line. The numbers
  // count the lines added, not the slots: slot 9 becomes No. 2 and slot 40 becomes No. 3.
  WriteMyFund({{2, 1301}, {5, 2999}, {9, 2000}, {40, 1004}, {999, 1302}});
  // The old content is longer than the three 20-byte records to come, so any bytes left over from
  // it would show up in the comparison.
  WriteBytes(Data("IDXUSER"), std::string(200, 'x'));
  host_.lstIndexDisp.AddItem("the host's own line");
  s_.StockCode = 99;

  LoadMyFundList(f_, s_, list_, messages_, dir_);

  EXPECT_EQ(host_.lstIndexDisp.Items(), (std::vector<std::string>{
                                            "the host's own line",
                                            "(No. 1) 銘柄 1301 北洋水産        ",
                                            "(No. 2) 銘柄 2000 千代田食品      ",
                                            "(No. 3) 銘柄 1004 日経平均        ",
                                        }));
  // The builder selects the first line of the whole list, which here is the host's own line and
  // not the first stock added.
  EXPECT_EQ(host_.lstIndexDisp.ListIndex(), 0);
  EXPECT_EQ(Bytes(Data("IDXUSER")), IndexRecordBytes(1301, "北洋水産") +
                                        IndexRecordBytes(2000, "千代田食品") +
                                        IndexRecordBytes(1004, "日経平均"));
  EXPECT_EQ(f_.MyFund[5].Code, 2999) << "the list is read into MyFund";
  EXPECT_EQ(s_.StockCode, 0) << "slot 999 holds a code that the index does not";
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(StockListsTest, MyFundListStopsAtACodeWhoseIndexFileIsMissing) {
  f_.MyFundNo = 6;
  // index3 is not there: 3001 stops the build after the lines of slots 1 and 2.
  WriteMyFund({{1, 1301}, {2, 2001}, {3, 3001}, {4, 1004}});
  WriteBytes(Data("IDXUSER"), std::string(100, 'x'));
  const std::vector<std::string> lines = {"(No. 1) 銘柄 1301 北洋水産        ",
                                          "(No. 2) 銘柄 2001 日の出製粉      "};
  // Records written before the stop stay in the file, and the 100 old bytes are gone. Slot 4 holds
  // a code that index1 has, yet it gets no record because the build does not go on past slot 3.
  const std::string records = IndexRecordBytes(1301, "北洋水産") + IndexRecordBytes(2001, "日の出製粉");

  s_.StockCode = 99;
  const ListBuildFailure failure = LoadMyFundList2(f_, s_, list_, dir_);
  EXPECT_EQ(failure.Number, FileAccessError);
  EXPECT_EQ(failure.File, Data("index3").string());
  EXPECT_EQ(host_.lstIndexDisp.Items(), lines);
  EXPECT_EQ(Bytes(Data("IDXUSER")), records);
  EXPECT_EQ(s_.StockCode, 3001) << "the index file fails to open before the codes are compared";
  EXPECT_TRUE(messages_.Messages.empty());

  // Second pass over the same data with the variant that reports by message box. It puts the
  // failure number in the title where LoadMyFundList2 returns it to the caller.
  host_.lstIndexDisp.Clear();
  s_.StockCode = 99;
  LoadMyFundList(f_, s_, list_, messages_, dir_);
  EXPECT_EQ(host_.lstIndexDisp.Items(), lines);
  EXPECT_EQ(s_.StockCode, 3001);
  EXPECT_EQ(host_.lstIndexDisp.ListIndex(), -1) << "the build ends before it selects a line";
  EXPECT_EQ(Bytes(Data("IDXUSER")), records);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text,
            "指定したマイファンドの読み込みに失敗しました。\n\r再入力して下さい。");
  EXPECT_EQ(messages_.Messages[0].Title, "エラー番号　 75");
  EXPECT_EQ(messages_.Messages[0].Style, 16);
  EXPECT_FALSE(fs::exists(Data("index3")));
}

TEST_F(StockListsTest, MissingMyFundFileIsCreatedAddsNothingAndEmptiesIdxuser) {
  f_.MyFundNo = 8;
  // This code is in index1, so if the loader kept the old slots when the file is missing, a stale
  // line for 1301 would appear in the list.
  f_.MyFund[1].Code = 1301;
  WriteBytes(Data("IDXUSER"), std::string(40, 'x'));
  LoadMyFundList(f_, s_, list_, messages_, dir_);
  EXPECT_EQ(host_.lstIndexDisp.ListCount(), 0);
  EXPECT_EQ(host_.lstIndexDisp.ListIndex(), -1);
  EXPECT_EQ(Bytes(Data("IDXUSER")), "");
  EXPECT_EQ(f_.MyFund[1].Code, 0);
  EXPECT_TRUE(messages_.Messages.empty());
  ASSERT_TRUE(fs::exists(dir_ / "INPTMP8")) << "opening the list creates it";
  EXPECT_EQ(fs::file_size(dir_ / "INPTMP8"), 0u);
}

TEST_F(StockListsTest, MyFundListThatCanNeitherBeReadNorCreatedFailsAndIsLeftAlone) {
  f_.MyFundNo = 4;
  fs::create_directories(dir_ / "INPTMP4");  // there, but no file to read
  // Two ways to fail: in dir_ the name is taken by a folder, and in the second path the parent
  // folder does not exist, so the file cannot be created. Neither the folder in the way nor the
  // absent parent may be changed by the attempt.
  for (const fs::path& folder : {dir_, dir_ / "no such folder"}) {
    SCOPED_TRACE(folder.string());
    messages_.Messages.clear();
    LoadMyFundList(f_, s_, list_, messages_, folder);
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_EQ(messages_.Messages[0].Text,
              "指定したマイファンドの読み込みに失敗しました。\n\r再入力して下さい。");
    EXPECT_EQ(messages_.Messages[0].Title, "エラー番号　 75");
    EXPECT_EQ(host_.lstIndexDisp.ListCount(), 0);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "INPTMP4"));
  EXPECT_FALSE(fs::exists(dir_ / "no such folder"));
}

TEST_F(StockListsTest, MyFundListThatCannotWriteIdxuserFails) {
  WriteMyFund({{1, 1301}});
  // Only the data folder, where IDXUSER goes, is moved to a path that does not exist. The my-fund
  // file is still read from dir_, so reading the list is not what fails.
  s_.DataFolder = (dir_ / "no such folder").string() + "/";
  const ListBuildFailure failure = LoadMyFundList2(f_, s_, list_, dir_);
  EXPECT_EQ(failure.Number, FileAccessError);
  EXPECT_TRUE(messages_.Messages.empty());

  LoadMyFundList(f_, s_, list_, messages_, dir_);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text,
            "指定したマイファンドの読み込みに失敗しました。\n\r再入力して下さい。");
  EXPECT_EQ(messages_.Messages[0].Title, "エラー番号　 75");
  EXPECT_EQ(messages_.Messages[0].Style, 16);
  EXPECT_EQ(host_.lstIndexDisp.ListCount(), 0);
}

// The first line of the file is a heading and gives no entry. The name is spelled myfund1.TXT here
// and Myfund2.txt in the failure cases, so the loader must find the file whatever its letter case.
TEST_F(StockListsTest, UserStockTextListsEveryPair) {
  f_.MyFundNo = 1;
  // Codes are read up to the first character that cannot continue a number; names are cut or padded
  // to 16 bytes, never inside a double-byte character; a code of 0 is listed like any other.
  WriteBytes(Data("myfund1.TXT"), Utf8ToCp932("\"マイファンド１\"\r\n"
                                              "1301,\"北洋水産\"\r\n"
                                              " 2000abc,ABCDEFGHIJKLMNOPQRST\r\n"
                                              "0,\"全角文字の長い銘柄名\"\r\n"
                                              "7203,\"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ漢\"\r\n"));
  LoadUserStockText(f_, s_, list_, messages_);
  // The third name is ten double-byte characters, 20 bytes, and is cut to eight. The fourth is 15
  // single-byte characters plus one of two bytes: a cut at 16 would split the last one, so it is
  // dropped and a space fills the byte.
  EXPECT_EQ(host_.lstIndexDisp.Items(), (std::vector<std::string>{
                                            "(No. 1) 銘柄 1301 北洋水産        ",
                                            "(No. 2) 銘柄 2000 ABCDEFGHIJKLMNOP",
                                            "(No. 3) 銘柄 0 全角文字の長い銘",
                                            "(No. 4) 銘柄 7203 ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ ",
                                        }));
  EXPECT_EQ(host_.lstIndexDisp.ListIndex(), 0);
  EXPECT_EQ(Bytes(Data("IDXUSER")),
            IndexRecordBytes(1301, "北洋水産") + IndexRecordBytes(2000, "ABCDEFGHIJKLMNOP") +
                IndexRecordBytes(0, "全角文字の長い銘") + IndexRecordBytes(7203, "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ"));
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(StockListsTest, UserStockTextFailuresKeepWhatWasBuilt) {
  struct Case {
    const char* Name;
    const char* File;  // nullptr: no file
    std::vector<std::string> Lines;
    // Each complete pair writes 20 bytes, so a code without a name adds nothing. The file starts
    // at 100 bytes in each run and is emptied even when the text file is missing.
    size_t IdxuserBytes;
    const char* Text;  // nullptr: no message
    const char* Title;
  };
  // A heading alone is a valid empty list, but a file without even a heading fails with 62, as
  // does a code at the end with no name. A missing file has its own text and a longer title.
  const Case cases[] = {
      {"headerOnly", "\"見出し\"\r\n", {}, 0, nullptr, nullptr},
      {"lastCodeWithoutName",
       "\"見出し\"\r\n1301,\"北洋水産\"\r\n2000\r\n",
       {"(No. 1) 銘柄 1301 北洋水産        "},
       20,
       "指定したユーザー銘柄ファイルの読み込みに失敗しました。\n\r再入力して下さい。",
       "エラー番号　 62"},
      {"emptyFile",
       "",
       {},
       0,
       "指定したユーザー銘柄ファイルの読み込みに失敗しました。\n\r再入力して下さい。",
       "エラー番号　 62"},
      {"missing",
       nullptr,
       {},
       0,
       "指定したユーザー銘柄ファイルがありません。\n\r再入力して下さい。",
       "ファイルオープンエラーエラー番号　 53"},
  };
  f_.MyFundNo = 2;
  for (const Case& c : cases) {
    for (auto load : {&LoadUserStockText, &LoadUserStockText2}) {
      SCOPED_TRACE(c.Name);
      // Without this the "missing" case would find the empty file left by the case before it.
      fs::remove(Data("Myfund2.txt"));
      if (c.File) WriteBytes(Data("Myfund2.txt"), Utf8ToCp932(c.File));
      WriteBytes(Data("IDXUSER"), std::string(100, 'x'));
      host_.lstIndexDisp.Clear();
      messages_.Messages.clear();

      load(f_, s_, list_, messages_);

      EXPECT_EQ(host_.lstIndexDisp.Items(), c.Lines);
      EXPECT_EQ(Bytes(Data("IDXUSER")).size(), c.IdxuserBytes);
      if (!c.Text) {
        EXPECT_TRUE(messages_.Messages.empty());
        continue;
      }
      ASSERT_EQ(messages_.Messages.size(), 1u);
      EXPECT_EQ(messages_.Messages[0].Text, c.Text);
      EXPECT_EQ(messages_.Messages[0].Title, c.Title);
      EXPECT_EQ(messages_.Messages[0].Style, 16);
      EXPECT_EQ(host_.lstIndexDisp.ListIndex(), -1);
    }
  }
}

TEST_F(StockListsTest, SteppingTheListTakesTheSelectedStock) {
  const ChartWindow chart(host_);
  for (const char* line :
       {"(No. 1) 銘柄 1301 北洋水産        ", "(No. 2) 銘柄 2000 千代田食品      ", "X4502 武蔵薬品"})
    host_.lstIndexDisp.AddItem(line);
  // Dir 4 moves the selection up one, 5 moves it down one and 0 takes the selected line as it is.
  // A step past either end changes neither the selection, the text boxes nor StockCode, and shows
  // no message.
  struct Case {
    int Selected;
    int16_t Dir;
    int Expected;  // -1: nothing changes
    float Code;
    const char* CodeText;
  };
  const Case cases[] = {
      {1, 4, 0, 1301, "1301"},
      {0, 5, 1, 2000, "2000"},
      {1, 0, 1, 2000, "2000"},
      {0, 4, -1, 0, nullptr},
      {2, 5, -1, 0, nullptr},
      // A line without "銘柄" gives the number from its second character on.
      {1, 5, 2, 4502, "4502"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Selected) + " dir " + std::to_string(c.Dir));
    // Each case sets its own starting selection and marker texts, so no case depends on where the
    // one before it ended.
    host_.lstIndexDisp.SetListIndex(c.Selected);
    host_.txtIndexMake.Text = host_.txtCode.Text = "kept";
    s_.StockCode = 99;
    SelectIndexListItem(s_, list_, chart, messages_, c.Dir);
    if (c.Expected < 0) {
      EXPECT_EQ(host_.lstIndexDisp.ListIndex(), c.Selected);
      EXPECT_EQ(host_.txtIndexMake.Text, "kept");
      EXPECT_EQ(host_.txtCode.Text, "kept");
      EXPECT_EQ(s_.StockCode, 99);
      continue;
    }
    EXPECT_EQ(host_.lstIndexDisp.ListIndex(), c.Expected);
    EXPECT_EQ(host_.txtIndexMake.Text, host_.lstIndexDisp.List(c.Expected));
    EXPECT_EQ(s_.StockCode, c.Code);
    EXPECT_EQ(host_.txtCode.Text, c.CodeText);
  }
  EXPECT_TRUE(messages_.Messages.empty());

  // With no line selected there is nothing to step from, so this is an error with a message,
  // unlike a step past the end.
  host_.lstIndexDisp.SetListIndex(-1);
  SelectIndexListItem(s_, list_, chart, messages_, 5);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text, "銘柄を選択して下さい");
  EXPECT_EQ(messages_.Messages[0].Title, "銘柄コード選択エラー");
  EXPECT_EQ(messages_.Messages[0].Style, 16);
  EXPECT_EQ(host_.lstIndexDisp.ListIndex(), -1);
}

TEST_F(StockListsTest, MarketNameFromCharacters29And30OfTheEarningsRecord) {
  struct Case {
    const char* Code;
    const char* Name;
  };
  // T3, blanks and lower-case t1 have no market and give "0". MX gives the same name as M1, so for
  // M the second character need not be a digit.
  const Case cases[] = {
      {"T1", "東１"}, {"T2", "東２"}, {"O1", "大１"}, {"O2", "大２"},     {"T3", "0"},
      {"M1", "名証"}, {"MX", "名証"}, {"K1", "京都"}, {"H1", "広島"},     {"F1", "福岡"},
      {"N1", "新潟"}, {"S1", "札幌"}, {"J1", "店頭"}, {"A1", "マザーズ"}, {"B1", "ナスダック"},
      {"  ", "0"},    {"t1", "0"},
  };
  std::string file;
  for (const Case& c : cases) {
    std::string rec = "1301 2026/03";
    // Records are 178 bytes plus a line end, 180 in all. Padding to 28 puts the market code at
    // offsets 28 and 29, which are characters 29 and 30 counted from 1.
    rec.resize(28, ' ');
    rec += std::string(c.Code) + " " + Cp932Name("北洋水産");
    rec.resize(178, ' ');
    file += rec + "\r\n";
  }
  WriteBytes(Data("GYOSEKI.DAT"), file);
  int16_t record = 1;
  for (const Case& c : cases) {
    std::string name = "before";
    EXPECT_TRUE(GetMarketName(s_, record++, name));
    EXPECT_EQ(name, c.Name) << c.Code;
  }
  // After the loop record is 18, one past the 17 records written. Numbers outside the file read as
  // Ok with the name "0"; only a missing file changes the status.
  for (int16_t beyond : {int16_t(0), int16_t(-3), int16_t(record)}) {
    std::string name = "before";
    EXPECT_TRUE(GetMarketName(s_, beyond, name));
    EXPECT_EQ(name, "0") << beyond;
  }
  fs::remove(Data("GYOSEKI.DAT"));
  std::string name = "before";
  EXPECT_EQ(GetMarketName(s_, 1, name).Status, ReadStatus::Missing);
  EXPECT_EQ(name, "0");
}

TEST_F(StockListsTest, IndicatorNamesAreNumberedByTheirFields) {
  const IndicatorPanel panel(host_);
  std::string file = "RSI,MACD\r\n";  // two fields on one line: two indicators
  // Two fields on the first line and 99 more lines make 101 indicators, and the host's line brings
  // the list to 102. Each name from 3 on carries its own position, so a miscounted field would
  // show as a shifted name.
  for (int n = 3; n <= 101; ++n) file += "名" + std::to_string(n) + "\r\n";
  WriteBytes(dir_ / "shihyoqz.nam", Utf8ToCp932(file));
  host_.lstShihyo.AddItem("host");

  EXPECT_TRUE(LoadIndicatorNames(panel, dir_));
  const auto& items = host_.lstShihyo.Items();
  ASSERT_EQ(items.size(), 102u);
  EXPECT_EQ(items[0], "host");
  EXPECT_EQ(items[1], "  RSI");
  EXPECT_EQ(items[2], "  MACD");
  // The padding follows the position: two spaces up to 9, one from 10 to 99, none from 100.
  EXPECT_EQ(items[9], "  名9");
  EXPECT_EQ(items[10], " 名10");
  EXPECT_EQ(items[99], " 名99");
  EXPECT_EQ(items[100], "名100");
  EXPECT_EQ(items[101], "名101");

  const ReadResult missing = LoadIndicatorNames(panel, dir_ / "elsewhere");
  EXPECT_EQ(missing.Status, ReadStatus::Missing);
  EXPECT_EQ(host_.lstShihyo.ListCount(), 102);
}

// Every reader of the lists takes at most what its format holds from a 100 GB file: an index its
// 1000 records, the earnings file the records a 16-bit number reaches, a my-fund file its 999 slots.
// Those whose entries run to the end of the file, the names and the user stock list, refuse it whole.
TEST_F(StockListsTest, EveryListReaderTakesOnlyWhatItsFormatHolds) {
  const IndicatorPanel panel(host_);
  f_.MyFundNo = 3;
  WriteMyFund({{1, 1301}, {999, 2001}});
  std::string earnings = "1301";
  earnings.resize(28, ' ');
  earnings += "T1";
  earnings.resize(180, ' ');
  WriteBytes(Data("GYOSEKI.DAT"), earnings);
  for (const fs::path& file : {Data("index1"), Data("index2"), Data("GYOSEKI.DAT"), Data("Myfund3.txt"),
                               dir_ / "INPTMP3", dir_ / "SHIHYOQZ.NAM"})
    if (!MakeHugeFile(file)) GTEST_SKIP() << "no sparse files here";
  // Taken after the files are made and before the first read, so the one comparison at the end
  // covers all the readers in between.
  const uint64_t before = PeakMemory();

  float code = 1301;
  StockIndexRecord rec;
  ReadResult read;
  EXPECT_EQ(LookUpStockName(s_, code, rec, read), 1);
  EXPECT_EQ(StockNameText(rec), "北洋水産        ");
  std::string market;
  EXPECT_TRUE(GetMarketName(s_, 1, market));
  EXPECT_EQ(market, "東１");
  // The largest 16-bit record number starts at byte 32766 * 180 = 5,897,880, well inside the
  // enlarged file. It must read without error and simply give no market.
  EXPECT_TRUE(GetMarketName(s_, 32767, market));
  EXPECT_EQ(market, "0");

  const ListBuildFailure failure = LoadMyFundList2(f_, s_, list_, dir_);
  EXPECT_FALSE(failure) << failure.File;
  // Slot 999 is the last one, and its code is listed, so the limit on reading does not cut the
  // list short.
  EXPECT_EQ(host_.lstIndexDisp.Items(), (std::vector<std::string>{"(No. 1) 銘柄 1301 北洋水産        ",
                                                                  "(No. 2) 銘柄 2001 日の出製粉      "}));

  host_.lstIndexDisp.Clear();
  LoadUserStockText(f_, s_, list_, messages_);
  EXPECT_EQ(host_.lstIndexDisp.ListCount(), 0);
  // The my-fund build above left two records in IDXUSER, so an empty file shows that the refused
  // load still cleared it.
  EXPECT_EQ(Bytes(Data("IDXUSER")), "");
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text,
            "指定したユーザー銘柄ファイルの読み込みに失敗しました。\n\r再入力して下さい。");
  EXPECT_EQ(messages_.Messages[0].Title, "エラー番号　 75");

  const ReadResult names = LoadIndicatorNames(panel, dir_);
  EXPECT_EQ(names.Status, ReadStatus::TooLarge);
  EXPECT_EQ(ReadResultText(names), "ファイルが大きすぎて、このデータのファイルとして読み込めません：" +
                                       (dir_ / "SHIHYOQZ.NAM").string());
  EXPECT_EQ(host_.lstShihyo.ListCount(), 0);
  // The bound is 64 << 20 = 67,108,864, far below the size of the files, so reading any one of
  // them whole into memory would break it.
  EXPECT_LT(PeakMemory() - before, uint64_t{64} << 20);
}

// A folder or a pipe in place of a list's file is told as what it is, never as a missing file.
TEST_F(StockListsTest, WhatStandsInPlaceOfAListFileIsToldAsWhatItIs) {
  const IndicatorPanel panel(host_);
  f_.MyFundNo = 2;
  for (NotAFile kind : {NotAFile::Folder, NotAFile::Pipe}) {
    SCOPED_TRACE(NotAFileName(kind));
    // Each kind gets its own folder, because the same four names are created as folders in one
    // round and as pipes in the other.
    const fs::path folder = dir_ / NotAFileName(kind);
    std::string why;
    for (const char* name : {"index1", "GYOSEKI.DAT", "SHIHYOQZ.NAM", "Myfund2.txt"})
      ASSERT_TRUE(MakeNotAFile(kind, folder / name, why));
    s_.DataFolder = folder.string() + "/";
    const ReadStatus status = kind == NotAFile::Folder ? ReadStatus::Folder : ReadStatus::Pipe;

    float code = 1301;
    StockIndexRecord rec;
    ReadResult read;
    EXPECT_EQ(LookUpStockName(s_, code, rec, read), 0);
    EXPECT_EQ(read.Status, status);
    EXPECT_EQ(read.File, (folder / "index1").string());
    std::string market;
    EXPECT_EQ(GetMarketName(s_, 1, market).Status, status);
    EXPECT_EQ(LoadIndicatorNames(panel, folder).Status, status);

    messages_.Messages.clear();
    LoadUserStockText(f_, s_, list_, messages_);
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_EQ(messages_.Messages[0].Title, "エラー番号　 75");  // not "file not found" (53)
  }
}

TEST_F(StockListsTest, DateListsShowEveryBar) {
  const ChartWindow chart(host_);
  for (int i = 1; i <= BarCapacity; ++i) {
    // Bars count from 1 and list lines from 0. BarDate holds six digits, so 2001-01-05 is 10105
    // and must regain its leading zero as "010105". A float holds six digits exactly but not each
    // eight-digit date: 20260001 is odd and above 2^24.
    s_.BarDate[static_cast<size_t>(i)] = static_cast<float>(i == 1 ? 10105 : 260000 + i);
    s_.BarDateFull[static_cast<size_t>(i)] = i == 1 ? 20010105 : 20260000 + i;
  }
  host_.lstDate.AddItem("old");
  host_.lstDate.SetListIndex(0);
  FillDateList(s_, chart);
  ASSERT_EQ(host_.lstDate.ListCount(), 300);
  EXPECT_EQ(host_.lstDate.List(0), "20010105");
  EXPECT_EQ(host_.lstDate.List(299), "20260300");
  EXPECT_EQ(host_.lstDate.ListIndex(), -1);

  struct Case {
    float LastBar;
    int Selected;
  };
  for (const Case c : {Case{287, 286}, Case{300, 299}, Case{1, 0}, Case{0, -1}, Case{400, -1}}) {
    host_.LstDate2.AddItem("old");
    host_.LstDate2.SetListIndex(0);
    s_.LastBar = c.LastBar;
    FillDateList2(s_, host_.LstDate2);
    ASSERT_EQ(host_.LstDate2.ListCount(), 300);
    EXPECT_EQ(host_.LstDate2.List(0), "010105");
    EXPECT_EQ(host_.LstDate2.List(1), "260002");
    EXPECT_EQ(host_.LstDate2.ListIndex(), c.Selected) << c.LastBar;
  }
}

}  // namespace
}  // namespace deriza::screens_test
