// Arbitrary bytes as stock-name index files (some groups missing), looked up for arbitrary codes and
// for the codes of an arbitrary my-fund list, and the my-fund stock list built from them into the
// host's list and IDXUSER.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "fuzz_inputs.h"
#include "marketdata/bar_store.h"
#include "platform/files.h"
#include "stocklists/stock_lists.h"
#include "support/host_form.h"

using namespace deriza;

namespace {

// Looks one code up twice, by itself and as the store's current stock, and demands the same answer
// both ways. A hit returns 1 and leaves the asked code as it was. A miss has to zero both the code
// and the record, whose name then reads as 16 spaces, and code 0 must miss even if an index holds
// a record with it.
void CheckLookUp(const BarStore& s, float code, TextBox& txtName) {
  float asked = code;
  StockIndexRecord rec;
  ReadResult read;
  const int16_t found = LookUpStockName(s, asked, rec, read);
  if (found == 1) {
    FUZZ_CHECK(read.ok() && asked == code && rec.Code == code && code != 0);
  } else {
    FUZZ_CHECK(found == 0 && asked == 0 && rec.Code == 0 && StockNameText(rec) == std::string(16, ' '));
  }
  FUZZ_CHECK(fuzz::IsUtf8(StockNameText(rec)));

  // The store is const here, so the current stock is set on a copy and the caller's store stays as
  // it was for the next code.
  BarStore current = s;
  current.StockCode = code;
  ReadResult currentRead;
  FUZZ_CHECK(LookUpCurrentStockName(current, txtName, currentRead) == found);
  FUZZ_CHECK(currentRead.Status == read.Status && fuzz::IsUtf8(txtName.Text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto present = in.ConsumeIntegral<uint16_t>();  // which of index0 to index9 exist
  std::vector<float> codes;
  for (int k = in.ConsumeIntegralInRange(0, 4); k > 0; --k)
    codes.push_back(in.ConsumeBool() ? in.ConsumeFloatingPoint<float>()
                                     : static_cast<float>(in.ConsumeIntegralInRange(-1000, 10000)));
  const std::string myFund = fuzz::Part(in, 4000);
  const std::string index = in.ConsumeRemainingBytesAsString();

  const fuzz::InputFolder folder("fuzz_stock_index");
  for (int digit = 0; digit <= 9; ++digit)
    if (present & (1u << digit)) folder.Write("index" + std::to_string(digit), index);
  folder.Write("INPTMP1", myFund);

  BarStore s;
  s.DataFolder = folder.DataFolder();
  Desktop desktop;
  frmHost host(desktop);
  for (float code : codes) CheckLookUp(s, code, host.txtName);

  MyFundList f;
  f.MyFundNo = 1;
  const ListBuildFailure failure = LoadMyFundList2(f, s, StockListWindow(host), folder.path());
  // The eight codes are looked up whether or not the build failed, so whatever a broken list
  // leaves in f is tried as well.
  for (int i = 1; i <= 8; ++i) CheckLookUp(s, f.MyFund[static_cast<size_t>(i)].Code, host.txtName);

  // IDXUSER holds one record per line added, also after a failure.
  const int lines = host.lstIndexDisp.ListCount();
  // A file that does not exist counts as empty, which fits only a list without lines.
  const std::string idxuser = ReadFileBytes(folder / "IDXUSER").value_or(std::string());
  FUZZ_CHECK(idxuser.size() == static_cast<size_t>(lines) * StockIndexRecordLength);
  // The first line is selected only when the build succeeded and added something; otherwise the
  // selection stays at -1.
  FUZZ_CHECK(host.lstIndexDisp.ListIndex() == (failure || lines == 0 ? -1 : 0));
  for (int k = 0; k < lines; ++k) {
    const std::string& line = host.lstIndexDisp.List(k);
    FUZZ_CHECK(line.rfind("(No. " + std::to_string(k + 1) + ") 銘柄", 0) == 0 && fuzz::IsUtf8(line));
  }

  fuzz::CheckedMessages messages;
  // Emptied first, so that the line count of the second builder can be compared with that of the
  // first.
  host.lstIndexDisp.Clear();
  LoadMyFundList(f, s, StockListWindow(host), messages, folder.path());
  FUZZ_CHECK(host.lstIndexDisp.ListCount() == lines && messages.Shown == (failure ? 1 : 0));
  return 0;
}
