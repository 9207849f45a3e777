#pragma once
// The three ways the suite's files are read and written: sequential comma/line fields,
// random-access records, and binary bytes at offsets. Reads never create files.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  // The bytes of record `number` that the file holds: recordLength of them, fewer for a record cut
  // short, none beyond the end. Valid as long as the RecordFile.
  std::span<const std::byte> Bytes(int number) const {
    if (number < 1) return {};
    const size_t start = static_cast<size_t>(number - 1) * length_;
    if (start >= bytes_.size()) return {};
    return {reinterpret_cast<const std::byte*>(bytes_.data()) + start,
            std::min(length_, bytes_.size() - start)};
  }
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

// Little-endian values inside a record; a value that the bytes do not hold whole reads as 0 and is
// not written. Inline: the price readers decode 1,500 of them a file.
namespace detail {
template <typename T>
T Load(std::span<const std::byte> bytes, size_t offset) {
  static_assert(std::endian::native == std::endian::little, "record fields are little-endian");
  T value{};
  if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}
template <typename T>
void Store(std::span<std::byte> bytes, size_t offset, T value) {
  if (offset + sizeof(T) <= bytes.size()) std::memcpy(bytes.data() + offset, &value, sizeof(T));
}
}  // namespace detail

inline float LoadF32(std::span<const std::byte> b, size_t o) { return detail::Load<float>(b, o); }
inline double LoadF64(std::span<const std::byte> b, size_t o) { return detail::Load<double>(b, o); }
inline int16_t LoadI16(std::span<const std::byte> b, size_t o) { return detail::Load<int16_t>(b, o); }
inline void StoreF32(std::span<std::byte> b, size_t o, float v) { detail::Store(b, o, v); }
inline void StoreF64(std::span<std::byte> b, size_t o, double v) { detail::Store(b, o, v); }
inline void StoreI16(std::span<std::byte> b, size_t o, int16_t v) { detail::Store(b, o, v); }

}  // namespace deriza
