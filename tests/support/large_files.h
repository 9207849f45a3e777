#pragma once
// Files far larger than any of the suite's formats, and what stands in place of a file: the fixtures
// of the tests that readers take only what their format can hold, and tell a folder, a pipe, a device,
// a socket or a file that may not be read from a missing file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace deriza {

// The file grown to 100 GB with zeros that take no room on the disk (a new file is zeros only); false
// where the file system has no such files.
inline constexpr uint64_t HugeFileSize = uint64_t{100} << 30;
inline bool MakeHugeFile(const std::filesystem::path& path, uint64_t size = HugeFileSize) {
  std::filesystem::create_directories(path.parent_path());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool made = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  ::close(fd);
  return made;
}

// The most memory the process has held so far, in bytes.
inline uint64_t PeakMemory() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<uint64_t>(usage.ru_maxrss) * 1024;
}

// What may stand under a file's name instead of the file.
enum class NotAFile { Folder, Pipe, Device, Socket, Denied };

// Puts `kind` under `path`; false, with the reason in `why`, where this machine cannot show it. A
// file that may not be read is a file without read permission, or, for root, whom permissions do
// not stop, a link to a kernel setting that is write-only even for root.
inline bool MakeNotAFile(NotAFile kind, const std::filesystem::path& path, std::string& why) {
  namespace fs = std::filesystem;
  fs::create_directories(path.parent_path());
  switch (kind) {
    case NotAFile::Folder:
      return fs::create_directory(path);
    case NotAFile::Pipe:
      return ::mkfifo(path.c_str(), 0600) == 0;
    case NotAFile::Device:
      fs::create_symlink("/dev/null", path);
      return true;
    case NotAFile::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.native().size() >= sizeof address.sun_path) {
        why = "the temporary folder's path is too long for a socket";
        return false;
      }
      std::strcpy(address.sun_path, path.c_str());
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const bool bound =
          fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) ::close(fd);  // the socket file stays
      return bound;
    }
    case NotAFile::Denied: {
      if (::geteuid() != 0) {
        std::ofstream(path) << "1234";
        return ::chmod(path.c_str(), 0) == 0;
      }
      constexpr const char* writeOnly = "/proc/sys/vm/drop_caches";
      const int fd = ::open(writeOnly, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      if (fd >= 0 || errno != EACCES) {
        why = "running as root, and no file here that root may not read";
        return false;
      }
      fs::create_symlink(writeOnly, path);
      return true;
    }
  }
  return false;
}

inline const char* NotAFileName(NotAFile kind) {
  constexpr const char* names[] = {"folder", "pipe", "device", "socket", "denied"};
  return names[static_cast<int>(kind)];
}

}  // namespace deriza
