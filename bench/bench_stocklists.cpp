// The my-fund alert list over a full list of 999 entries: per entry one stock-name index record, one
// daily price file read and split-adjusted, one watched indicator and ten grid cells. And the stock
// list built from the same my-fund list. Both against the reference of reading their files alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_price_files.h"
#include "hostwindows/host_windows.h"
#include "platform/files.h"
#include "platform/text.h"
#include "stocklists/myfund.h"
#include "stocklists/stock_lists.h"

namespace deriza {
namespace {
namespace fs = std::filesystem;

constexpr int FirstCode = 1301;

class frmHost : public Form {
 public:
  explicit frmHost(Desktop& d) : Form(d, "frmHost") {}
  Grid grdSht{*this, "grdSht"};
  ListBox lstIndexDisp{*this, "lstIndexDisp"};
  TextBox txtIndexMake{*this, "txtIndexMake"};
};

class frmWait : public Form {
 public:
  explicit frmWait(Desktop& d) : Form(d, "frmWait") {}
  Label Label1{*this, "Label1"};
};

class QuietMessages final : public MessageBoxService {
 public:
  MsgBoxResult Show(std::string_view, std::string_view, int) override { return MsgBoxResult::Ok; }
};

// A data folder with the index files and 999 daily price files of 300 bars (a split on bar 200,
// volumes of which every tenth has decimals), and a my-fund list whose entries watch the four
// indicators and none in turn.
class Folder {
 public:
  Folder() : root_(fs::temp_directory_path() / ("deriza_bench_stocklists_" + std::to_string(::getpid()))) {
    std::string index[2];
    for (std::string& bytes : index)
      for (int r = 0; r < 1000; ++r) bytes += std::string(4, '\0') + std::string(16, ' ');
    for (int slot = 1; slot <= MyFundCapacity; ++slot) {
      const int code = FirstCode + slot - 1;
      WriteBenchPriceFile(Prefix(), code);

      const float c = static_cast<float>(code);
      std::string& file = index[code <= 2000 ? 0 : 1];
      const size_t at =
          static_cast<size_t>((code % 1000 == 0 ? 1000 : code % 1000) - 1) * StockIndexRecordLength;
      std::memcpy(file.data() + at, &c, 4);
      file.replace(at + 4, 16, Utf8ToCp932(PadToColumns("銘柄" + std::to_string(code), 16)));

      List.MyFund[static_cast<size_t>(slot)] = {
          c, 260105, 1100, 250000, 1000, 1350, 950, static_cast<float>(slot % 5), 20, 80};
    }
    std::ofstream(root_ / "index1", std::ios::binary) << index[0];
    std::ofstream(root_ / "index2", std::ios::binary) << index[1];
    List.MyFundNo = 1;
    WriteMyFundFile(List, root_ / "INPTMP1");
  }
  ~Folder() { fs::remove_all(root_); }
  std::string Prefix() const { return root_.string() + "/"; }
  const fs::path& Root() const { return root_; }
  MyFundList List;

 private:
  fs::path root_;
};

Folder& SharedFolder() {
  static Folder folder;
  return folder;
}

// The reference: only reading the files the two screens read (the list, the two index files and
// the 999 daily price files), byte for byte.
void BM_ReadTheirFiles999(benchmark::State& state) {
  Folder& folder = SharedFolder();
  std::vector<std::string> files = {(folder.Root() / "INPTMP1").string(), (folder.Root() / "index1").string(),
                                    (folder.Root() / "index2").string()};
  for (int slot = 1; slot <= MyFundCapacity; ++slot)
    files.push_back(*PriceFilePath(folder.Prefix(), static_cast<float>(FirstCode + slot - 1), PeriodDaily));
  for (auto _ : state) {
    size_t bytes = 0;
    for (const std::string& file : files) bytes += ReadFileBytes(file).value_or(std::string()).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * MyFundCapacity);
}
BENCHMARK(BM_ReadTheirFiles999)->Unit(benchmark::kMillisecond);

void BM_ShowMyFundList999(benchmark::State& state) {
  Folder& folder = SharedFolder();
  BarStore s;
  s.DataFolder = folder.Prefix();
  Desktop desktop;
  frmHost host(desktop);
  frmWait wait(desktop);
  QuietMessages messages;
  const MyFundListWindow list(host);
  const MyFundWaitWindow waitWindow(wait);
  for (auto _ : state) {
    ShowMyFundList(folder.List, s, list, waitWindow, messages);
    benchmark::DoNotOptimize(host.grdSht.Revision());
  }
  state.SetItemsProcessed(state.iterations() * MyFundCapacity);
}
BENCHMARK(BM_ShowMyFundList999)->Unit(benchmark::kMillisecond);

void BM_LoadMyFundList999(benchmark::State& state) {
  Folder& folder = SharedFolder();
  BarStore s;
  s.DataFolder = folder.Prefix();
  Desktop desktop;
  frmHost host(desktop);
  QuietMessages messages;
  const StockListWindow list(host);
  MyFundList f = folder.List;
  for (auto _ : state) {
    host.lstIndexDisp.Clear();
    LoadMyFundList(f, s, list, messages, folder.Root());
    benchmark::DoNotOptimize(host.lstIndexDisp.ListCount());
  }
  state.SetItemsProcessed(state.iterations() * MyFundCapacity);
}
BENCHMARK(BM_LoadMyFundList999)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace deriza
