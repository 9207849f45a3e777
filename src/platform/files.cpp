/*
 * Finds, reads and writes data files whose names may differ in letter case from the ones asked
 * for. Reading loads the whole file through ReadFileBytes and closes it; FieldReader and
 * RecordFile then work on the bytes in memory and don't see later changes on disk. Both writers
 * resolve the name with FindFile first, so they update a file that exists under another spelling
 * instead of adding a second one beside it.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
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
// does not wait: a named pipe under the name is no file and is passed over at once.
std::optional<std::string> ReadFileBytes(const fs::path& path) {
  constexpr int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
    const auto found = FindFile(path);
    if (found) fd = ::open(found->c_str(), flags);
  }
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat st {};
  // Opening a folder for reading succeeds as well, so the type is checked on the open descriptor.
  // An empty regular file gives an empty string, which callers can tell from a missing one.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    bytes.emplace(static_cast<size_t>(st.st_size), '\0');
    size_t done = 0;
    while (done < bytes->size()) {
      const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
      // An interrupted read is repeated. A real error drops everything read so far, so a caller
      // never takes part of a file for the whole.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) bytes.reset();
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (bytes) bytes->resize(done);  // a file that shrank while it was read gives what it held
  }
  ::close(fd);
  return bytes;
}

// ---- sequential fields -------------------------------------------------------------------------

std::optional<FieldReader> FieldReader::Open(const fs::path& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return FieldReader(std::move(*bytes));
}

FieldReader FieldReader::FromBytes(std::string cp932) { return FieldReader(std::move(cp932)); }

// Skips the same characters as the start of NextRaw without moving the position, so when this is
// false the next read finds a field.
bool FieldReader::AtEnd() const {
  size_t p = pos_;
  while (p < bytes_.size() && (bytes_[p] == ' ' || bytes_[p] == '\t' || bytes_[p] == '\r' || bytes_[p] == '\n'))
    ++p;
  return p >= bytes_.size();
}

// Blanks and line ends before a field are skipped, so empty lines give no field, while two commas
// in a row give an empty one. For example, 12, "a,b" x,,7 yields 12, then a,b, then an empty
// field, then 7. A comma at the very end adds no further field.
bool FieldReader::NextRaw(std::string& field) {
  const size_t n = bytes_.size();
  while (pos_ < n && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t' || bytes_[pos_] == '\r' || bytes_[pos_] == '\n'))
    ++pos_;
  if (pos_ >= n) return false;
  field.clear();
  if (bytes_[pos_] == '"') {
    // Inside quotes, commas, blanks and line breaks belong to the field. Without a closing quote
    // it runs to the end of the data.
    const size_t close = bytes_.find('"', pos_ + 1);
    const size_t end = close == std::string::npos ? n : close;
    field = bytes_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = close == std::string::npos ? n : close + 1;
    // Whatever follows the closing quote up to the delimiter is passed over.
    while (pos_ < n && bytes_[pos_] != ',' && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
  } else {
    const size_t end = bytes_.find_first_of(",\r\n", pos_);
    field = bytes_.substr(pos_, (end == std::string::npos ? n : end) - pos_);
    pos_ = end == std::string::npos ? n : end;
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
  }
  if (pos_ < n) {
    if (bytes_[pos_] == ',') {
      ++pos_;
    } else if (bytes_[pos_] == '\r') {
      // CR and LF together count as one delimiter.
      ++pos_;
      if (pos_ < n && bytes_[pos_] == '\n') ++pos_;
    } else if (bytes_[pos_] == '\n') {
      ++pos_;
    }
  }
  return true;
}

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

// Replaces the whole content, and every line including the last ends in CR LF. The result comes
// after the flush, so a write that fails late, as on a full disk, is reported too.
bool WriteTextLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += Utf8ToCp932(line) + "\r\n";
  // An existing file under another spelling is the same file on the original's file system.
  std::ofstream out(FindFile(path).value_or(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

// The text must hold no quote itself, since NextRaw ends the field at the first one it meets.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

// ---- records and bytes -----------------------------------------------------------------------

std::optional<RecordFile> RecordFile::Open(const fs::path& path, size_t recordLength) {
  if (recordLength == 0) return std::nullopt;
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return RecordFile(std::move(*bytes), recordLength);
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
  const fs::path target = FindFile(path).value_or(path);
  // Opening for both input and output keeps the bytes around the written range, but it doesn't
  // create a file. A missing one is therefore created empty and then reopened in the same mode.
  std::fstream file(target, std::ios::binary | std::ios::in | std::ios::out);
  if (!file) {
    std::ofstream create(target, std::ios::binary);
    if (!create) return false;
    create.close();
    file.open(target, std::ios::binary | std::ios::in | std::ios::out);
    if (!file) return false;
  }
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

}  // namespace deriza
