#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/format.h"
#include "platform/text.h"

namespace deriza {
namespace fs = std::filesystem;
namespace {

// Only ASCII letters are folded; bytes of other characters must match exactly. The size test must
// come first, because std::equal reads as many characters of b as a has.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// A component of a folder that exists under another spelling.
std::optional<fs::path> MatchInFolder(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return std::nullopt;
  // With several spellings in one folder, the first in directory order wins, and that order is not
  // defined.
  for (const auto& entry : it)
    if (SameIgnoringCase(entry.path().filename().string(), name)) return folder / entry.path().filename();
  return std::nullopt;
}

// Passed over before a field: blanks, tabs and line ends.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What stands under a name, by its type.
FileStatus KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileStatus::Ok;
  if (S_ISDIR(mode)) return FileStatus::Folder;
  if (S_ISFIFO(mode)) return FileStatus::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileStatus::Device;
  return FileStatus::Special;
}

// Why an open of `path` failed with `error`: what stands there when it is no regular file (a socket
// cannot be opened at all), else the error.
FileStatus OpenFailure(const fs::path& path, int error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return KindOf(st.st_mode);
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return FileStatus::Missing;  // the name leads to no file
    case EACCES:
    case EPERM:
      return FileStatus::Denied;
    default:
      return FileStatus::Unreadable;
  }
}

FileStart NoBytes(FileStatus status) { return {status, {}, false}; }

// The bytes of an open regular file, up to `maxBytes`.
FileStart ReadOpenFile(int fd, size_t maxBytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return NoBytes(FileStatus::Unreadable);
  if (!S_ISREG(st.st_mode)) return NoBytes(KindOf(st.st_mode));
  const auto size = static_cast<uint64_t>(st.st_size);
  FileStart start{FileStatus::Ok, std::string(static_cast<size_t>(std::min<uint64_t>(size, maxBytes)), '\0'),
                  size > maxBytes};
  size_t done = 0;
  while (done < start.Bytes.size()) {
    const ssize_t n = ::read(fd, start.Bytes.data() + done, start.Bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return NoBytes(FileStatus::Unreadable);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  start.Bytes.resize(done);  // a file that shrank while it was read gives what it held
  return start;
}

// A write's target: the file under the name or its other spelling, opened for writing without
// waiting, or -1. Anything but a regular file is refused before it is opened, since opening a device
// can act by itself; the open then creates a missing file, and its check closes the gap to a swap.
int OpenForWriting(const fs::path& path) {
  const fs::path target = FindFile(path).value_or(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool WriteAllAt(int fd, std::string_view bytes, uint64_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Closes `fd` after a write; false when the write or the close failed.
bool Finish(int fd, bool written) { return ::close(fd) == 0 && written; }

}  // namespace

std::optional<fs::path> FindFile(const fs::path& path) {
  std::error_code ec;
  if (path.empty()) return std::nullopt;
  if (fs::exists(path, ec)) return path;
  // Walks down one component at a time, preferring the exact name at each step. It doesn't go
  // back: once "Data" is found, a file that exists only under "DATA" is missed. A relative path
  // starts with an empty folder, which MatchInFolder reads as ".", so the result stays relative.
  fs::path current = path.root_path();
  for (const auto& part : path.relative_path()) {
    const fs::path exact = current / part;
    if (fs::exists(exact, ec)) {
      current = exact;
      continue;
    }
    auto match = MatchInFolder(current, part.string());
    if (!match) return std::nullopt;
    current = *match;
  }
  return current;
}

// Readers open hundreds of data files in a row (a my-fund list of 999 stocks): the exact name costs
// one open, and only a name that is not there is looked up again without regard to case. The open
// does not wait: a named pipe under the name is no file and is reported at once.
FileStart ReadFileStart(const fs::path& path, size_t maxBytes) {
  constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  fs::path opened = path;
  int fd = ::open(path.c_str(), flags);
  int error = errno;
  if (fd < 0 && (error == ENOENT || error == ENOTDIR)) {
    if (const auto found = FindFile(path)) {
      opened = *found;
      fd = ::open(found->c_str(), flags);
      error = errno;
    }
  }
  if (fd < 0) return NoBytes(OpenFailure(opened, error));
  FileStart start = ReadOpenFile(fd, maxBytes);
  ::close(fd);
  return start;
}

std::optional<std::string> ReadFileBytes(const fs::path& path) {
  FileStart start = ReadFileStart(path, std::numeric_limits<size_t>::max());
  if (start.Status != FileStatus::Ok) return std::nullopt;
  return std::move(start.Bytes);
}

// ---- sequential fields -------------------------------------------------------------------------

FieldReader FieldReader::Open(const fs::path& path, size_t maxBytes) {
  FileStart start = ReadFileStart(path, maxBytes);
  return FieldReader(std::move(start.Bytes), start.Status, start.Cut);
}

FieldReader FieldReader::FromBytes(std::string cp932) {
  return FieldReader(std::move(cp932), FileStatus::Ok, false);
}

bool FieldReader::AtEnd() const {
  size_t p = pos_;
  while (p < bytes_.size() && IsBlank(bytes_[p])) ++p;
  return p >= bytes_.size() && !cut_;
}

// What lies past the bound is unknown: the field there may run on, or more fields follow.
bool FieldReader::Overrun() {
  status_ = FileStatus::TooLarge;
  pos_ = bytes_.size();
  return false;
}

bool FieldReader::NextRaw(std::string& field) {
  const size_t n = bytes_.size();
  while (pos_ < n && IsBlank(bytes_[pos_])) ++pos_;
  if (pos_ >= n) return cut_ ? Overrun() : false;
  field.clear();
  if (bytes_[pos_] == '"') {
    const size_t close = bytes_.find('"', pos_ + 1);
    if (close == std::string::npos && cut_) return Overrun();
    const size_t end = close == std::string::npos ? n : close;
    field = bytes_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = close == std::string::npos ? n : close + 1;
    // Whatever follows the closing quote up to the delimiter is passed over.
    while (pos_ < n && bytes_[pos_] != ',' && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
  } else {
    const size_t end = bytes_.find_first_of(",\r\n", pos_);
    if (end == std::string::npos && cut_) return Overrun();
    field = bytes_.substr(pos_, (end == std::string::npos ? n : end) - pos_);
    pos_ = end == std::string::npos ? n : end;
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
  }
  if (pos_ < n) {
    if (bytes_[pos_] == ',') {
      ++pos_;
    } else if (bytes_[pos_] == '\r') {
      ++pos_;
      if (pos_ < n && bytes_[pos_] == '\n') ++pos_;
    } else if (bytes_[pos_] == '\n') {
      ++pos_;
    }
  }
  return true;
}

bool FieldReader::ReadCp932(std::string& field) { return NextRaw(field); }

bool FieldReader::ReadText(std::string& field) {
  std::string raw;
  if (!NextRaw(raw)) return false;
  // Converting after the split is possible because the second byte of a CP932 character is never a
  // comma, quote, blank or line end, so no character is cut in two.
  field = Cp932ToUtf8(raw);
  return true;
}

// False means only that no field was left; text that is no number still counts as read, with the
// value TextValue gives it.
bool FieldReader::ReadNumber(double& value) {
  std::string raw;
  if (!NextRaw(raw)) return false;
  value = TextValue(raw);
  return true;
}

bool WriteTextLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += Utf8ToCp932(line) + "\r\n";
  // An existing file under another spelling is the same file: the suite names its files without regard
  // to case.
  const int fd = OpenForWriting(path);
  if (fd < 0) return false;
  return Finish(fd, ::ftruncate(fd, 0) == 0 && WriteAllAt(fd, bytes, 0));
}

// The text must hold no quote itself, since NextRaw ends the field at the first one it meets.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

// ---- records and bytes -----------------------------------------------------------------------

RecordFile RecordFile::Open(const fs::path& path, size_t recordLength, int maxRecords) {
  if (recordLength == 0 || maxRecords < 0) return RecordFile({}, 1, FileStatus::Unreadable);
  FileStart start = ReadFileStart(path, recordLength * static_cast<size_t>(maxRecords));
  return RecordFile(std::move(start.Bytes), recordLength, start.Status);
}

// A record cut short by the end of the file leaves zeros behind its bytes: with 40 bytes present
// and room for 64, 40 are copied, 24 stay zero and 40 is returned.
size_t RecordFile::Read(int number, std::span<std::byte> out) const {
  std::fill(out.begin(), out.end(), std::byte{0});
  const std::span<const std::byte> present = Bytes(number);
  const size_t count = std::min(out.size(), present.size());
  std::copy_n(present.begin(), count, out.begin());
  return count;
}

bool WriteBytesAt(const fs::path& path, uint64_t offset, std::span<const std::byte> bytes) {
  const int fd = OpenForWriting(path);
  if (fd < 0) return false;
  return Finish(fd, WriteAllAt(fd, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, offset));
}

}  // namespace deriza
