// Arbitrary bytes as GYOSEKI.DAT, its market name looked up for arbitrary record numbers: always one
// of the market names or "0".
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "fuzz_inputs.h"
#include "marketdata/bar_store.h"
#include "stocklists/stock_lists.h"

using namespace deriza;

namespace {

constexpr std::array<std::string_view, 14> MarketNames = {"東１", "東２",     "大１",       "大２", "名証",
                                                          "京都", "広島",     "福岡",       "新潟", "札幌",
                                                          "店頭", "マザーズ", "ナスダック", "0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  std::array<int16_t, 3> records{};
  // Integers are taken from the end of the input, so the six bytes that choose the records leave
  // the leading bytes intact as the file.
  for (int16_t& rec : records) rec = in.ConsumeIntegral<int16_t>();
  const std::string file = in.ConsumeRemainingBytesAsString();

  const fuzz::InputFolder folder("fuzz_earnings");
  folder.Write("GYOSEKI.DAT", file);
  BarStore s;
  s.DataFolder = folder.DataFolder();
  for (int16_t rec : records) {
    // The mask adds a number from 0 to 15, which even a short file may reach: -1 gives 15, 0x1234
    // gives 4.
    for (int16_t r : {rec, static_cast<int16_t>(rec & 0x0F)}) {
      // This start value is not in MarketNames, so a lookup that reports success without setting
      // the name fails the second check.
      std::string name = "before";
      FUZZ_CHECK(GetMarketName(s, r, name).ok());
      FUZZ_CHECK(std::find(MarketNames.begin(), MarketNames.end(), name) != MarketNames.end());
    }
  }
  return 0;
}
