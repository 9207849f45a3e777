#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "launcher/launcher_files.h"
#include "marketdata/bar_store.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/temp_folder.h"

namespace deriza {
namespace fs = std::filesystem;
namespace {

class LauncherFilesTest : public ::testing::Test {
 protected:
  std::string Bytes(const char* name) { return ReadFileBytes(dir_ / name).value_or("<missing>"); }
  // The first field of a settings file as the settings window reads it; empty when it gives none.
  std::string Setting(const char* name) {
    std::string field;
    ReadSettingFile(dir_ / name, field);
    return field;
  }
  TempFolder temp_{"deriza_launcher_files"};
  fs::path dir_ = temp_.path();
};

TEST_F(LauncherFilesTest, ChartFlagIsOneCp932LineAndIsReplaced) {
  ASSERT_TRUE(WriteChartFlag(dir_, 1, "マイファンド・分析チャート"));
  ASSERT_TRUE(WriteChartFlag(dir_, 0, "分析チャート"));
  EXPECT_EQ(Bytes("QZTOTAL.FLG"), "0,\"" + Utf8ToCp932("分析チャート") + "\"\r\n");
  EXPECT_EQ(Utf8ToCp932("分析チャート"), "\x95\xaa\x90\xcd\x83\x60\x83\x83\x81\x5b\x83\x67");
}

TEST_F(LauncherFilesTest, SettingReadsTheFirstFieldOrNothing) {
  struct Case {
    const char* bytes;
    const char* want;
  } const cases[] = {
      {"/data/\r\n", "/data/"},
      {"/data/,old\r\n", "/data/"},
      {"\"/da,ta/\"\r\n", "/da,ta/"},
      {"/data/", "/data/"},
      {"\r\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::ofstream(dir_ / "Driver", std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(Setting("Driver"), c.want) << c.bytes;
  }
  EXPECT_EQ(Setting("XDriver"), "");  // missing
}

TEST(FolderWithSeparator, AddsTheSeparatorTheReadersNeed) {
  struct Case {
    const char* typed;
    const char* folder;
  } const cases[] = {
      {"/home/kabu/data", "/home/kabu/data/"},
      {"/home/kabu/data/", "/home/kabu/data/"},
      {"data", "data/"},
      {"/株価/データ", "/株価/データ/"},
      {"/data,2024", "/data,2024/"},
      {" /data ", " /data /"},  // blanks are kept as typed, the separator goes after them
      {"/", "/"},
      {"", ""},  // no folder set
      {"   ", "   "},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderWithSeparator(c.typed), c.folder) << c.typed;
}

TEST_F(LauncherFilesTest, SettingLineReadsBackAsTyped) {
  struct Case {
    const char* folder;
    const char* line;  // nullptr: no line holds it
  } const cases[] = {
      {"/home/kabu/data/", "/home/kabu/data/"},
      {"", ""},
      {"/株価/データ/", "/株価/データ/"},
      {"/data,2024/", "\"/data,2024/\""},  // a comma would end the field
      {" /data/ ", "\" /data/ \""},        // so would blanks at either end
      {"/da\"ta/", "/da\"ta/"},            // a quote inside an unquoted field stays
      {"\"/data/", nullptr},               // a leading quote opens a quoted field either way
      {"/a,b\"c/", nullptr},               // a comma needs quotes, and the quote would end them
      {"/data/😀/", nullptr},              // no CP932 form
  };
  for (const auto& c : cases) {
    const auto line = FolderSettingLine(c.folder);
    if (!c.line) {
      EXPECT_FALSE(line) << c.folder;
      continue;
    }
    ASSERT_TRUE(line) << c.folder;
    EXPECT_EQ(*line, c.line);
    ASSERT_TRUE(WriteTextLines(dir_ / "Driver", {*line}));
    EXPECT_EQ(Setting("Driver"), c.folder);
  }
}

}  // namespace
}  // namespace deriza
