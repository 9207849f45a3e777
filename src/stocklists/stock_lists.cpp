// Stock names, the stock-list builders, the list stepping, the market lookup and the list fillers.
#include "stocklists/stock_lists.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/numbers.h"
#include "platform/text.h"

namespace deriza {
namespace {

namespace fs = std::filesystem;

constexpr int16_t PreviousLine = 4;
constexpr int16_t NextLine = 5;
constexpr std::string_view CodeMarker = "銘柄";

// The market codes at characters 29 and 30 of an earnings record: the two-character codes first, then
// the first character alone, in this order.
struct MarketName {
  std::string_view Code, Name;
};
constexpr std::array<MarketName, 4> MarketsByTwoCharacters = {{
    {"T1", "東１"},
    {"T2", "東２"},
    {"O1", "大１"},
    {"O2", "大２"},
}};
constexpr std::array<MarketName, 9> MarketsByFirstCharacter = {{
    {"M", "名証"},
    {"K", "京都"},
    {"H", "広島"},
    {"F", "福岡"},
    {"N", "新潟"},
    {"S", "札幌"},
    {"J", "店頭"},
    {"A", "マザーズ"},
    {"B", "ナスダック"},
}};
constexpr std::string_view UnknownMarket = "0";
constexpr int MarketCodeCharacter = 29;  // counted from 1
// The records that a read can reach: a code's place in its index lies in 1 to 1000.
constexpr int StockIndexRecords = 1000;

// The failure texts of one builder: the first line for a missing file and for any other failure.
struct BuildTexts {
  std::string_view NotFound, Other;
};
constexpr BuildTexts MyFundBuildTexts = {"指定したマイファンドがありません。",
                                         "指定したマイファンドの読み込みに失敗しました。"};
constexpr BuildTexts UserStockBuildTexts = {"指定したユーザー銘柄ファイルがありません。",
                                            "指定したユーザー銘柄ファイルの読み込みに失敗しました。"};

// Where a code's record lies: "index" + digit, record 1 to 1000.
struct IndexPlace {
  char Digit;
  int Record;
};

// Record r = code - 1000 x q of the index of the code group, q the integer part of code / 1000 and
// the group the first digit of q (of q - 1 for a multiple of 1000, whose record is 1000), as for the
// price files: codes below 1000 lie in index0. A code whose group is not a digit (0, negative, not a
// number) or whose record falls outside 1 to 1000 has no place.
std::optional<IndexPlace> IndexPlaceOf(float code) {
  if (!std::isfinite(code)) return std::nullopt;
  const double c = code;
  double q = IntPart(c / 1000);
  double r = c - 1000 * q;
  if (r == 0) {
    r = 1000;
    q -= 1;
  }
  const std::string text = PlainNumber(q);
  const int record = CInt32(r);
  if (text.empty() || text[0] < '0' || text[0] > '9' || record < 1 || record > 1000) return std::nullopt;
  return IndexPlace{text[0], record};
}

StockName NameField(std::string_view utf8) {
  std::string bytes = Utf8ToCp932(PadToColumns(utf8, static_cast<int>(StockNameLength)));
  bytes.resize(StockNameLength, ' ');
  StockName name;
  std::copy_n(bytes.begin(), StockNameLength, name.begin());
  return name;
}

// "(No. k) 銘柄 code name": k and the code in the number-to-text form, the 16-byte name as it stands.
std::string StockListLine(int k, const StockIndexRecord& rec) {
  return "(No." + NumberText(static_cast<float>(k)) + ")" + " " + std::string(CodeMarker) +
         NumberText(rec.Code) + " " + StockNameText(rec);
}

// IDXUSER: emptied when a build starts, then holding the records of the lines added, in order.
class UserIndexFile {
 public:
  explicit UserIndexFile(const BarStore& s) : path_(s.DataFolder + "IDXUSER") {}
  const std::string& Path() const { return path_; }
  bool Empty() { return WriteTextLines(path_, {}); }
  void Add(const StockIndexRecord& rec) {
    std::array<std::byte, StockIndexRecordLength> bytes{};
    StoreF32(bytes, 0, rec.Code);
    std::copy_n(reinterpret_cast<const std::byte*>(rec.Name.data()), StockNameLength, bytes.begin() + 4);
    records_.insert(records_.end(), bytes.begin(), bytes.end());
  }
  // Writes the records added; IDXUSER then holds exactly them.
  bool Flush() { return records_.empty() || WriteBytesAt(path_, 0, records_); }

 private:
  std::string path_;
  std::vector<std::byte> records_;
};

// The builders select the first line whatever they added; a list that is still empty keeps no
// selection.
void SelectFirstLine(ListBox& list) {
  if (list.ListCount() > 0) list.SetListIndex(0);
}

void ReportBuildFailure(MessageBoxService& messages, const BuildTexts& texts,
                        const ListBuildFailure& failure) {
  const bool notFound = failure.Number == FileNotFoundError;
  const std::string text =
      std::string(notFound ? texts.NotFound : texts.Other) + "\n\r" + "再入力して下さい。";
  const std::string title = std::string(notFound ? "ファイルオープンエラー" : "") + "エラー番号　" +
                            NumberText(static_cast<float>(failure.Number));
  messages.Show(text, title, MsgBoxStyle::OkOnly + MsgBoxStyle::Critical);
}

ListBuildFailure BuildUserStockList(const MyFundList& f, const BarStore& s, const StockListWindow& w) {
  UserIndexFile index(s);
  if (!index.Empty()) return {FileAccessError, index.Path()};
  const std::string path = s.DataFolder + "Myfund" + std::to_string(f.MyFundNo) + ".txt";
  FieldReader reader = FieldReader::Open(path, TextFileLimit);
  if (reader.Status() == FileStatus::Missing) return {FileNotFoundError, path};
  // The list runs to the end of the file: one longer than any list is refused whole.
  if (!reader || reader.Cut()) return {FileAccessError, path};

  ListBuildFailure failure;
  std::string header;
  if (!reader.ReadText(header)) failure = {InputPastEndError, path};
  int k = 0;
  while (!failure && !reader.AtEnd()) {
    ++k;
    std::string codeText, nameText;
    if (!reader.ReadText(codeText) || !reader.ReadText(nameText)) {
      failure = {InputPastEndError, path};
      break;
    }
    StockIndexRecord rec;
    rec.Name = NameField(nameText);
    rec.Code = F32(TextValue(codeText));
    w.lstIndexDisp.AddItem(StockListLine(k, rec));
    index.Add(rec);
  }
  // The records of the lines added so far stay, also after a failure.
  if (!index.Flush() && !failure) failure = {FileAccessError, index.Path()};
  if (!failure) SelectFirstLine(w.lstIndexDisp);
  return failure;
}

// The number at the start of what follows the first "銘柄" of a line; from the line's second
// character on when it has none.
float LineCode(std::string_view line) {
  const size_t at = line.find(CodeMarker);
  if (at != std::string_view::npos) return F32(TextValue(line.substr(at + CodeMarker.size())));
  size_t second = line.empty() ? 0 : 1;
  while (second < line.size() && (static_cast<unsigned char>(line[second]) & 0xC0) == 0x80) ++second;
  return F32(TextValue(line.substr(second)));
}

// Character n (counted from 1) of a UTF-8 text; empty beyond its end.
std::string_view CharacterAt(std::string_view text, int n) {
  size_t at = 0;
  for (int k = 1; at < text.size(); ++k) {
    size_t next = at + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    if (k == n) return text.substr(at, next - at);
    at = next;
  }
  return {};
}

}  // namespace

std::string StockNameText(const StockIndexRecord& rec) {
  // A record of zeros (beyond the end of an index) shows blanks, not control characters.
  std::string bytes(rec.Name.begin(), rec.Name.end());
  std::replace(bytes.begin(), bytes.end(), '\0', ' ');
  return Cp932ToUtf8(bytes);
}

ReadResult StockIndexReader::Read(float code, StockIndexRecord& rec) {
  rec = StockIndexRecord{};
  const std::optional<IndexPlace> place = IndexPlaceOf(code);
  if (!place) return {};
  const size_t digit = static_cast<size_t>(place->Digit - '0');
  const std::string path = s_.DataFolder + "index" + place->Digit;
  if (!files_[digit]) files_[digit] = RecordFile::Open(path, StockIndexRecordLength, StockIndexRecords);
  std::array<std::byte, StockIndexRecordLength> bytes{};
  files_[digit]->Read(place->Record, bytes);
  rec.Code = LoadF32(bytes, 0);
  std::copy_n(reinterpret_cast<const char*>(bytes.data()) + 4, StockNameLength, rec.Name.begin());
  return FileReadResult(files_[digit]->Status(), path);
}

namespace {

// The comparison after a read: 1 when the record holds Code; otherwise Code and Rec are cleared.
int16_t Match(float& Code, StockIndexRecord& Rec) {
  if (Code != 0 && Code == Rec.Code) return 1;
  Code = 0;
  Rec = StockIndexRecord{};
  return 0;
}

int16_t LookUp(StockIndexReader& index, float& Code, StockIndexRecord& Rec, ReadResult& Read) {
  Read = index.Read(Code, Rec);  // a file that failed gives a record of zeros, which holds no code
  return Match(Code, Rec);
}

}  // namespace

int16_t LookUpStockName(const BarStore& s, float& Code, StockIndexRecord& Rec, ReadResult& Read) {
  StockIndexReader index(s);
  return LookUp(index, Code, Rec, Read);
}

int16_t LookUpCurrentStockName(const BarStore& s, TextBox& txtName, ReadResult& Read) {
  StockIndexRecord rec;
  Read = StockIndexReader(s).Read(s.StockCode, rec);
  txtName.Text = StockNameText(rec);
  return Read && s.StockCode != 0 && rec.Code == s.StockCode ? 1 : 0;
}

void LoadMyFundList(MyFundList& f, BarStore& s, const StockListWindow& w, MessageBoxService& messages,
                    const std::filesystem::path& programFolder) {
  if (const ListBuildFailure failure = LoadMyFundList2(f, s, w, programFolder))
    ReportBuildFailure(messages, MyFundBuildTexts, failure);
}

ListBuildFailure LoadMyFundList2(MyFundList& f, BarStore& s, const StockListWindow& w,
                                 const std::filesystem::path& programFolder) {
  UserIndexFile index(s);
  if (!index.Empty()) return {FileAccessError, index.Path()};
  // A missing my-fund file is created by the read and gives no line and no failure. One that can be
  // neither read nor created is a failure, not an empty list.
  const fs::path myFundPath = programFolder / ("INPTMP" + std::to_string(f.MyFundNo));
  if (!ReadMyFundFile(f, myFundPath)) return {FileAccessError, myFundPath.string()};
  StockIndexReader stockIndex(s);
  ListBuildFailure failure;
  int k = 0;
  for (int i = 1; i <= MyFundCapacity; ++i) {
    s.StockCode = f.MyFund[static_cast<size_t>(i)].Code;
    StockIndexRecord rec;
    // Without its index file no code of that group can be told apart from a code the index lacks. The
    // file is opened before the codes are compared, so StockCode keeps the code the build stopped at.
    if (const ReadResult read = stockIndex.Read(s.StockCode, rec); !read) {
      failure = {FileAccessError, read.File};
      break;
    }
    if (!Match(s.StockCode, rec)) continue;
    ++k;
    w.lstIndexDisp.AddItem(StockListLine(k, rec));
    index.Add(rec);
  }
  // The records of the lines added so far stay, also after a failure.
  if (!index.Flush() && !failure) failure = {FileAccessError, index.Path()};
  if (!failure) SelectFirstLine(w.lstIndexDisp);
  return failure;
}

void LoadUserStockText(const MyFundList& f, const BarStore& s, const StockListWindow& w,
                       MessageBoxService& messages) {
  if (const ListBuildFailure failure = BuildUserStockList(f, s, w))
    ReportBuildFailure(messages, UserStockBuildTexts, failure);
}

void LoadUserStockText2(const MyFundList& f, const BarStore& s, const StockListWindow& w,
                        MessageBoxService& messages) {
  LoadUserStockText(f, s, w, messages);
}

void SelectIndexListItem(BarStore& s, const StockListWindow& w, const ChartWindow& chart,
                         MessageBoxService& messages, int16_t Dir) {
  ListBox& list = w.lstIndexDisp;
  if (list.ListIndex() == -1) {
    messages.Show("銘柄を選択して下さい", "銘柄コード選択エラー",
                  MsgBoxStyle::OkOnly + MsgBoxStyle::Critical);
    return;
  }
  if (Dir == PreviousLine) {
    if (list.ListIndex() == 0) return;
    list.SetListIndex(list.ListIndex() - 1);
  } else if (Dir == NextLine) {
    if (list.ListIndex() == list.ListCount() - 1) return;
    list.SetListIndex(list.ListIndex() + 1);
  }
  const std::string& line = list.List(list.ListIndex());
  w.txtIndexMake.Text = line;
  s.StockCode = LineCode(line);
  chart.txtCode.Text = NumberText(s.StockCode).substr(1);
}

ReadResult GetMarketName(const BarStore& s, int16_t Rec, std::string& Name) {
  const std::string path = s.DataFolder + "GYOSEKI.DAT";
  Name = UnknownMarket;
  // Only the records up to the one asked for are taken: the earnings file of every listed stock runs to
  // megabytes.
  const RecordFile file = RecordFile::Open(path, EarningsRecordLength, std::max<int>(Rec, 0));
  if (!file) return FileReadResult(file.Status(), path);
  std::array<std::byte, EarningsRecordLength> bytes{};
  file.Read(Rec, bytes);
  const std::string text =
      Cp932ToUtf8(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const std::string_view first = CharacterAt(text, MarketCodeCharacter);
  const std::string code = std::string(first) + std::string(CharacterAt(text, MarketCodeCharacter + 1));
  auto byTwo = std::find_if(MarketsByTwoCharacters.begin(), MarketsByTwoCharacters.end(),
                            [&](const MarketName& m) { return code == m.Code; });
  auto byFirst = std::find_if(MarketsByFirstCharacter.begin(), MarketsByFirstCharacter.end(),
                              [&](const MarketName& m) { return first == m.Code; });
  if (byTwo != MarketsByTwoCharacters.end())
    Name = byTwo->Name;
  else if (byFirst != MarketsByFirstCharacter.end())
    Name = byFirst->Name;
  return {};
}

ReadResult LoadIndicatorNames(const IndicatorPanel& p, const std::filesystem::path& programFolder) {
  const fs::path path = programFolder / "SHIHYOQZ.NAM";
  FieldReader reader = FieldReader::Open(path, TextFileLimit);
  if (!reader) return FileReadResult(reader.Status(), path.string());
  // The names run to the end of the file: one longer than any list of names is refused whole.
  if (reader.Cut()) return {ReadStatus::TooLarge, path.string()};
  // Entries 1 to 99 are indented by the digits their number lacks of three.
  std::string name;
  for (int n = 1; !reader.AtEnd(); ++n) {
    reader.ReadText(name);
    p.lstShihyo.AddItem(std::string(n < 10 ? 2 : n < 100 ? 1 : 0, ' ') + name);
  }
  return {};
}

void FillDateList(const BarStore& s, const ChartWindow& chart) {
  chart.lstDate.Clear();
  for (int i = 1; i <= BarCapacity; ++i)
    chart.lstDate.AddItem(std::to_string(s.BarDateFull[static_cast<size_t>(i)]));
}

void FillDateList2(const BarStore& s, ListBox& LstDate2) {
  LstDate2.Clear();
  for (int i = 1; i <= BarCapacity; ++i)
    LstDate2.AddItem(FormatPattern(s.BarDate[static_cast<size_t>(i)], "000000"));
  const int last = CInt32(s.LastBar) - 1;
  if (last >= 0 && last < LstDate2.ListCount()) LstDate2.SetListIndex(last);
}

}  // namespace deriza
