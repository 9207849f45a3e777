// Arbitrary bytes as a user stock file, built into the host's stock list and IDXUSER by both
// builders, and the list then stepped through line by line as a host does to take each stock.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "fuzz_inputs.h"
#include "marketdata/bar_store.h"
#include "platform/files.h"
#include "stocklists/stock_lists.h"
#include "support/host_form.h"

using namespace deriza;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto dir = static_cast<int16_t>(in.ConsumeIntegralInRange(3, 6));
  const std::string file = in.ConsumeRemainingBytesAsString();

  const fuzz::InputFolder folder("fuzz_user_stocks");
  folder.Write("Myfund7.txt", file);
  BarStore s;
  s.DataFolder = folder.DataFolder();
  MyFundList f;
  f.MyFundNo = 7;
  Desktop desktop;
  frmHost host(desktop);
  const StockListWindow list(host);
  fuzz::CheckedMessages messages;

  int lines = -1;
  for (auto load : {&LoadUserStockText, &LoadUserStockText2}) {
    host.lstIndexDisp.Clear();
    messages.Shown = 0;
    load(f, s, list, messages);
    // Both builders are one operation; IDXUSER holds a record per line, also after a failure.
    FUZZ_CHECK(lines < 0 || host.lstIndexDisp.ListCount() == lines);
    lines = host.lstIndexDisp.ListCount();
    const std::string idxuser = ReadFileBytes(folder / "IDXUSER").value_or(std::string());
    FUZZ_CHECK(idxuser.size() == static_cast<size_t>(lines) * StockIndexRecordLength);
    FUZZ_CHECK(messages.Shown <= 1 &&
               host.lstIndexDisp.ListIndex() == (messages.Shown || lines == 0 ? -1 : 0));
    for (int k = 0; k < lines; ++k) FUZZ_CHECK(fuzz::IsUtf8(host.lstIndexDisp.List(k)));
  }

  // Stepping runs through the lines from the first one and stops at either end; every line it takes
  // becomes the current stock.
  const ChartWindow chart(host);
  if (lines > 0) host.lstIndexDisp.SetListIndex(0);
  for (int step = 0; step <= lines; ++step) {
    const int before = host.lstIndexDisp.ListIndex();
    host.txtIndexMake.Text = "kept";
    SelectIndexListItem(s, list, chart, messages, dir);
    const int at = host.lstIndexDisp.ListIndex();
    FUZZ_CHECK(at >= -1 && at < lines && std::abs(at - before) <= 1);
    const bool stays = (dir == 4 && before == 0) || (dir == 5 && before == lines - 1) || lines == 0;
    FUZZ_CHECK(host.txtIndexMake.Text == (stays ? "kept" : host.lstIndexDisp.List(at)));
    FUZZ_CHECK(fuzz::IsUtf8(host.txtCode.Text));
  }
  return 0;
}
