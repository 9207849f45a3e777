#include "platform/files.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/format.h"
#include "platform/text.h"

namespace deriza {
namespace fs = std::filesystem;
namespace {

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
  for (const auto& entry : it)
    if (SameIgnoringCase(entry.path().filename().string(), name)) return folder / entry.path().filename();
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> FindFile(const fs::path& path) {
  std::error_code ec;
  if (path.empty()) return std::nullopt;
  if (fs::exists(path, ec)) return path;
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

std::optional<std::string> ReadFileBytes(const fs::path& path) {
  const auto found = FindFile(path);
  if (!found) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*found, ec)) return std::nullopt;
  std::ifstream in(*found, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

// ---- sequential fields -------------------------------------------------------------------------

std::optional<FieldReader> FieldReader::Open(const fs::path& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return FieldReader(std::move(*bytes));
}

FieldReader FieldReader::FromBytes(std::string cp932) { return FieldReader(std::move(cp932)); }

bool FieldReader::AtEnd() const {
  size_t p = pos_;
  while (p < bytes_.size() && (bytes_[p] == ' ' || bytes_[p] == '\t' || bytes_[p] == '\r' || bytes_[p] == '\n'))
    ++p;
  return p >= bytes_.size();
}

bool FieldReader::NextRaw(std::string& field) {
  const size_t n = bytes_.size();
  while (pos_ < n && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t' || bytes_[pos_] == '\r' || bytes_[pos_] == '\n'))
    ++pos_;
  if (pos_ >= n) return false;
  field.clear();
  if (bytes_[pos_] == '"') {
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
  field = Cp932ToUtf8(raw);
  return true;
}

bool FieldReader::ReadNumber(double& value) {
  std::string raw;
  if (!NextRaw(raw)) return false;
  value = TextValue(raw);
  return true;
}

bool WriteTextLines(const fs::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += Utf8ToCp932(line) + "\r\n";
  // An existing file under another spelling is the same file on the original's file system.
  std::ofstream out(FindFile(path).value_or(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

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

size_t RecordFile::Read(int number, std::span<std::byte> out) const {
  std::fill(out.begin(), out.end(), std::byte{0});
  if (number < 1) return 0;
  const size_t start = static_cast<size_t>(number - 1) * length_;
  if (start >= bytes_.size()) return 0;
  const size_t count = std::min({out.size(), length_, bytes_.size() - start});
  std::memcpy(out.data(), bytes_.data() + start, count);
  return count;
}

bool WriteBytesAt(const fs::path& path, uint64_t offset, std::span<const std::byte> bytes) {
  const fs::path target = FindFile(path).value_or(path);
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

// ---- little-endian fields ----------------------------------------------------------------------

namespace {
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
}  // namespace

float LoadF32(std::span<const std::byte> b, size_t o) { return Load<float>(b, o); }
double LoadF64(std::span<const std::byte> b, size_t o) { return Load<double>(b, o); }
int16_t LoadI16(std::span<const std::byte> b, size_t o) { return Load<int16_t>(b, o); }
void StoreF32(std::span<std::byte> b, size_t o, float v) { Store(b, o, v); }
void StoreF64(std::span<std::byte> b, size_t o, double v) { Store(b, o, v); }
void StoreI16(std::span<std::byte> b, size_t o, int16_t v) { Store(b, o, v); }

}  // namespace deriza
