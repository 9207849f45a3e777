#pragma once
// The daily price file the load benchmarks read for a code: 300 full bars, a split at bar 201, and
// volumes of which every tenth has decimals (the text rounding path of the reader).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "marketdata/bar_store.h"

namespace deriza {

inline void WriteBenchPriceFile(const std::string& dataFolder, int code) {
  std::vector<PriceRecord> bars;
  for (int i = 0; i < BarCapacity; ++i) {
    const float p = 1000.0f + static_cast<float>((code * 7 + i * 13) % 400);
    bars.push_back({p, p + 12, p - 9, p + 3, 1000.0 * (i + 1) + (i % 10 == 0 ? 0.37 : 0),
                    static_cast<int16_t>(i == 200 ? 100 : 0)});
  }
  const std::filesystem::path path = *PriceFilePath(dataFolder, static_cast<float>(code), PeriodDaily);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << EncodePriceFile(bars);
}

}  // namespace deriza
