#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/files.h"
#include "support/large_files.h"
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
  auto reader = FieldReader::Open(dir_ / "f", TextFileLimit);
  ASSERT_TRUE(reader);
  // The reader returns UTF-8; the file above is ASCII apart from the quoted text, written here in UTF-8,
  // so feed the CP932 form for the Japanese field through FromBytes instead.
  auto sjis = FieldReader::FromBytes("1,\"\x95\xAA\x90\xCD, x\"\r\n");
  EXPECT_EQ(AllTexts(sjis), (std::vector<std::string>{"1", "分析, x"}));
  const auto fields = AllTexts(reader);
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[0], "0");
  EXPECT_EQ(fields[2], "C:\\data\\");  // blanks around an unquoted field are dropped
  EXPECT_EQ(fields[3], "12");
  EXPECT_EQ(fields[4], "5/3");
  EXPECT_EQ(fields[5], "12/31");
  EXPECT_TRUE(reader.AtEnd());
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
  EXPECT_EQ(FieldReader::Open(dir_ / "Driver", TextFileLimit).Status(), FileStatus::Missing);
  EXPECT_EQ(RecordFile::Open(dir_ / "d" / "1" / "d1004", 26, 300).Status(), FileStatus::Missing);
  EXPECT_FALSE(fs::exists(dir_ / "Driver"));
  EXPECT_FALSE(fs::exists(dir_ / "d"));
}

TEST_F(FilesTest, ShortRecordFileReadsZerosBeyondItsEnd) {
  Write("r", std::string("\x01\x02\x03\x04\x05", 5));
  auto file = RecordFile::Open(dir_ / "r", 4, 300);
  ASSERT_TRUE(file);
  std::array<std::byte, 4> rec{};
  EXPECT_EQ(file.Read(1, rec), 4u);
  EXPECT_EQ(rec[3], std::byte{4});
  EXPECT_EQ(file.Read(2, rec), 1u);  // the partial second record
  EXPECT_EQ(rec[0], std::byte{5});
  EXPECT_EQ(rec[1], std::byte{0});
  EXPECT_EQ(file.Read(300, rec), 0u);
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
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadFileBytes(dir_ / "pipe"));
  EXPECT_FALSE(RecordFile::Open(dir_ / "pipe", 26, 300));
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

// Whatever stands under a name instead of a file is told as what it is by every way of reading, at
// once, and is left as it was.
TEST_F(FilesTest, WhatStandsInPlaceOfAFileIsToldAsWhatItIs) {
  struct Case {
    NotAFile Kind;
    FileStatus Status;
  };
  const Case cases[] = {
      {NotAFile::Folder, FileStatus::Folder}, {NotAFile::Pipe, FileStatus::Pipe},
      {NotAFile::Device, FileStatus::Device}, {NotAFile::Socket, FileStatus::Special},
      {NotAFile::Denied, FileStatus::Denied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NotAFileName(c.Kind));
    const fs::path path = dir_ / NotAFileName(c.Kind) / "date.day";
    std::string why;
    if (!MakeNotAFile(c.Kind, path, why)) {
      std::cout << "not shown: " << NotAFileName(c.Kind) << ": " << why << "\n";
      continue;
    }
    const FileStart start = ReadFileStart(path, 4096);
    EXPECT_EQ(start.Status, c.Status);
    EXPECT_TRUE(start.Bytes.empty());
    EXPECT_EQ(FieldReader::Open(path, TextFileLimit).Status(), c.Status);
    EXPECT_EQ(RecordFile::Open(path, 26, 300).Status(), c.Status);
    // The same under another spelling of the name.
    EXPECT_EQ(ReadFileStart(path.parent_path() / "DATE.DAY", 4096).Status, c.Status);
    EXPECT_EQ(fs::symlink_status(path).type() == fs::file_type::directory, c.Kind == NotAFile::Folder);
  }
  EXPECT_EQ(ReadFileStart(dir_ / "none" / "date.day", 4096).Status, FileStatus::Missing);
}

// A read takes at most its bound from the start of the file, whatever the file's size, and says when
// the file holds more.
TEST_F(FilesTest, AReadTakesAtMostItsBound) {
  Write("f", "abcdefgh");
  struct Case {
    size_t Bound;
    const char* Bytes;
    bool Cut;
  };
  for (const Case& c : {Case{4, "abcd", true}, Case{8, "abcdefgh", false}, Case{100, "abcdefgh", false}}) {
    const FileStart start = ReadFileStart(dir_ / "f", c.Bound);
    EXPECT_EQ(start.Status, FileStatus::Ok);
    EXPECT_EQ(start.Bytes, c.Bytes) << c.Bound;
    EXPECT_EQ(start.Cut, c.Cut) << c.Bound;
  }
  if (!MakeHugeFile(dir_ / "huge")) GTEST_SKIP() << "no sparse files here";
  const uint64_t before = PeakMemory();
  const FileStart start = ReadFileStart(dir_ / "huge", 4096);
  EXPECT_EQ(start.Bytes, std::string(4096, '\0'));
  EXPECT_TRUE(start.Cut);
  const RecordFile records = RecordFile::Open(dir_ / "huge", 26, 300);
  EXPECT_EQ(records.RecordCount(), 300);
  EXPECT_EQ(records.Bytes(301).size(), 0u);  // past the bound: as beyond the end
  const FieldReader fields = FieldReader::Open(dir_ / "huge", TextFileLimit);
  EXPECT_TRUE(fields.Cut());
  EXPECT_LT(PeakMemory() - before, uint64_t{64} << 20);
}

// Fields whose bytes lie within the bound read as from the whole file; a field that the bound cuts,
// or that may follow it, is not read, and the reader says the file is too large. A reader that
// stops before the bound never learns of it.
TEST_F(FilesTest, AFieldThatTheBoundCutsIsNotRead) {
  struct Case {
    const char* Bytes;
    size_t Bound;
    std::vector<std::string> Fields;
    FileStatus Status;
  };
  const Case cases[] = {
      {"11,22,33", 8, {"11", "22", "33"}, FileStatus::Ok},
      {"11,22,33", 6, {"11", "22"}, FileStatus::TooLarge},  // a third field may follow the comma
      {"11,22,33", 5, {"11"}, FileStatus::TooLarge},        // "22" may run on
      {"\"a,b\"xy,c", 6, {"a,b"}, FileStatus::TooLarge},    // the quoted field is whole
      {"\"a,b\",c", 3, {}, FileStatus::TooLarge},           // its closing quote lies past the bound
      {"   ,x", 2, {}, FileStatus::TooLarge},               // no field starts within the bound
      {"5/3\r\n", 5, {"5/3"}, FileStatus::Ok},
  };
  for (const Case& c : cases) {
    Write("f", c.Bytes);
    FieldReader reader = FieldReader::Open(dir_ / "f", c.Bound);
    EXPECT_EQ(AllTexts(reader), c.Fields) << c.Bytes << " / " << c.Bound;
    EXPECT_EQ(reader.Status(), c.Status) << c.Bytes << " / " << c.Bound;
    EXPECT_TRUE(c.Status == FileStatus::Ok ? reader.AtEnd() : !reader.AtEnd());
  }
  Write("f", "11,22,33");
  FieldReader first = FieldReader::Open(dir_ / "f", 4);
  std::string field;
  ASSERT_TRUE(first.ReadText(field));
  EXPECT_EQ(field, "11");
  EXPECT_TRUE(first);
  EXPECT_TRUE(first.Cut());
  EXPECT_FALSE(first.AtEnd());  // bytes past the bound are unread
}

// A write never waits on its target and writes nothing into one that is not a regular file: a named
// pipe with or without a reader, a folder, a device.
TEST_F(FilesTest, AWriteNeverWaitsAndTouchesOnlyARegularFile) {
  const std::array<std::byte, 3> bytes{std::byte{'a'}, std::byte{'b'}, std::byte{'c'}};
  auto writes = [&](const fs::path& path) {
    const bool lines = WriteTextLines(path, {"/data/"});
    const bool atOffset = WriteBytesAt(path, 39, bytes);
    return lines || atOffset;
  };
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(writes(dir_ / "pipe"));  // no reader: an open that waited would wait for ever
  const int reader = ::open((dir_ / "pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_FALSE(writes(dir_ / "PIPE"));  // a reader waiting, found under another spelling
  char got[8];
  EXPECT_LE(::read(reader, got, sizeof got), 0);  // nothing arrived
  ::close(reader);

  for (NotAFile kind : {NotAFile::Folder, NotAFile::Device}) {
    const fs::path path = dir_ / NotAFileName(kind);
    std::string why;
    ASSERT_TRUE(MakeNotAFile(kind, path, why));
    EXPECT_FALSE(writes(path)) << NotAFileName(kind);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  EXPECT_EQ(fs::read_symlink(dir_ / "device"), "/dev/null");
}

// A write that succeeds replaces a text file whole and creates a missing one as before, and writes
// bytes at an offset into the file found under another spelling, keeping the others.
TEST_F(FilesTest, ASuccessfulWriteReplacesOrKeepsAsBefore) {
  Write("Driver", std::string(100, 'x'));
  ASSERT_TRUE(WriteTextLines(dir_ / "driver", {"/a/"}));  // the file that is there, under its spelling
  EXPECT_EQ(*ReadFileBytes(dir_ / "Driver"), "/a/\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "driver"));
  ASSERT_TRUE(WriteTextLines(dir_ / "new", {}));
  EXPECT_EQ(*ReadFileBytes(dir_ / "new"), "");
  std::ofstream(dir_ / "streamed").close();  // created as a stream creates it
  EXPECT_EQ(fs::status(dir_ / "new").permissions(), fs::status(dir_ / "streamed").permissions());

  Write("INPTMP1", "0123456789");
  const std::array<std::byte, 2> ab{std::byte{'a'}, std::byte{'b'}};
  ASSERT_TRUE(WriteBytesAt(dir_ / "inptmp1", 4, ab));
  EXPECT_EQ(*ReadFileBytes(dir_ / "INPTMP1"), "0123ab6789");
  // A file that may be written but not read takes the bytes and keeps the others (permissions do
  // not stop root).
  if (::geteuid() == 0) return;
  ASSERT_EQ(::chmod((dir_ / "INPTMP1").c_str(), 0200), 0);
  EXPECT_TRUE(WriteBytesAt(dir_ / "INPTMP1", 0, ab));
  ASSERT_EQ(::chmod((dir_ / "INPTMP1").c_str(), 0600), 0);
  EXPECT_EQ(*ReadFileBytes(dir_ / "INPTMP1"), "ab23ab6789");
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
