/*
 * Exercises text fields, fixed-size records, file lookup and byte-level writes, mostly on real
 * files in a temporary folder. The tests put down exact bytes and check what the readers make of
 * them, or write through the tested functions and compare the raw bytes. A missing file gives an
 * empty result and a short record gives zeros, so both are pinned beside the normal cases.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace deriza {
namespace fs = std::filesystem;
namespace {

class FilesTest : public ::testing::Test {
 protected:
  void Write(const fs::path& name, const std::string& bytes) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // Must stay declared before dir_: members are initialised in declaration order, and dir_ takes
  // its path from temp_.
  TempFolder temp_{"deriza_files"};
  fs::path dir_ = temp_.path();
};

// Reads until ReadText fails, which uses the reader up; the AtEnd check after it depends on that.
std::vector<std::string> AllTexts(FieldReader& reader) {
  std::vector<std::string> out;
  std::string field;
  while (reader.ReadText(field)) out.push_back(field);
  return out;
}

TEST_F(FilesTest, FieldsSplitAtCommasAndLineEndsAndQuotesKeepCommas) {
  Write("f", "0,\"分析チャート, 2\"\r\nC:\\data\\ , 12\n\n5/3,12/31");
  auto reader = FieldReader::Open(dir_ / "f");
  ASSERT_TRUE(reader);
  // The reader returns UTF-8; the file above is ASCII apart from the quoted text, written here in UTF-8,
  // so feed the CP932 form for the Japanese field through FromBytes instead.
  auto sjis = FieldReader::FromBytes("1,\"\x95\xAA\x90\xCD, x\"\r\n");
  EXPECT_EQ(AllTexts(sjis), (std::vector<std::string>{"1", "分析, x"}));
  const auto fields = AllTexts(*reader);
  // Two fields come from each line that has text; the empty line before 5/3 adds none, so the
  // count is six.
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[0], "0");
  EXPECT_EQ(fields[2], "C:\\data\\");  // blanks around an unquoted field are dropped
  EXPECT_EQ(fields[3], "12");
  EXPECT_EQ(fields[4], "5/3");
  EXPECT_EQ(fields[5], "12/31");
  EXPECT_TRUE(reader->AtEnd());
}

TEST_F(FilesTest, NumbersReadAsTheirValueAndNonNumbersAsZero) {
  auto reader = FieldReader::FromBytes("991231, 210122\r\nabc,\r\n");
  double v = -1;
  ASSERT_TRUE(reader.ReadNumber(v));
  EXPECT_EQ(v, 991231);
  ASSERT_TRUE(reader.ReadNumber(v));
  EXPECT_EQ(v, 210122);
  ASSERT_TRUE(reader.ReadNumber(v));
  EXPECT_EQ(v, 0);
  // The comma after abc is followed only by a line end, which yields no extra empty field.
  EXPECT_FALSE(reader.ReadNumber(v));
}

TEST_F(FilesTest, MissingFileIsReportedAndNotCreated) {
  EXPECT_FALSE(FieldReader::Open(dir_ / "Driver"));
  EXPECT_FALSE(RecordFile::Open(dir_ / "d" / "1" / "d1004", 26));
  EXPECT_FALSE(fs::exists(dir_ / "Driver"));
  EXPECT_FALSE(fs::exists(dir_ / "d"));
}

TEST_F(FilesTest, ShortRecordFileReadsZerosBeyondItsEnd) {
  Write("r", std::string("\x01\x02\x03\x04\x05", 5));
  auto file = RecordFile::Open(dir_ / "r", 4);
  ASSERT_TRUE(file);
  std::array<std::byte, 4> rec{};
  // Records count from 1: with 4-byte records, record 1 is bytes 0 to 3 and record 2 starts at
  // byte 4. Read returns the number of bytes the file really had and clears the rest of the
  // buffer, so nothing of the previous record stays in rec.
  EXPECT_EQ(file->Read(1, rec), 4u);
  EXPECT_EQ(rec[3], std::byte{4});
  EXPECT_EQ(file->Read(2, rec), 1u);  // the partial second record
  EXPECT_EQ(rec[0], std::byte{5});
  EXPECT_EQ(rec[1], std::byte{0});
  EXPECT_EQ(file->Read(300, rec), 0u);
  EXPECT_EQ(rec[0], std::byte{0});
}

TEST_F(FilesTest, CaseInsensitiveLookupFindsTheFileUnderAnotherSpelling) {
  Write("Driver", "x");
  Write("W/1/w1004", "y");
  EXPECT_EQ(FindFile(dir_ / "driver"), dir_ / "Driver");
  // Folder names are matched without regard to case too, and the result carries the spelling on
  // disk.
  EXPECT_EQ(FindFile(dir_ / "w" / "1" / "W1004"), dir_ / "W" / "1" / "w1004");
  EXPECT_FALSE(FindFile(dir_ / "xdriver"));
}

// Only a regular file has bytes: a folder or a named pipe under the name reads as missing, at once.
TEST_F(FilesTest, OnlyARegularFileHasBytes) {
  Write("W/1/w1004", "y");
  EXPECT_EQ(ReadFileBytes(dir_ / "w" / "1" / "W1004"), "y");  // found under another spelling
  EXPECT_FALSE(ReadFileBytes(dir_ / "W"));
  // Nothing writes to this pipe, so a plain blocking open for reading would hang the test here.
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(dir_ / "pipe"));
  EXPECT_FALSE(RecordFile::Open(dir_ / "pipe", 26));
}

TEST_F(FilesTest, TextLinesAreCp932WithCrLf) {
  ASSERT_TRUE(WriteTextLines(dir_ / "QZTOTAL.FLG", {"0," + Quoted("分析チャート")}));
  EXPECT_EQ(*ReadFileBytes(dir_ / "QZTOTAL.FLG"), "0,\"\x95\xAA\x90\xCD\x83\x60\x83\x83\x81\x5B\x83\x67\"\r\n");
  EXPECT_FALSE(WriteTextLines(dir_ / "no" / "such" / "folder", {"x"}));
}

TEST_F(FilesTest, BytesAtAnOffsetCreateTheFileAndKeepOtherBytes) {
  std::array<std::byte, 2> ab{std::byte{'a'}, std::byte{'b'}};
  // Offsets count from 0, and the gap before offset 3 in the new file reads as zeros.
  ASSERT_TRUE(WriteBytesAt(dir_ / "INPTMP1", 3, ab));
  EXPECT_EQ(*ReadFileBytes(dir_ / "INPTMP1"), std::string("\0\0\0ab", 5));
  std::array<std::byte, 1> z{std::byte{'z'}};
  ASSERT_TRUE(WriteBytesAt(dir_ / "INPTMP1", 1, z));
  EXPECT_EQ(*ReadFileBytes(dir_ / "INPTMP1"), std::string("\0z\0ab", 5));
}

TEST(LittleEndian, FieldsAtOffsets) {
  std::array<std::byte, 26> rec{};
  StoreF32(rec, 12, 25000.5f);
  StoreF64(rec, 16, 1234.56);
  StoreI16(rec, 24, -100);
  EXPECT_EQ(LoadF32(rec, 12), 25000.5f);
  EXPECT_EQ(LoadF64(rec, 16), 1234.56);
  EXPECT_EQ(LoadI16(rec, 24), -100);
  // -100 is 0xFF9C in 16 bits, and the low byte comes first.
  EXPECT_EQ(rec[24], std::byte{0x9C});
  // Eight bytes from offset 20 would end at 28, past the 26 of the record.
  EXPECT_EQ(LoadF64(rec, 20), 0.0);  // a field running past the record reads as zero
}

}  // namespace
}  // namespace deriza
