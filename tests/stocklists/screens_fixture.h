#pragma once
// A data folder built per test (stock-name index files, daily price files, my-fund and text files) and
// one host window that carries the controls of every role the screens use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostwindows/host_windows.h"
#include "marketdata/bar_store.h"
#include "stocklists/myfund.h"
#include "stocklists/stock_lists.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/host_form.h"
#include "support/temp_folder.h"

namespace deriza::screens_test {

namespace fs = std::filesystem;


class frmWait : public Form {
 public:
  explicit frmWait(Desktop& d) : Form(d, "frmWait") {}
  Label Label1{*this, "Label1"};
};

using PriceBar = PriceRecord;

struct IndexEntry {
  float Code;
  const char* Name;  // UTF-8
};

inline std::string Cp932Name(const char* utf8) {
  return Utf8ToCp932(PadToColumns(utf8, 16));
}

class ScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "data");
    s_.DataFolder = (dir_ / "data").string() + "/";
  }

  fs::path Data(const std::string& name) const { return dir_ / "data" / name; }

  static void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Bytes(const fs::path& path) { return ReadFileBytes(path).value_or(std::string()); }

  static std::string F32Bytes(float v) {
    std::string b(4, '\0');
    std::memcpy(b.data(), &v, 4);
    return b;
  }
  static std::string IndexRecordBytes(float code, const char* name) {
    return F32Bytes(code) + Cp932Name(name);
  }

  // An index file of 1000 records, the ones not given holding no stock (code 0, blank name).
  void WriteIndex(char digit, const std::vector<IndexEntry>& entries) {
    std::string bytes;
    for (int r = 0; r < 1000; ++r) bytes += IndexRecordBytes(0, "");
    for (const IndexEntry& e : entries) {
      const double c = e.Code;
      int r = static_cast<int>(c - 1000 * std::floor(c / 1000));
      if (r == 0) r = 1000;
      bytes.replace(static_cast<size_t>(r - 1) * 20, 20, IndexRecordBytes(e.Code, e.Name));
    }
    WriteBytes(Data(std::string("index") + digit), bytes);
  }

  // The daily price file of a code: bar i is bars[i - 1], 300 records.
  void WriteDailyPrices(float code, const std::vector<PriceBar>& bars) {
    WriteBytes(*PriceFilePath(s_.DataFolder, code, PeriodDaily), EncodePriceFile(bars));
  }

  TempFolder temp_{"deriza_screens"};
  fs::path dir_ = temp_.path();
  BarStore s_;
  Desktop desktop_;
  frmHost host_{desktop_};
  RecordingMessageBoxService messages_;
};

}  // namespace deriza::screens_test
