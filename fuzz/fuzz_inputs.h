#pragma once
// What the file fuzzers share: a folder of the fuzzing process under the system's temporary folder
// (never the working tree) that holds the files of one input and is gone again after it; the check
// that turns a broken promise of a reader into a crash that libFuzzer reports; the split of an input
// into files, raw or built as plausible price histories; and a message box that checks its texts.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/bar_store.h"
#include "platform/ui/message_box.h"

namespace deriza::fuzz {

namespace fs = std::filesystem;

class InputFolder {
 public:
  explicit InputFolder(std::string_view fuzzer)
      : path_(fs::temp_directory_path() /
              ("deriza_" + std::string(fuzzer) + "_" + std::to_string(::getpid()))) {
    std::error_code ec;
    fs::remove_all(path_, ec);
    fs::create_directories(path_, ec);
  }
  ~InputFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  InputFolder(const InputFolder&) = delete;
  InputFolder& operator=(const InputFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const fs::path& name) const { return path_ / name; }
  // The folder as a data folder setting: with its trailing separator.
  std::string DataFolder() const { return path_.string() + "/"; }

  // Writes `bytes` as the file `name` below the folder, creating the folders in between.
  void Write(const fs::path& name, std::string_view bytes) const {
    const fs::path file = path_ / name;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  fs::path path_;
};

// A promise of a reader that the input broke: says which, then crashes so that libFuzzer keeps it.
inline void Broken(const char* promise, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, promise);
  std::abort();
}
#define FUZZ_CHECK(promise) ((promise) ? void() : ::deriza::fuzz::Broken(#promise, __FILE__, __LINE__))

// The next file of an input: up to `max` bytes, its length taken from the input, so that every file
// of an input gets its share of the bytes.
inline std::string Part(FuzzedDataProvider& in, size_t max) {
  return in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, max));
}

// A small deterministic generator, so that a few input bytes give a whole history.
class Steps {
 public:
  explicit Steps(uint64_t seed) : state_(seed) {}
  // A whole number from lo to hi.
  int Next(int lo, int hi) {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return lo + static_cast<int>(z % static_cast<uint64_t>(hi - lo + 1));
  }

 private:
  uint64_t state_;
};

// Up to 300 bars that wander from an arbitrary price by steps of an arbitrary size, with empty bars
// and splits at an arbitrary rate; the rest of the 300 records stay empty.
inline std::string BuiltPrices(FuzzedDataProvider& in) {
  Steps steps(in.ConsumeIntegral<uint64_t>());
  // An input that ends early gives a full history of moderate steps.
  const int bars = BarCapacity - in.ConsumeIntegralInRange(0, BarCapacity);
  const int move = (30 + in.ConsumeIntegralInRange(0, 200)) % 201;  // largest step in tenths of a percent
  const int rare =
      2 + (50 + in.ConsumeIntegralInRange(0, 200)) % 199;  // one bar in `rare` is empty or a split
  double close =
      in.ConsumeBool() ? in.ConsumeFloatingPoint<float>() : in.ConsumeFloatingPointInRange(1.0, 100000.0);
  std::vector<PriceRecord> records;
  for (int i = 1; i <= bars; ++i) {
    close *= 1 + steps.Next(-move, move) / 1000.0;
    const double spread = std::fabs(close) * steps.Next(0, 50) / 1000.0;
    PriceRecord r{static_cast<float>(close + spread * steps.Next(-1, 1)),
                  static_cast<float>(close + spread),
                  static_cast<float>(close - spread),
                  static_cast<float>(close),
                  steps.Next(0, 1 << 20) * 1000.0,
                  0};
    const int kind = steps.Next(1, rare);
    if (kind == 1) r = {};
    if (kind == 2) r.SplitPercent = static_cast<int16_t>(steps.Next(-100, 400));
    records.push_back(r);
  }
  return EncodePriceFile(records);
}

// A file as raw bytes of the input or built from it (also when the input has ended).
inline std::string File(FuzzedDataProvider& in, std::string (*built)(FuzzedDataProvider&), size_t rawLength) {
  return in.ConsumeBool() ? Part(in, rawLength) : built(in);
}

// A text the windows show must be UTF-8 (the file texts are converted at the boundary).
inline bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Answers every message box with OK; its texts must be UTF-8 as every text the windows show.
class CheckedMessages final : public MessageBoxService {
 public:
  MsgBoxResult Show(std::string_view text, std::string_view title, int) override {
    FUZZ_CHECK(IsUtf8(text) && IsUtf8(title));
    ++Shown;
    return MsgBoxResult::Ok;
  }
  int Shown = 0;
};

}  // namespace deriza::fuzz
