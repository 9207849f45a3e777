#pragma once
// The three ways the suite's files are read and written: sequential comma/line fields,
// random-access records, and binary bytes at offsets. Reads never create files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace deriza {

// The exact name first, then a case-insensitive match in the same folder (the original ran on a
// case-insensitive file system). Empty when neither exists.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& path);

// Fields separated by commas or line ends; a field in double quotes keeps its commas; blanks around
// an unquoted field are dropped. Texts come back as UTF-8.
class FieldReader {
 public:
  // Empty when the file does not exist (looked up as FindFile does) or cannot be read.
  static std::optional<FieldReader> Open(const std::filesystem::path& path);
  static FieldReader FromBytes(std::string cp932);

  // False at the end of the file.
  bool ReadText(std::string& field);
  // A number field; a text that is not a number reads as 0. False at the end of the file.
  bool ReadNumber(double& value);
  bool AtEnd() const;

 private:
  explicit FieldReader(std::string bytes) : bytes_(std::move(bytes)) {}
  bool NextRaw(std::string& field);
  std::string bytes_;
  size_t pos_ = 0;
};

// Writes the lines (UTF-8 in, CP932 out), each ended with CR LF, replacing the file.
// False when the file cannot be written.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
// A text in double quotes as sequential output writes it.
std::string Quoted(std::string_view text);

// Random-access records of a fixed length, numbered from 1. A record beyond the end, or the part
// of one that is missing, reads as zeros.
class RecordFile {
 public:
  static std::optional<RecordFile> Open(const std::filesystem::path& path, size_t recordLength);
  // Reads record `number` into `out` (out.size() == recordLength). Returns the bytes actually present.
  size_t Read(int number, std::span<std::byte> out) const;
  int RecordCount() const { return static_cast<int>(bytes_.size() / length_); }

 private:
  RecordFile(std::string bytes, size_t length) : bytes_(std::move(bytes)), length_(length) {}
  std::string bytes_;
  size_t length_;
};

// Whole file as bytes; empty when missing or unreadable.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Writes bytes at `offset`, creating the file when missing and leaving all other bytes as they were
// (a gap before `offset` fills with zeros). False on failure.
bool WriteBytesAt(const std::filesystem::path& path, uint64_t offset, std::span<const std::byte> bytes);

// Little-endian values inside a record.
float LoadF32(std::span<const std::byte> bytes, size_t offset);
double LoadF64(std::span<const std::byte> bytes, size_t offset);
int16_t LoadI16(std::span<const std::byte> bytes, size_t offset);
void StoreF32(std::span<std::byte> bytes, size_t offset, float value);
void StoreF64(std::span<std::byte> bytes, size_t offset, double value);
void StoreI16(std::span<std::byte> bytes, size_t offset, int16_t value);

}  // namespace deriza
