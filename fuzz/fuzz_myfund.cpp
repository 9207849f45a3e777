// A my-fund list file of arbitrary bytes, or of entries that watch each indicator kind with arbitrary
// bounds: read, sorted both ways, written back and read again, one slot shown in the entry window and
// the whole list in the alert grid, with an arbitrary stock-name index and daily price files (raw or
// built histories) for the first listed codes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_inputs.h"
#include "marketdata/bar_store.h"
#include "stocklists/myfund.h"
#include "support/host_form.h"

using namespace deriza;

namespace {

class frmWait : public Form {
 public:
  explicit frmWait(Desktop& d) : Form(d, "frmWait") {}
  Label Label1{*this, "Label1"};
};

// The codes of slots 1 to 999 as bit patterns, so that NaN codes compare too.
std::vector<uint32_t> CodeBits(const MyFundList& f) {
  std::vector<uint32_t> bits;
  for (int i = 1; i <= MyFundCapacity; ++i) {
    uint32_t b;
    std::memcpy(&b, &f.MyFund[static_cast<size_t>(i)].Code, 4);
    bits.push_back(b);
  }
  return bits;
}

std::vector<uint32_t> Sorted(std::vector<uint32_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

bool SameEntries(const MyFundList& a, const MyFundList& b) {
  for (int i = 1; i <= MyFundCapacity; ++i)
    for (float MyFundEntry::*field : MyFundFields)
      if (std::memcmp(&(a.MyFund[static_cast<size_t>(i)].*field), &(b.MyFund[static_cast<size_t>(i)].*field),
                      4) != 0)
        return false;
  return true;
}

// After a sort every pair of neighbours stands in the sort's order, unless a code is not a number.
template <class Before>
void CheckOrder(const MyFundList& f, Before before) {
  for (int i = 1; i < MyFundCapacity; ++i) {
    const float a = f.MyFund[static_cast<size_t>(i)].Code, b = f.MyFund[static_cast<size_t>(i + 1)].Code;
    if (std::isnan(a) || std::isnan(b)) return;
    FUZZ_CHECK(!before(b, a));
  }
}

// Entries of a few codes that watch each indicator kind with arbitrary bounds, at arbitrary slots.
MyFundList BuiltList(FuzzedDataProvider& in) {
  MyFundList f;
  for (int k = in.ConsumeIntegralInRange(1, 40); k > 0; --k) {
    MyFundEntry& e = f.MyFund[static_cast<size_t>(in.ConsumeIntegralInRange(1, MyFundCapacity))];
    e.Code = static_cast<float>(FirstStockCode + in.ConsumeIntegralInRange(0, 5));
    e.EntryDate = static_cast<float>(in.ConsumeIntegralInRange(0, 991231));
    e.IndicatorKind = static_cast<float>(in.ConsumeIntegralInRange(0, 5));
    for (float MyFundEntry::*field :
         {&MyFundEntry::EntryPrice, &MyFundEntry::VolumeHigh, &MyFundEntry::VolumeLow,
          &MyFundEntry::PriceHigh, &MyFundEntry::PriceLow, &MyFundEntry::IndicatorLow,
          &MyFundEntry::IndicatorHigh})
      e.*field = in.ConsumeBool() ? in.ConsumeFloatingPoint<float>()
                                  : static_cast<float>(in.ConsumeIntegralInRange(-100, 100));
  }
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto slot = static_cast<int16_t>(in.ConsumeIntegralInRange(0, MyFundCapacity));
  const std::string index = fuzz::Part(in, 2000);
  const fuzz::InputFolder folder("fuzz_myfund");
  if (in.ConsumeBool())
    folder.Write("INPTMP1", fuzz::Part(in, 8000));
  else
    WriteMyFundFile(BuiltList(in), folder / "INPTMP1");
  for (char digit = '0'; digit <= '9'; ++digit) folder.Write(std::string("index") + digit, index);

  MyFundList f;
  FUZZ_CHECK(ReadMyFundFile(f, folder / "INPTMP1").ok());
  BarStore s;
  s.DataFolder = folder.DataFolder();
  // A daily price file for each of the first listed codes; the others are missing.
  std::vector<float> priced;
  for (int i = 1; i <= MyFundCapacity && priced.size() < 4; ++i) {
    const float code = f.MyFund[static_cast<size_t>(i)].Code;
    if (code == 0 || std::find(priced.begin(), priced.end(), code) != priced.end()) continue;
    const auto path = PriceFilePath(s.DataFolder, code, PeriodDaily);
    FUZZ_CHECK(path && path->rfind(s.DataFolder, 0) == 0 && path->find("..") == std::string::npos);
    folder.Write(path->substr(s.DataFolder.size()),
                 fuzz::File(in, fuzz::BuiltPrices, PriceRecordLength * BarCapacity));
    priced.push_back(code);
  }

  // The sorts keep every entry and order the codes.
  const MyFundList read = f;
  const std::vector<uint32_t> codes = Sorted(CodeBits(f));
  SortMyFundAscending(f);
  FUZZ_CHECK(Sorted(CodeBits(f)) == codes);
  CheckOrder(f, [](float a, float b) { return a < b; });
  SortMyFundDescending(f);
  FUZZ_CHECK(Sorted(CodeBits(f)) == codes);
  CheckOrder(f, [](float a, float b) { return a > b; });

  // What is written reads back bit for bit.
  f = read;
  FUZZ_CHECK(WriteMyFundFile(f, folder / "INPTMP2"));
  MyFundList back;
  FUZZ_CHECK(ReadMyFundFile(back, folder / "INPTMP2").ok());
  FUZZ_CHECK(SameEntries(back, read));

  Desktop desktop;
  frmHost host(desktop);
  frmWait wait(desktop);
  fuzz::CheckedMessages messages;
  f.MyFundSlot = slot;
  ShowMyFundEntry(f, s, MyFundEntryWindow(host), messages);
  for (int i = 0; i < MyFundEntryWindow::ItemCount; ++i) FUZZ_CHECK(fuzz::IsUtf8(host.txtitem(i).Text));
  FUZZ_CHECK(fuzz::IsUtf8(host.lblCounter.Caption));

  ShowMyFundList(f, s, MyFundListWindow(host), MyFundWaitWindow(wait), messages);
  for (int row = 1; row <= MyFundCapacity; ++row)
    for (int col = 1; col <= 10; ++col) FUZZ_CHECK(fuzz::IsUtf8(host.grdSht.TextMatrix(row, col)));
  FUZZ_CHECK(s.BarPeriod == PeriodDaily && !wait.Loaded());

  ClearMyFundSlot(f, slot);
  for (float MyFundEntry::*field : MyFundFields) FUZZ_CHECK(f.MyFund[static_cast<size_t>(slot)].*field == 0);
  ClearMyFundInputs(MyFundEntryWindow(host));
  return 0;
}
