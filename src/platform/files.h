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

// What a read found under a name. Only a regular file has bytes to read; whatever else stands there
// is told as what it is, never as missing, so that no one goes looking for a file that is there.
enum class FileStatus {
  Ok,
  Missing,     // nothing under the name, nor under another spelling
  Folder,      // a folder stands under the name
  Pipe,        // a named pipe
  Device,      // a character or block device
  Special,     // a socket or another kind of file that holds no bytes
  Denied,      // a file that this user may not read
  Unreadable,  // a file that the system fails to open or to read
  TooLarge,    // a file larger than anything its format can hold
};

// The most a reader of the suite's text files takes from one: far above any real one (a user stock
// list of every listed stock is under 100 KB, a calendar of 300 dates 2,400 bytes, a settings line a
// path), and small enough that a file of any size costs no more than this to look at.
inline constexpr size_t TextFileLimit = size_t{1} << 20;

// The exact name first, then a case-insensitive match in the same folder (the suite's programs name their
// files without regard to case). Empty when neither exists.
std::optional<std::filesystem::path> FindFile(const std::filesystem::path& path);

// Fields separated by commas or line ends; a field in double quotes keeps its commas; blanks around
// an unquoted field are dropped. Texts come back as UTF-8.
class FieldReader {
 public:
  // The fields that lie within the first `maxBytes` of the file (looked up as FindFile does). A file
  // that cannot be read has no fields, and Status says why. A field that the bound cuts is not read:
  // the reader ends there, and Status becomes TooLarge.
  static FieldReader Open(const std::filesystem::path& path, size_t maxBytes);
  static FieldReader FromBytes(std::string cp932);

  FileStatus Status() const { return status_; }
  explicit operator bool() const { return status_ == FileStatus::Ok; }
  // The file holds more than the bound let the reader take, whether or not its fields reach there: a
  // format that runs to the end of its file refuses such a file whole.
  bool Cut() const { return cut_; }

  // False at the end of the file, and at a field that the bound cuts.
  bool ReadText(std::string& field);
  // The field's bytes as the file holds them (CP932), for a reader that checks them before use.
  bool ReadCp932(std::string& field);
  // A number field; a text that is not a number reads as 0. False as ReadText.
  bool ReadNumber(double& value);
  // No field is left; false while bytes past the bound are unread.
  bool AtEnd() const;

 private:
  FieldReader(std::string bytes, FileStatus status, bool cut)
      : bytes_(std::move(bytes)), status_(status), cut_(cut) {}
  bool NextRaw(std::string& field);
  bool Overrun();
  std::string bytes_;
  size_t pos_ = 0;
  FileStatus status_ = FileStatus::Ok;
  bool cut_ = false;
};

// Writes the lines (UTF-8 in, CP932 out), each ended with CR LF, replacing the file.
// False when the file cannot be written, and for a target that is not a regular file (a folder, a
// pipe, a device), which is left untouched: a write never waits on its target.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
// A text in double quotes as sequential output writes it.
std::string Quoted(std::string_view text);

// Random-access records of a fixed length, numbered from 1. A record beyond the end, or the part
// of one that is missing, reads as zeros.
class RecordFile {
 public:
  // Records 1 to maxRecords of the file: a record past them is never read and reads as one beyond
  // the end. A file that cannot be read holds no record, and Status says why.
  static RecordFile Open(const std::filesystem::path& path, size_t recordLength, int maxRecords);
  FileStatus Status() const { return status_; }
  explicit operator bool() const { return status_ == FileStatus::Ok; }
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
  RecordFile(std::string bytes, size_t length, FileStatus status)
      : bytes_(std::move(bytes)), length_(length), status_(status) {}
  std::string bytes_;
  size_t length_;
  FileStatus status_;
};

// The first bytes of a file, at most `maxBytes` of them, whatever its size. The open does not wait (a
// named pipe under the name is reported at once), and only a regular file is read.
struct FileStart {
  FileStatus Status = FileStatus::Missing;
  std::string Bytes;  // Ok: the file's first bytes
  bool Cut = false;   // Ok: the file holds more bytes than these
};
FileStart ReadFileStart(const std::filesystem::path& path, size_t maxBytes);
// The whole of a file, for tests and tools that read back a file they wrote; empty when it cannot be
// read. The suite's readers take ReadFileStart with what their format can hold.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Writes bytes at `offset`, creating the file when missing and leaving all other bytes as they were
// (a gap before `offset` fills with zeros). False on failure, and for a target that is not a regular
// file, as WriteTextLines.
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
