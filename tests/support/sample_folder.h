#pragma once
// The sample data folder that tools/make_sample_data writes, for tests that read it back. A test program
// that includes this defines SAMPLE_DATA_TOOL (the generator's path) and depends on make_sample_data.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "marketdata/bar_store.h"

#ifndef SAMPLE_DATA_TOOL
#error "SAMPLE_DATA_TOOL must name the sample data generator"
#endif

namespace deriza {

// Runs the generator into a data folder and a program folder; true when it ran and succeeded. Where the
// tests run under an emulator (DERIZA_EMULATOR, its command), so does the generator, a program of theirs.
inline bool RunSampleDataGenerator(const std::filesystem::path& data, const std::filesystem::path& program) {
  std::vector<std::string> command = {
#ifdef DERIZA_EMULATOR
      DERIZA_EMULATOR,
#endif
      SAMPLE_DATA_TOOL, data.string(), program.string()};
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One price file of the sample folder, loaded with its bar dates and adjusted for splits.
struct SampleStore {
  std::string Name;  // the file's path below the folder, e.g. "w/1/w1004"
  BarStore Store;
};

// Every price file of a sample folder generated on the first call (and removed when the program ends),
// in path order; empty when the generator failed.
inline const std::vector<SampleStore>& SampleStores() {
  namespace fs = std::filesystem;
  struct Folder {
    fs::path root = fs::temp_directory_path() / ("deriza_samples_" + std::to_string(::getpid()));
    std::vector<SampleStore> stores;
    Folder() {
      fs::remove_all(root);
      const fs::path data = root / "data";
      if (!RunSampleDataGenerator(data, root / "program")) return;
      std::vector<fs::path> files;
      for (const auto& entry : fs::recursive_directory_iterator(data))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      const std::string periods = "dwm";  // the period letters, 1 .. 3
      for (const fs::path& file : files) {
        // A price file is <letter>/<group>/<letter><code>.
        const std::string name = file.filename().string();
        const auto period = periods.find(name.empty() ? ' ' : name[0]);
        const std::string letter = file.parent_path().parent_path().filename().string();
        if (period == std::string::npos || letter != name.substr(0, 1) || name.size() < 2 ||
            !std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); }))
          continue;
        SampleStore sample{fs::relative(file, data).string(), {}};
        BarStore& s = sample.Store;
        s.DataFolder = data.string() + "/";
        s.BarPeriod = static_cast<int16_t>(period + 1);
        s.StockCode = std::stof(name.substr(1));
        if (!ReadBarDates(s) || !ReadPriceFile(s)) continue;
        AdjustForSplits(s);
        stores.push_back(std::move(sample));
      }
    }
    ~Folder() {
      std::error_code ec;
      fs::remove_all(root, ec);
    }
  };
  static const Folder folder;
  return folder.stores;
}

}  // namespace deriza
